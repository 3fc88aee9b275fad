// Oracle's built-in functions as plain C++ on Qt values, free of SQLite: number and date
// formats, conversions, date arithmetic on the library's day numbers, text functions. The
// SQLite glue in DialectFunctions.cpp calls these; the translator uses the date parser for
// DATE literals.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace db::sqlite::oracle {

// A failure Oracle reports with this text, e.g. "ORA-01722: invalid number".
struct Error {
  QString message;
  int code = 0;  // the ORA- number of the message
};
[[noreturn]] void raise(int code, const QString& text);

// The session formats this server uses (Oracle's NLS settings): dates as DD/MM/YYYY, the
// point as decimal separator and the comma for groups.
inline constexpr const char* kDateFormat = "DD/MM/YYYY";

// ---- Numbers ----
QString numberText(double v);  // TO_CHAR(n): 2 -> "2", 0.5 -> ".5", -0.5 -> "-.5"
QString integerText(qint64 v);
std::optional<double> parseNumber(const QString& text);  // blanks, sign, digits, point, exponent
double toNumber(const QString& text, const QString& mask = QString());  // raises ORA-01722
double roundDecimal(double v, int places);  // half away from zero on the decimal digits
double truncDecimal(double v, int places);
QString numberToChar(double v, const QString& mask);  // TO_CHAR(n, mask)

// ---- Dates: day numbers, 0 = 1899-12-30 00:00, the fraction is the time of day ----
struct DateTime {
  QDate date;
  qint64 ms = 0;  // since midnight
};
double toDays(const QDate& date, qint64 ms = 0);
DateTime fromDays(double days);
bool isDateMask(const QString& mask);
QString dateToChar(double days, const QString& mask);  // mask empty: the session format
double toDate(const QString& text, const QString& mask, const QDate& today);
double parseDateLiteral(const QString& text, bool timestamp);  // DATE '2024-01-31'
double truncDate(double days, const QString& unit);            // unit empty: the day
double roundDate(double days, const QString& unit);
double addMonths(double days, double months);
double lastDay(double days);
double monthsBetween(double a, double b);

// ---- Text, counted in characters ----
QString substr(const QString& s, double position, std::optional<double> length);
qint64 instr(const QString& s, const QString& find, double position, double occurrence);
QString pad(const QString& s, double length, const QString& fill, bool left);
QString trimSet(const QString& s, const QString& set, bool leading, bool trailing);
QString replace(const QString& s, const QString& from, const QString& to);
QString translate(const QString& s, const QString& from, const QString& to);
QString initcap(const QString& s);
QString chr(qint64 code);
qint64 ascii(const QString& s);
qint64 length(const QString& s);

}  // namespace db::sqlite::oracle
