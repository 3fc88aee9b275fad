// Date scale conversions.
#include "Values.h"

#include <cmath>

namespace db {

namespace {
// Converts both ways between dates and a day number counted from kEpoch, the time of day being the
// fraction.
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
}  // namespace

double toDayNumber(const QDate& date) {
  return double(kEpoch.daysTo(date));
}

double toDayNumber(const QDateTime& dateTime) {
  const double days = toDayNumber(dateTime.date());
  const double ms = dateTime.time().msecsSinceStartOfDay();
  return days + ms / kMsPerDay;
}

QDateTime fromDayNumber(double days) {
  // Floor, not truncation, keeps the time positive before the epoch: -0.25 gives day -1 and 0.75
  // of it, 29 Dec 1899 18:00.
  const double whole = std::floor(days);
  qint64 ms = qint64(std::llround((days - whole) * kMsPerDay));
  QDate date = kEpoch.addDays(qint64(whole));
  if (ms >= qint64(kMsPerDay)) {  // rounding reached midnight
    date = date.addDays(1);
    ms = 0;
  }
  return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

}  // namespace db
