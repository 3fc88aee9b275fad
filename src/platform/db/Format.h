// Number and date texts the way the library shows and reads them: the system's decimal and
// thousands separators, the short date format "dd/mm/yyyy", and the display formats of fields
// (",0.0000", "#,##0.00", "Total:,0"...).
#pragma once

#include <QDateTime>
#include <QString>

namespace db {

struct FormatSettings {
  QChar decimalSeparator = QLatin1Char(',');
  QChar thousandSeparator = QLatin1Char('.');
  QString shortDateFormat = QStringLiteral("dd/mm/yyyy");  // d, m, y letters as in the host

  static FormatSettings& current();
};

// Shortest text of a number with up to 15 significant digits ("2,5", "10", "-0,001").
QString floatToStr(double value);
// Formats a number with a display format: sections "pos;neg;zero", '0' and '#' digits, '.'
// decimal point, ',' thousands grouping, quoted or other characters as literals.
QString formatFloat(const QString& format, double value);

// Reads a number written with the current separators (or a plain '.'), surrounding blanks
// allowed. Raises a conversion DatabaseError for anything else.
double strToFloat(const QString& text);
qint64 strToInt(const QString& text);
bool tryStrToFloat(const QString& text, double* value);

// Dates in the short date format; times as hh:nn:ss.
QString dateToStr(const QDate& date);
QString dateTimeToStr(const QDateTime& dateTime);  // time left out at midnight
// Formats with the host's letters: dd, mm, yyyy, yy, hh, nn, ss.
QString formatDateTime(const QString& format, const QDateTime& dateTime);
QDate strToDate(const QString& text);  // raises on an invalid date

// Upper and lower case for the letters a to z only, as the client converts user text.
QString upperAscii(const QString& text);
QString lowerAscii(const QString& text);

}  // namespace db
