// Value formatting of entrega-admin's query output.
#include "Output.h"

#include "platform/db/Driver.h"

#include <QDateTime>
#include <cmath>

namespace admin {

// Turns driver values into text and prints a result set line by line. printRows sends the header
// and then each fetched row to the `line` callback, formatting cells with formatValue, which
// passes numeric types to formatNumber. Only one row is held at a time, in buffers that are
// reused.
QString formatNumber(double value) {
  if (value == 0) return QStringLiteral("0");
  if (!std::isfinite(value)) return QString::number(value);
  QString text = QString::number(value, 'g', 15);
  if (!text.contains(QLatin1Char('e'))) return text;
  // Plain digits instead of an exponent, still rounded to 15 significant digits.
  const int magnitude = int(std::floor(std::log10(std::fabs(value))));
  // For 0.00001234 the magnitude is -5, giving 19 decimals, and the zeros are trimmed below. For
  // 1e20 it is 20, and the clamp turns -6 into 0 decimals.
  const int decimals = std::clamp(14 - magnitude, 0, 340);
  text = QString::number(value, 'f', decimals);
  // Only text with a point is trimmed; otherwise 1e20 would lose its own zeros.
  if (text.contains(QLatin1Char('.'))) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  }
  return text;
}

QString formatValue(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return {};
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      return formatNumber(value.toDouble());
    case QMetaType::QDateTime:
      return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
      // The zeros are not format letters, so they are copied as they stand and a date lines up
      // with a date and time.
      return value.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    case QMetaType::QByteArray:
      return QString::fromLatin1(value.toByteArray().toHex());
    default:
      return value.toString();
  }
}

void printRows(db::DriverStatement& statement, const std::function<void(const QString&)>& line) {
  QStringList header;
  for (const db::ColumnInfo& column : statement.columns()) header << column.name;
  line(header.join(QLatin1Char('|')));
  QVector<QVariant> row;
  QString text;
  while (statement.fetch(row)) {
    text.clear();
    for (int i = 0; i < row.size(); ++i) {
      if (i > 0) text += QLatin1Char('|');
      text += formatValue(row[i]);
    }
    line(text);
  }
}

}  // namespace admin
