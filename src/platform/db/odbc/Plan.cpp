// Marker mapping for both dialects.
#include "Plan.h"

#include "../Error.h"
#include "../Params.h"

namespace db::odbc {

namespace {

// Skips a quoted run (string literal or quoted identifier) starting at `i`; returns the index of
// its closing quote (a doubled quote stays inside).
int skipQuoted(const QString& sql, int i, QChar close) {
  const int n = int(sql.size());
  // For 'it''s' starting at 0 the pair at 3 and 4 is stepped over and 6 is returned. Without a
  // closing quote the result is n, one past the end, which the caller must clamp.
  for (++i; i < n; ++i) {
    if (sql[i] != close) continue;
    // SQLite has no doubled form for "]", so a bracketed name ends at the first one.
    if (i + 1 < n && sql[i + 1] == close && close != u']') {
      ++i;
      continue;
    }
    break;
  }
  return i;
}

// SQLite text from the translator: "?N" markers, N counting the translation's parameters from 1.
PlanStep numberedToPositional(const QString& sql, int parameterCount) {
  PlanStep step;
  const int n = int(sql.size());
  step.sql.reserve(n);
  for (int i = 0; i < n; ++i) {
    const QChar c = sql[i];
    // The last index of the run copied unchanged: one plain character, or a whole literal, quoted
    // name or comment, in which a "?" is no marker.
    int end = i;
    if (c == u'\'' || c == u'"' || c == u'`') {
      end = skipQuoted(sql, i, c);
    } else if (c == u'[') {
      end = skipQuoted(sql, i, u']');
    } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
      while (end + 1 < n && sql[end + 1] != u'\n') ++end;
    } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
      const int close = int(sql.indexOf(QStringLiteral("*/"), i + 2));
      end = close < 0 ? n - 1 : close + 1;
    } else if (c == u'?') {
      int j = i + 1;
      while (j < n && sql[j].isDigit()) ++j;
      // With two parameters, "?2, ?1, ?2" becomes "?, ?, ?" with markers {1, 0, 1}. A bare "?" has
      // no digits, converts to 0 and is refused below.
      const int number = sql.mid(i + 1, j - i - 1).toInt();
      if (number < 1 || number > parameterCount)
        throw DatabaseError(
            QStringLiteral("Parameter marker %1 has no parameter").arg(sql.mid(i, j - i)), 0,
            ErrorCategory::Syntax);
      step.sql += u'?';
      step.markers.append(number - 1);
      i = j - 1;
      continue;
    }
    step.sql += QStringView(sql).mid(i, qMin(end, n - 1) - i + 1);
    i = end;
  }
  return step;
}

}  // namespace

Plan oraclePlan(const QString& sql) {
  Plan plan;
  PlanStep step;
  int from = 0;
  for (const ParameterMarker& m : scanParameterMarkers(sql)) {
    int index = -1;
    // Names match without regard to case: :ID and :id share index 0, giving markers {0, 0}, and
    // the first spelling is kept.
    for (int i = 0; i < plan.parameters.size(); ++i)
      if (plan.parameters[i].compare(m.name, Qt::CaseInsensitive) == 0) index = i;
    if (index < 0) {
      index = int(plan.parameters.size());
      plan.parameters.append(m.name);
    }
    step.sql += QStringView(sql).mid(from, m.start - from);
    step.sql += u'?';
    step.markers.append(index);
    from = m.start + m.length;
  }
  step.sql += QStringView(sql).mid(from);
  plan.steps.append(step);
  return plan;
}

Plan sqlitePlan(std::shared_ptr<const sqlite::Translation> translation) {
  Plan plan;
  plan.parameters = translation->parameters;
  // A step without SQL still gets an empty PlanStep, so indexes stay equal to the translation's.
  for (const sqlite::Step& s : translation->steps)
    plan.steps.append(s.kind == sqlite::Step::Kind::Sql
                          ? numberedToPositional(s.sql, int(plan.parameters.size()))
                          : PlanStep{});
  plan.translation = std::move(translation);
  return plan;
}

}  // namespace db::odbc
