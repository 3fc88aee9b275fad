// Oracle dates on the library's day numbers: format masks (TO_CHAR, TO_DATE), TRUNC and ROUND
// by unit, month arithmetic. Names of months and days are the server's language, English.
#include "Oracle.h"

#include <QVector>
#include <cmath>

namespace db::sqlite::oracle {

namespace {

// Day 0 of the day numbers, so 1900-01-01 is day 2. The fraction of a day number is the time of
// day.
const QDate kEpoch(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;

const char* const kMonths[] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                               "MAY",       "JUNE",     "JULY",     "AUGUST",
                               "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
// Starts with Sunday because Qt numbers Monday to Sunday 1 to 7, and dayOfWeek() % 7 turns Sunday
// into index 0.
const char* const kDays[] = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                             "THURSDAY", "FRIDAY", "SATURDAY"};

// One element of a date mask.
struct Element {
  QString code;     // upper case: "YYYY", "MON", ... ; empty for literal text
  QString literal;  // text copied as is
  enum class Case { Upper, Capital, Lower } letters = Case::Upper;
};

// Longest codes first, so that "MONTH" wins over "MON" and "MM".
const char* const kCodes[] = {"SYYYY", "SSSSS", "MONTH", "RRRR", "YYYY", "IYYY", "HH24",
                              "HH12",  "A.M.",  "P.M.",  "YEAR", "YYY",  "DDD",  "MON",
                              "DAY",   "FM",    "FX",    "YY",   "RR",   "MM",   "DD",
                              "DY",    "HH",    "MI",    "SS",   "AM",   "PM",   "WW",
                              "IW",    "Y",     "D",     "Q",    "W",    "J"};

// Cuts the mask into elements from left to right: "DD/MM/YYYY" gives DD, "/", MM, "/", YYYY.
// Returns false on an unclosed quote or on letters or digits that match no code; out may then
// already hold the elements before that point.
bool parseMask(const QString& mask, QVector<Element>& out) {
  const QString upper = mask.toUpper();
  int i = 0;
  while (i < mask.size()) {
    const QChar c = mask[i];
    // Quoted text is copied without its quotes and is not searched for codes, so letters such as D
    // or Y can appear in it.
    if (c == QLatin1Char('"')) {
      const int close = int(mask.indexOf(QLatin1Char('"'), i + 1));
      if (close < 0) return false;
      out.append({QString(), mask.mid(i + 1, close - i - 1)});
      i = close + 1;
      continue;
    }
    if (!c.isLetterOrNumber()) {
      out.append({QString(), QString(c)});
      ++i;
      continue;
    }
    bool matched = false;
    // The first code that fits wins, so the order of kCodes decides the result: HH24 has to be
    // tried before HH, or the 24 would be left over and refused.
    for (const char* code : kCodes) {
      const QLatin1String k(code);
      if (QStringView(upper).mid(i).startsWith(k)) {
        Element e{k, QString()};
        // The first two letters of the code decide how names are written: "MON" gives MAR, "Mon"
        // gives Mar and "mon" gives mar.
        if (mask[i].isLower())
          e.letters = Element::Case::Lower;
        else if (k.size() > 1 && mask[i + 1].isLower())
          e.letters = Element::Case::Capital;
        out.append(e);
        i += int(k.size());
        matched = true;
        break;
      }
    }
    if (!matched) return false;
  }
  return true;
}

QVector<Element> elementsOf(const QString& mask) {
  QVector<Element> e;
  if (!parseMask(mask, e)) raise(1821, QStringLiteral("date format not recognized"));
  return e;
}

QString cased(const QString& upperName, Element::Case c) {
  switch (c) {
    case Element::Case::Upper:
      return upperName;
    case Element::Case::Lower:
      return upperName.toLower();
    case Element::Case::Capital:
      return upperName.left(1) + upperName.mid(1).toLower();
  }
  return upperName;
}

int daysInMonth(int y, int m) {
  return QDate(y, m, 1).daysInMonth();
}

int isoWeek(const QDate& d) {
  return d.weekNumber();
}

}  // namespace

double toDays(const QDate& date, qint64 ms) {
  return double(kEpoch.daysTo(date)) + double(ms) / kMsPerDay;
}

// Splits a day number into date and milliseconds. floor() keeps the time of day positive before
// the epoch too: -0.25 becomes day -1 plus 0.75, which is 18:00 on 1899-12-29.
DateTime fromDays(double days) {
  const double whole = std::floor(days);
  qint64 ms = std::llround((days - whole) * kMsPerDay);
  QDate date = kEpoch.addDays(qint64(whole));
  // Rounding to the millisecond can reach a full day when the fraction is just below 1. It is
  // carried over to midnight of the next day; otherwise the time would read 24:00:00.
  if (ms >= kMsPerDay) {
    date = date.addDays(1);
    ms = 0;
  }
  return {date, ms};
}

// True when the whole mask parses and has at least one code besides the modifiers FM and FX. A
// numeric mask such as "999" fails because no code begins with 9.
bool isDateMask(const QString& mask) {
  QVector<Element> e;
  if (!parseMask(mask, e)) return false;
  for (const Element& x : e)
    if (!x.code.isEmpty() && x.code != QLatin1String("FM") && x.code != QLatin1String("FX"))
      return true;
  return false;
}

// Builds the text element by element from a date split once at the start. An empty mask means
// kDateFormat.
QString dateToChar(double days, const QString& maskIn) {
  const QString mask = maskIn.isEmpty() ? QString::fromLatin1(kDateFormat) : maskIn;
  const DateTime dt = fromDays(days);
  const QDate& d = dt.date;
  // Milliseconds are cut off, not rounded, so 10:20:30.900 still prints 30 seconds.
  const int secs = int(dt.ms / 1000);
  const int h = secs / 3600, mi = secs / 60 % 60, s = secs % 60;
  bool fill = true;
  QString out;
  // Pads with zeros only while fill is on. Each FM in the mask flips fill, so 5 March is 05/03
  // under "DD/MM" and 5/3 under "FMDD/MM". The lambda takes fill by reference and so sees the
  // change.
  auto num = [&](qint64 v, int width) {
    const QString t = QString::number(v);
    return fill ? t.rightJustified(width, QLatin1Char('0')) : t;
  };
  for (const Element& e : elementsOf(mask)) {
    const QString& c = e.code;
    if (c.isEmpty())
      out += e.literal;
    else if (c == QLatin1String("FM"))
      fill = !fill;
    else if (c == QLatin1String("FX"))
      continue;
    else if (c == QLatin1String("YYYY") || c == QLatin1String("SYYYY") ||
             c == QLatin1String("RRRR") || c == QLatin1String("IYYY"))
      out += num(d.year(), 4);
    else if (c == QLatin1String("YYY"))
      out += num(d.year() % 1000, 3);
    else if (c == QLatin1String("YY") || c == QLatin1String("RR"))
      out += num(d.year() % 100, 2);
    else if (c == QLatin1String("Y"))
      out += QString::number(d.year() % 10);
    else if (c == QLatin1String("YEAR"))
      raise(1821, QStringLiteral("date format not recognized"));
    else if (c == QLatin1String("MM"))
      out += num(d.month(), 2);
    else if (c == QLatin1String("MON"))
      out += cased(QString::fromLatin1(kMonths[d.month() - 1]).left(3), e.letters);
    else if (c == QLatin1String("MONTH")) {
      // Names are padded with blanks to 9, the length of SEPTEMBER and WEDNESDAY, so that what
      // follows lines up; FM turns this off.
      const QString name = cased(QString::fromLatin1(kMonths[d.month() - 1]), e.letters);
      out += fill ? name.leftJustified(9) : name;
    } else if (c == QLatin1String("DD"))
      out += num(d.day(), 2);
    else if (c == QLatin1String("DDD"))
      out += num(d.dayOfYear(), 3);
    else if (c == QLatin1String("D"))
      out += QString::number(d.dayOfWeek() % 7 + 1);
    else if (c == QLatin1String("DY"))
      out += cased(QString::fromLatin1(kDays[d.dayOfWeek() % 7]).left(3), e.letters);
    else if (c == QLatin1String("DAY")) {
      const QString name = cased(QString::fromLatin1(kDays[d.dayOfWeek() % 7]), e.letters);
      out += fill ? name.leftJustified(9) : name;
    } else if (c == QLatin1String("HH24"))
      out += num(h, 2);
    else if (c == QLatin1String("HH") || c == QLatin1String("HH12"))
      out += num(h % 12 == 0 ? 12 : h % 12, 2);
    else if (c == QLatin1String("MI"))
      out += num(mi, 2);
    else if (c == QLatin1String("SS"))
      out += num(s, 2);
    else if (c == QLatin1String("SSSSS"))
      out += num(secs, 5);
    else if (c == QLatin1String("AM") || c == QLatin1String("PM"))
      out += cased(h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"), e.letters);
    else if (c == QLatin1String("A.M.") || c == QLatin1String("P.M."))
      out += cased(h < 12 ? QStringLiteral("A.M.") : QStringLiteral("P.M."), e.letters);
    else if (c == QLatin1String("Q"))
      out += QString::number((d.month() - 1) / 3 + 1);
    else if (c == QLatin1String("WW"))
      out += num((d.dayOfYear() - 1) / 7 + 1, 2);
    else if (c == QLatin1String("IW"))
      out += num(isoWeek(d), 2);
    else if (c == QLatin1String("W"))
      out += QString::number((d.day() - 1) / 7 + 1);
    else if (c == QLatin1String("J"))
      out += num(d.toJulianDay(), 7);
  }
  return out;
}

// Walks the mask and the text side by side, with i as the position in the text that the two
// lambdas share and advance. Fields are only collected in the loop; those that depend on each
// other are combined and checked after it, because a mask may name them in any order.
double toDate(const QString& text, const QString& maskIn, const QDate& today) {
  const QString mask = maskIn.isEmpty() ? QString::fromLatin1(kDateFormat) : maskIn;
  // What the mask or the text leaves out keeps these values: year and month of today, day 1,
  // midnight.
  int year = today.year(), month = today.month(), day = 1, hour = 0, minute = 0, second = 0;
  int pm = -1;  // -1: no AM/PM element
  bool hour12 = false;
  int dayOfYear = 0;
  int i = 0;
  const int n = int(text.size());
  // Takes up to maxDigits digits but accepts fewer, so "5/3/2024" fits DD/MM/YYYY. The limit also
  // splits text without separators: "05032024" under DDMMYYYY reads as 5, 3 and 2024.
  auto readNumber = [&](int maxDigits) {
    const int start = i;
    while (i < n && i - start < maxDigits && text[i].isDigit()) ++i;
    if (i == start)
      raise(1858, QStringLiteral("a non-numeric character was found where a numeric was expected"));
    return text.mid(start, i - start).toInt();
  };
  auto readName = [&](const char* const* names, int count) {
    for (int k = 0; k < count; ++k) {
      const QString full = QString::fromLatin1(names[k]);
      // The full name is tried before its first three letters; otherwise "MARCH" would be consumed
      // as "MAR" and leave "CH" behind for the next element.
      for (const QString& candidate : {full, full.left(3)}) {
        if (QStringView(text).mid(i).startsWith(candidate, Qt::CaseInsensitive)) {
          i += int(candidate.size());
          return k;
        }
      }
    }
    raise(1843, QStringLiteral("not a valid month"));
  };
  for (const Element& e : elementsOf(mask)) {
    while (i < n && text[i].isSpace() && !(e.code.isEmpty() && e.literal.trimmed().isEmpty())) ++i;
    if (i >= n) break;  // Oracle lets the text end before the mask
    const QString& c = e.code;
    if (c.isEmpty()) {
      // Punctuation in the mask takes any punctuation of the text; literal text must match.
      if (!e.literal.isEmpty() && e.literal[0].isLetterOrNumber()) {
        if (!QStringView(text).mid(i).startsWith(e.literal, Qt::CaseInsensitive))
          raise(1861, QStringLiteral("literal does not match format string"));
        i += int(e.literal.size());
      } else {
        while (i < n && !text[i].isLetterOrNumber()) ++i;
      }
    } else if (c == QLatin1String("FM") || c == QLatin1String("FX")) {
      continue;
    } else if (c == QLatin1String("YYYY") || c == QLatin1String("SYYYY") ||
               c == QLatin1String("RRRR") || c == QLatin1String("IYYY")) {
      // The start is kept so the digits can be counted: under RRRR exactly two digits get a
      // century, 24 giving 2024 and 75 giving 1975, while a four-digit year is taken as written.
      const int start = i;
      year = readNumber(4);
      if (c == QLatin1String("RRRR") && i - start == 2) year += year < 50 ? 2000 : 1900;
    } else if (c == QLatin1String("YYY")) {
      year = today.year() / 1000 * 1000 + readNumber(3);
    } else if (c == QLatin1String("YY")) {
      // The century is today's, so in 2024 the text 99 means 2099, whereas RR below makes it 1999.
      year = today.year() / 100 * 100 + readNumber(2);
    } else if (c == QLatin1String("RR")) {
      const int yy = readNumber(2);
      year = yy + (yy < 50 ? 2000 : 1900);
    } else if (c == QLatin1String("Y")) {
      year = today.year() / 10 * 10 + readNumber(1);
    } else if (c == QLatin1String("MM")) {
      month = readNumber(2);
    } else if (c == QLatin1String("MON") || c == QLatin1String("MONTH")) {
      month = readName(kMonths, 12) + 1;
    } else if (c == QLatin1String("DD")) {
      day = readNumber(2);
    } else if (c == QLatin1String("DDD")) {
      // Only noted here. After the loop it replaces whatever month and day were read, wherever DDD
      // stands in the mask.
      dayOfYear = readNumber(3);
    } else if (c == QLatin1String("DY") || c == QLatin1String("DAY")) {
      // The weekday is read to move past it; it does not affect the resulting date.
      readName(kDays, 7);
    } else if (c == QLatin1String("D")) {
      readNumber(1);
    } else if (c == QLatin1String("HH24")) {
      hour = readNumber(2);
      if (hour > 23) raise(1850, QStringLiteral("hour must be between 0 and 23"));
    } else if (c == QLatin1String("HH") || c == QLatin1String("HH12")) {
      hour = readNumber(2);
      hour12 = true;
      if (hour < 1 || hour > 12) raise(1849, QStringLiteral("hour must be between 1 and 12"));
    } else if (c == QLatin1String("MI")) {
      minute = readNumber(2);
      if (minute > 59) raise(1851, QStringLiteral("minutes must be between 0 and 59"));
    } else if (c == QLatin1String("SS")) {
      second = readNumber(2);
      if (second > 59) raise(1852, QStringLiteral("seconds must be between 0 and 59"));
    } else if (c == QLatin1String("SSSSS")) {
      // Seconds since midnight set all three time fields at once: 45296 becomes 12:34:56.
      const int s = readNumber(5);
      hour = s / 3600;
      minute = s / 60 % 60;
      second = s % 60;
    } else if (c == QLatin1String("AM") || c == QLatin1String("PM") || c == QLatin1String("A.M.") ||
               c == QLatin1String("P.M.")) {
      // Accepts either spelling whichever one the mask uses, so "P.M." in the text also fits the
      // mask element AM.
      const QStringView rest = QStringView(text).mid(i);
      if (rest.startsWith(QLatin1String("AM"), Qt::CaseInsensitive))
        pm = 0, i += 2;
      else if (rest.startsWith(QLatin1String("PM"), Qt::CaseInsensitive))
        pm = 1, i += 2;
      else if (rest.startsWith(QLatin1String("A.M."), Qt::CaseInsensitive))
        pm = 0, i += 4;
      else if (rest.startsWith(QLatin1String("P.M."), Qt::CaseInsensitive))
        pm = 1, i += 4;
      else
        raise(1855, QStringLiteral("AM/A.M. or PM/P.M. required"));
    } else if (c == QLatin1String("J")) {
      // A Julian day number sets year, month and day together; a date element later in the mask
      // overwrites its part.
      const QDate j = QDate::fromJulianDay(readNumber(7));
      year = j.year();
      month = j.month();
      day = j.day();
    } else {
      raise(1821, QStringLiteral("date format not recognized"));
    }
  }
  while (i < n && text[i].isSpace()) ++i;
  if (i < n)
    raise(1830, QStringLiteral("date format picture ends before converting entire input string"));
  // Done after the loop because AM or PM may stand before the hour in the mask. The remainder
  // turns 12 into 0 first: 12 AM is 0, 12 PM is 12 and 3 PM is 15. An hour read by HH24 is left
  // alone.
  if (hour12 && pm >= 0) hour = hour % 12 + (pm ? 12 : 0);
  if (year < 1 || year > 9999)
    raise(1841, QStringLiteral("(full) year must be between -4713 and +9999, and not be 0"));
  if (dayOfYear) {
    const QDate d = QDate(year, 1, 1).addDays(dayOfYear - 1);
    // A day number too large for the year runs into the next one: 366 in 2023 lands on 2024-01-01
    // and is refused, while in 2024 it is 31 December.
    if (d.year() != year)
      raise(1848, QStringLiteral("day of year must be between 1 and 365 (366 for leap year)"));
    month = d.month();
    day = d.day();
  }
  // The month is checked before the day, since daysInMonth() builds a date from it.
  if (month < 1 || month > 12) raise(1843, QStringLiteral("not a valid month"));
  if (day < 1 || day > daysInMonth(year, month))
    raise(1847, QStringLiteral("day of month must be between 1 and last day of month"));
  return toDays(QDate(year, month, day), (qint64(hour) * 3600 + minute * 60 + second) * 1000);
}

// Reads the text of a date or timestamp literal with a fixed mask. The fixed date given as today
// supplies any missing month or day source, so the result does not depend on the clock.
double parseDateLiteral(const QString& text, bool timestamp) {
  const QString t = text.trimmed();
  if (!timestamp) {
    // Only the length and the two hyphens are tested here, so "2024-3-5" passes; toDate() checks
    // the fields.
    if (t.size() > 10 || t.count(QLatin1Char('-')) != 2)
      raise(1861, QStringLiteral("literal does not match format string"));
    return toDate(t, QStringLiteral("YYYY-MM-DD"), QDate(2000, 1, 1));
  }
  QString whole = t;
  double fraction = 0;
  const int dot = int(t.lastIndexOf(QLatin1Char('.')));
  // A dot counts as the start of a fraction only beyond the ten characters of the date. toDate()
  // reads whole seconds, so in "2024-03-05 10:20:30.25" the .25 is cut off, divided by 86400 and
  // added to the result.
  if (dot > 10) {
    fraction = (QStringLiteral("0") + t.mid(dot)).toDouble() / 86400.0;
    whole = t.left(dot);
  }
  return toDate(whole, QStringLiteral("YYYY-MM-DD HH24:MI:SS"), QDate(2000, 1, 1)) + fraction;
}

double truncDate(double days, const QString& unitIn) {
  const QString unit = unitIn.isEmpty() ? QStringLiteral("DD") : unitIn.toUpper();
  const DateTime dt = fromDays(days);
  const QDate& d = dt.date;
  auto in = [&](std::initializer_list<const char*> names) {
    for (const char* n : names)
      if (unit == QLatin1String(n)) return true;
    return false;
  };
  if (in({"DD", "DDD", "J"})) return toDays(d);
  if (in({"MM", "MON", "MONTH", "RM"})) return toDays(QDate(d.year(), d.month(), 1));
  if (in({"YYYY", "SYYYY", "YEAR", "SYEAR", "YYY", "YY", "Y", "RRRR", "RR", "IYYY"}))
    return toDays(QDate(d.year(), 1, 1));
  // Integer division finds the quarter's first month: August gives 7 / 3 * 3 + 1 = 7, which is
  // July.
  if (in({"Q"})) return toDays(QDate(d.year(), (d.month() - 1) / 3 * 3 + 1, 1));
  if (in({"HH", "HH12", "HH24"})) return toDays(d, dt.ms / 3600000 * 3600000);
  if (in({"MI"})) return toDays(d, dt.ms / 60000 * 60000);
  // Goes back to Sunday: a Wednesday is day 3 and moves back three days, a Sunday stays. IW below
  // goes back to Monday instead.
  if (in({"D", "DY", "DAY"})) return toDays(d.addDays(-(d.dayOfWeek() % 7)));
  if (in({"IW"})) return toDays(d.addDays(1 - d.dayOfWeek()));
  // These weeks start on the weekday of 1 January: day 10 of the year goes back (10 - 1) % 7 = 2
  // days to day 8. W does the same from the first of the month.
  if (in({"WW"})) return toDays(d.addDays(-((d.dayOfYear() - 1) % 7)));
  if (in({"W"})) return toDays(d.addDays(-((d.day() - 1) % 7)));
  // Centuries begin with year 1, so 2000 gives 1901 and 2001 gives 2001.
  if (in({"CC", "SCC"})) return toDays(QDate((d.year() - 1) / 100 * 100 + 1, 1, 1));
  raise(1821, QStringLiteral("date format not recognized"));
}

double roundDate(double days, const QString& unitIn) {
  const QString unit = unitIn.isEmpty() ? QStringLiteral("DD") : unitIn.toUpper();
  const DateTime dt = fromDays(days);
  const QDate& d = dt.date;
  auto in = [&](std::initializer_list<const char*> names) {
    for (const char* n : names)
      if (unit == QLatin1String(n)) return true;
    return false;
  };
  // Noon itself already rounds up to the next day.
  if (in({"DD", "DDD", "J"})) return toDays(dt.ms >= kMsPerDay / 2 ? d.addDays(1) : d);
  if (in({"MM", "MON", "MONTH", "RM"})) {
    const QDate first(d.year(), d.month(), 1);
    // The 16th is the turning point whatever the length of the month; addMonths() carries December
    // into the next year.
    return toDays(d.day() >= 16 ? first.addMonths(1) : first);
  }
  if (in({"YYYY", "SYYYY", "YEAR", "SYEAR", "YYY", "YY", "Y", "RRRR", "RR"})) {
    const QDate first(d.year(), 1, 1);
    return toDays(d.month() >= 7 ? first.addYears(1) : first);
  }
  if (in({"Q"})) {
    const QDate first(d.year(), (d.month() - 1) / 3 * 3 + 1, 1);
    const QDate half = first.addMonths(1).addDays(15);  // the 16th of the quarter's 2nd month
    // 2024-08-15 goes back to 1 July, and 2024-08-16 goes on to 1 October.
    return toDays(d >= half ? first.addMonths(3) : first);
  }
  if (in({"HH", "HH12", "HH24"}))
    return toDays(d) + double((dt.ms + 1800000) / 3600000 * 3600000) / kMsPerDay;
  // Half a unit is added before the integer division, so 30 seconds round up. From 23:59:30 the
  // sum is a whole day, which gives midnight of the next day.
  if (in({"MI"})) return toDays(d) + double((dt.ms + 30000) / 60000 * 60000) / kMsPerDay;
  raise(1821, QStringLiteral("date format not recognized"));
}

double addMonths(double days, double monthsIn) {
  // The fraction is dropped towards zero: 1.9 counts as 1 and -1.9 as -1.
  const int months = int(std::trunc(monthsIn));
  const DateTime dt = fromDays(days);
  const QDate& d = dt.date;
  // Months are added to the first of the month, a day every month has; the day is put back
  // afterwards. 2024-01-30 plus one month gives 29 February, and 2024-02-29 plus one month gives
  // 31 March.
  const QDate first = QDate(d.year(), d.month(), 1).addMonths(months);
  const int last = first.daysInMonth();
  // The last day of a month goes to the last day of the other month.
  const int day = d.day() == d.daysInMonth() ? last : std::min(d.day(), last);
  return toDays(QDate(first.year(), first.month(), day), dt.ms);
}

// Only the day changes; the time of day is kept.
double lastDay(double days) {
  const DateTime dt = fromDays(days);
  return toDays(QDate(dt.date.year(), dt.date.month(), dt.date.daysInMonth()), dt.ms);
}

// Positive when a is the later date. On equal days, or when both are the last of their month, the
// result is a whole number and the times of day are ignored.
double monthsBetween(double a, double b) {
  const DateTime x = fromDays(a), y = fromDays(b);
  const double whole = (x.date.year() - y.date.year()) * 12.0 + (x.date.month() - y.date.month());
  const bool bothLast =
      x.date.day() == x.date.daysInMonth() && y.date.day() == y.date.daysInMonth();
  if (x.date.day() == y.date.day() || bothLast) return whole;
  // Otherwise the rest counts in 31sts of a month and may be negative: from 2024-02-15 to
  // 2024-03-10 it is 1 - 5/31, about 0.84.
  const double dayPart = (x.date.day() - y.date.day()) + double(x.ms - y.ms) / kMsPerDay;
  return whole + dayPart / 31.0;
}

}  // namespace db::sqlite::oracle
