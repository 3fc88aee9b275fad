// Named parameters and the parameter scanner.
#include "Params.h"

#include "Error.h"

#include <QHash>

namespace db {

// Holds the values a statement runs with and finds in its SQL text the names they belong to.
// scanParameterMarkers walks the text, scanParameterNames reduces the markers to distinct names,
// and Params::rebuild makes the list from such names. The setters store a value with its type, and
// bindValue gives the form meant for the driver. Look-ups by name go through Params::find, so they
// share one rule for letter case.
void Param::setAsString(const QString& v) {
  type_ = FieldType::String;
  value_ = v;
}
void Param::setAsFloat(double v) {
  type_ = FieldType::Float;
  value_ = v;
}
void Param::setAsInteger(qint64 v) {
  type_ = FieldType::Integer;
  value_ = v;
}
void Param::setAsDateTime(const QDateTime& v) {
  type_ = FieldType::DateTime;
  value_ = v.isValid() ? QVariant(v) : QVariant();
}
void Param::setAsDate(const QDate& v) {
  setAsDateTime(v.isValid() ? QDateTime(v, QTime(0, 0)) : QDateTime());
}

void Param::setValue(const QVariant& v) {
  // Null carries no type of its own, so the type set before stays: a Float parameter set to null
  // is still Float.
  if (db::isNull(v)) {
    value_ = QVariant();
    return;
  }
  switch (v.typeId()) {
    case QMetaType::QString:
      setAsString(v.toString());
      break;
    case QMetaType::Double:
    case QMetaType::Float:
      setAsFloat(v.toDouble());
      break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      setAsInteger(v.toLongLong());
      break;
    case QMetaType::Bool:
      setAsInteger(v.toBool() ? 1 : 0);
      break;
    case QMetaType::QDateTime:
      setAsDateTime(v.toDateTime());
      break;
    case QMetaType::QDate:
      setAsDate(v.toDate());
      break;
    case QMetaType::QByteArray:
      type_ = FieldType::Blob;
      value_ = v;
      break;
    default:
      setAsString(v.toString());
      break;
  }
}

void Param::clear() {
  value_ = QVariant();
}

QVariant Param::bindValue() const {
  if (isNull()) return {};
  // value() still gives the empty text; only the bound form turns into null.
  if (value_.typeId() == QMetaType::QString && value_.toString().isEmpty()) return {};
  return value_;
}

// The pointer leads into the list, so a later add, clear or rebuild may leave it dangling.
Param* Params::find(const QString& name) {
  // Callers mostly write the name as the statement does: the exact match is the cheap first try.
  for (Param& p : items_)
    if (p.name() == name) return &p;
  for (Param& p : items_)
    if (p.name().compare(name, Qt::CaseInsensitive) == 0) return &p;
  return nullptr;
}

const Param* Params::find(const QString& name) const {
  return const_cast<Params*>(this)->find(name);
}

int Params::indexOf(const QString& name) const {
  const Param* p = find(name);
  // The base address is read after find, whose loop may detach a shared list and so move its
  // items.
  return p ? int(p - items_.constData()) : -1;
}

Param& Params::byName(const QString& name) {
  if (Param* p = find(name)) return *p;
  throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name), 0,
                      ErrorCategory::NotFound);
}

void Params::add(const QString& name) {
  if (!find(name)) items_.append(Param(name));
}

void Params::rebuild(const QStringList& names) {
  QVector<Param> next;
  next.reserve(names.size());
  for (const QString& n : names) {
    if (const Param* old = find(n)) {
      // The old parameter is copied whole, its spelling included: a value set for id stays under
      // id when the new text writes :ID.
      Param p = *old;
      next.append(p);
    } else {
      next.append(Param(n));
    }
  }
  items_ = std::move(next);
}

QVector<ParameterMarker> scanParameterMarkers(const QString& sql) {
  QVector<ParameterMarker> markers;
  const int n = int(sql.size());
  auto isNameChar = [](QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80)  // statements are mostly ASCII: no look-up in the character tables
      return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
             u == u'_' || u == u'#' || u == u'$';
    return c.isLetterOrNumber();
  };
  for (int i = 0; i < n; ++i) {
    const QChar c = sql[i];
    if (c == u'\'' || c == u'"') {  // string literal or quoted identifier
      for (++i; i < n; ++i) {
        if (sql[i] == c) {
          // A doubled quote stands for one quote inside the text, so 'it''s' is skipped as a
          // whole.
          if (i + 1 < n && sql[i + 1] == c) {
            ++i;
            continue;
          }
          break;
        }
      }
    } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
      while (i < n && sql[i] != u'\n') ++i;
    } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
      const int end = int(sql.indexOf(QStringLiteral("*/"), i + 2));
      // Stops on the closing slash, which the loop's own step then passes; an unclosed comment
      // takes the rest of the text.
      i = end < 0 ? n : end + 1;
    } else if (c == u':' && i + 1 < n && isNameChar(sql[i + 1]) &&
               !(i > 0 && isNameChar(sql[i - 1]))) {
      // The colon must stand before a name character and not after one, so := and a:b give no
      // marker. In x=:ID the colon is at 2 and j ends at 5: name ID, start 2, length 3.
      int j = i + 1;
      while (j < n && isNameChar(sql[j])) ++j;
      markers.append({sql.mid(i + 1, j - i - 1), i, j - i});
      i = j - 1;
    }
  }
  return markers;
}

QStringList scanParameterNames(const QString& sql) {
  // Screens build the same statements again and again (a temporary query per item of a list):
  // the names of the texts scanned last are remembered, per thread.
  thread_local QHash<QString, QStringList> scanned;
  if (auto it = scanned.constFind(sql); it != scanned.constEnd()) return it.value();
  QStringList names;
  for (const ParameterMarker& m : scanParameterMarkers(sql)) {
    bool present = false;
    for (const QString& existing : names)
      if (existing.compare(m.name, Qt::CaseInsensitive) == 0) present = true;
    if (!present) names.append(m.name);
  }
  // A text that may carry a password (IDENTIFIED BY) is not kept.
  if (sql.contains(QLatin1String("IDENTIFIED"), Qt::CaseInsensitive)) return names;
  // Emptied as a whole at 256 texts, which bounds the memory without tracking which text is
  // oldest.
  if (scanned.size() >= 256) scanned.clear();
  scanned.insert(sql, names);
  return names;
}

}  // namespace db
