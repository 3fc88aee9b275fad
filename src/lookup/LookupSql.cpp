// Lookup statement rewrites.
#include "LookupSql.h"

#include "platform/db/Format.h"

#include <QRegularExpression>

namespace entrega::lookup {

// For example, D'agua becomes 'D''agua', and an empty value becomes a pair of quotes with nothing
// between them.
QString quotedLiteral(const QString& value) {
  QString v = value;
  v.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// Inside double quotes the server takes a name in its exact case, so callers must pass the column
// as the database spells it.
QString quotedIdentifier(const QString& name) {
  QString n = name;
  n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + n + QLatin1Char('"');
}

// Cuts every character up to code 32, which covers tabs and line breaks. Other Unicode spaces,
// such as the no-break space (160), stay; a text of blanks alone gives an empty one.
QString trimControl(const QString& text) {
  int start = 0, end = int(text.size());
  auto blank = [](QChar c) { return c.unicode() <= 32; };
  while (start < end && blank(text[start])) ++start;
  while (end > start && blank(text[end - 1])) --end;
  return text.mid(start, end - start);
}

// "Iniciado" with " AB " gives LIKE 'AB%' and a closing blank. An operator other than the three
// words is copied as it stands, so it must come from the fixed list and not from typed text.
QString Predicado(const QString& operador, const QString& valor) {
  const QString v = trimControl(valor);
  if (operador == QLatin1String("Contendo"))
    return QStringLiteral("LIKE ") + quotedLiteral(QLatin1Char('%') + v + QLatin1Char('%')) +
           QLatin1Char(' ');
  if (operador == QLatin1String("Iniciado"))
    return QStringLiteral("LIKE ") + quotedLiteral(v + QLatin1Char('%')) + QLatin1Char(' ');
  if (operador == QLatin1String("Finalizado"))
    return QStringLiteral("LIKE ") + quotedLiteral(QLatin1Char('%') + v) + QLatin1Char(' ');
  return operador + QLatin1Char(' ') + quotedLiteral(v) + QLatin1Char(' ');
}

// Returns the bare pattern without quotes, so it is not yet a literal. Empty text still gives a
// pattern: "%%" for Contains and "%" for the other two modes.
QString searchPattern(const QString& text, PatternMode mode) {
  const QString t = trimControl(db::upperAscii(text));
  switch (mode) {
    case PatternMode::Contains:
      return QLatin1Char('%') + t + QLatin1Char('%');
    case PatternMode::StartsWith:
      return t + QLatin1Char('%');
    case PatternMode::EndsWith:
      return QLatin1Char('%') + t;
  }
  return t;
}

// Column and value are folded the same way so that they can meet: NOME, "Contendo", "abc" and
// Upper give WHERE Upper("NOME") LIKE '%ABC%'. AsStored leaves both as they are.
QString searchCondition(const QString& column, const QString& operador, const QString& value,
                        CaseMode mode) {
  const QString quoted = quotedIdentifier(column);
  QString expression = quoted;
  QString v = value;
  if (mode == CaseMode::Upper) {
    expression = QStringLiteral("Upper(") + quoted + QLatin1Char(')');
    v = db::upperAscii(value);
  } else if (mode == CaseMode::Lower) {
    expression = QStringLiteral("Lower(") + quoted + QLatin1Char(')');
    v = db::lowerAscii(value);
  }
  return QStringLiteral("WHERE ") + expression + QLatin1Char(' ') + Predicado(operador, v);
}

// The two markers start out next to each other; withSearchCondition later fills the gap between
// them, and withOrderBy replaces what follows the second.
QStringList wrappedStatement(const QString& callerSql, const QString& orderField) {
  QStringList lines{QStringLiteral("SELECT * FROM ("), callerSql, QStringLiteral(")"), kWhereMarker,
                    kOrderMarker};
  const QString order = orderField.trimmed();
  if (!order.isEmpty())
    lines << QStringLiteral("ORDER BY ") + QLatin1Char('"') + order + QLatin1Char('"');
  return lines;
}

namespace {

// Searches from the end, because the caller's statement stands before the markers and may hold the
// same marker text itself.
int lastLineContaining(const QStringList& lines, const QString& marker) {
  for (int i = int(lines.size()) - 1; i >= 0; --i)
    if (lines[i].contains(marker)) return i;
  return -1;
}

}  // namespace

QStringList withSearchCondition(QStringList lines, const QString& conditionLine) {
  const int w = qMax(0, lastLineContaining(lines, kWhereMarker));
  const int o = qMax(0, lastLineContaining(lines, kOrderMarker));
  // Removes at the same index each time, as the following lines move up into it.
  for (int n = o - w; n > 0; --n) lines.removeAt(w);
  lines.insert(w, kWhereMarker);
  lines.insert(w + 1, conditionLine);
  return lines;
}

// Without a marker nothing is cut, and the marker and the order are added at the end.
QStringList withOrderBy(QStringList lines, const QString& field) {
  const int o = lastLineContaining(lines, kOrderMarker);
  if (o >= 0)
    while (lines.size() > o) lines.removeLast();
  lines << kOrderMarker << QStringLiteral("ORDER BY ") + quotedIdentifier(field);
  return lines;
}

QString alternaOrdenacaoSql(const QString& sqlText, const QString& field) {
  // Serves only to find the keywords in any letter case; the pieces are cut from the original
  // text, so literals and quoted names keep their case.
  const QString lower = sqlText.toLower();
  const int w = int(lower.indexOf(QLatin1String("where")));  // 0-based; -1 when absent
  const int o = int(lower.indexOf(QLatin1String("order by")));
  auto tail = [&](int from) {  // from `from` to the end, less the final line break
    const int length = int(sqlText.size()) - from - 2;
    return length > 0 ? sqlText.mid(from, length) : QString();
  };
  QString head, condition;
  bool hasCondition = false;
  if (w >= 0 && o < 0) {
    // Six characters are the five of "where" and the one separator after it; what is left of a
    // longer break is trimmed when the parts are joined.
    condition = tail(w + 6);
    hasCondition = true;
    head = sqlText.left(w);
  } else if (w < 0 && o >= 0) {
    head = sqlText.left(o);
  } else if (w >= 0 && o >= 0) {
    condition = sqlText.mid(w + 6, o - (w + 6));
    hasCondition = true;
    head = sqlText.left(w);
  } else {
    head = sqlText;
  }
  QString result = head;
  if (hasCondition) result += QStringLiteral(" where ") + condition.trimmed();
  const QString column = quotedIdentifier(field);
  // The direction is kept in the statement itself. The first click on NOME writes the ASC ending,
  // the second finds it and writes DESC, and the third finds no ASC and writes it again. Another
  // column starts ascending, as its name does not match.
  const bool wasAscending = sqlText.contains(QStringLiteral(" order by ") + column +
                                             QStringLiteral(" ASC /* ORDER ASC */"));
  result += QStringLiteral(" order by ") + column +
            (wasAscending ? QStringLiteral(" DESC /* ORDER DESC */")
                          : QStringLiteral(" ASC /* ORDER ASC */"));
  return result;
}

// The marker added at the end is what limits the wrapping to one level: the next click finds it
// and cuts there.
QStringList ordenaPelaColunaSql(const QString& sqlText, const QString& field) {
  const int p = int(sqlText.indexOf(kOrderMarker));
  const QString text = p >= 0 ? sqlText.left(p)
                              : QStringLiteral("SELECT * FROM (") + sqlText + QStringLiteral(") X");
  // The CR LF pair stands first in the pattern, so it counts as one break and not as two with an
  // empty line between.
  QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  // A text cut right after a line break splits into a last empty line; dropping it keeps blank
  // lines from growing with each click.
  if (!lines.isEmpty() && lines.last().isEmpty() && text.endsWith(QLatin1Char('\n')))
    lines.removeLast();
  lines << kOrderMarker << QStringLiteral("ORDER BY ") + quotedIdentifier(field);
  return lines;
}

}  // namespace entrega::lookup
