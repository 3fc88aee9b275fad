// Value kinds the engine passes around and the library's date scale (whole days since
// 30 Dec 1899 plus the fraction of the day), on which the server stores and compares dates.
#pragma once

#include <QDateTime>
#include <QVariant>

namespace db {

enum class FieldType { Unknown, String, Float, Integer, DateTime, Blob, Memo };

// A QVariant counts as null when it is invalid or holds a null value.
inline bool isNull(const QVariant& v) {
  return !v.isValid() || v.isNull();
}

// Date scale conversions. Times are local, as the server's clock is.
double toDayNumber(const QDateTime& dateTime);
double toDayNumber(const QDate& date);
QDateTime fromDayNumber(double days);

}  // namespace db
