// Number and date texts.
#include "Format.h"

#include "Error.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace db {

// One shared instance for the whole program, handed out by reference: a change to a separator or
// to the date format affects later conversions in both directions.
FormatSettings& FormatSettings::current() {
  static FormatSettings settings;
  return settings;
}

namespace {

[[noreturn]] void conversionError(const QString& message) {
  throw DatabaseError(message, 0, ErrorCategory::Conversion);
}

// Decimal digits of |value| rounded half away from zero to `decimals` places, computed from the
// 15 significant digits a double holds, so 0.125 gives "13" at two places as the host does.
struct Decimal {
  QString intDigits;   // at least "0"
  QString fracDigits;  // exactly `decimals` digits
};

// Works on decimal digits instead of scaling the double, so binary error beyond the 15th digit
// does not tip a half the wrong way: 1.005 at two places gives 1.01. The sign is dropped here, and
// formatFloat() puts it back.
Decimal roundDecimal(double value, int decimals) {
  const QString sci = QString::number(std::fabs(value), 'e', 14);  // d.dddddddddddddde±x
  const int ePos = int(sci.indexOf(QLatin1Char('e')));
  QString digits = sci.left(ePos);
  digits.remove(QLatin1Char('.'));
  const int exponent = sci.mid(ePos + 1).toInt();
  // digits represent d.ddd * 10^exponent; the decimal point sits after (exponent + 1) digits.
  int pointPos = exponent + 1;
  // Small values need the zeros between the point and their first digit: 0.00123 has exponent -3,
  // so pointPos is -2, and two zeros are put before "123...".
  if (pointPos < 0) {
    digits = QString(-pointPos, QLatin1Char('0')) + digits;
    pointPos = 0;
  }
  // One digit past the kept ones must exist, because it decides the rounding.
  if (digits.size() < pointPos + decimals + 1)
    digits += QString(pointPos + decimals + 1 - digits.size(), QLatin1Char('0'));
  const int keep = pointPos + decimals;
  const bool roundUp = digits[keep].digitValue() >= 5;
  QString kept = digits.left(keep);
  if (roundUp) {
    // Carries leftwards through nines. For 9.995 at two places, "999" becomes "000" and i runs
    // below 0, so a "1" goes in front and the point moves right: "10" and "00". With no kept
    // digits, as for 0.5 at zero places, the same path gives "1".
    int i = int(kept.size()) - 1;
    while (i >= 0) {
      if (kept[i] == QLatin1Char('9')) {
        kept[i] = QLatin1Char('0');
        --i;
      } else {
        kept[i] = QChar(kept[i].unicode() + 1);
        break;
      }
    }
    if (i < 0) {
      kept.prepend(QLatin1Char('1'));
      ++pointPos;
    }
  }
  Decimal d;
  d.intDigits = kept.left(pointPos);
  d.fracDigits = kept.mid(pointPos);
  // Keeps one integer digit at least, since applySection() compares with "0" to recognise an empty
  // integer part.
  while (d.intDigits.size() > 1 && d.intDigits.startsWith(QLatin1Char('0')))
    d.intDigits.remove(0, 1);
  if (d.intDigits.isEmpty()) d.intDigits = QStringLiteral("0");
  return d;
}

QString groupThousands(const QString& digits, QChar separator) {
  QString out;
  const int n = int(digits.size());
  for (int i = 0; i < n; ++i) {
    // A separator goes wherever the number of digits left is a multiple of three, but not in
    // front: "1234567" gets one before the 2 and one before the 5.
    if (i > 0 && (n - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

// Splits a format into its ';' sections, honouring quotes.
QStringList formatSections(const QString& format) {
  QStringList sections;
  QString cur;
  QChar quote;
  for (QChar c : format) {
    // Inside quotes a ';' is ordinary text, and only the same quote character ends the run. The
    // quotes stay in the section, because applySection() needs them to tell literals from
    // placeholders.
    if (!quote.isNull()) {
      cur += c;
      if (c == quote) quote = QChar();
    } else if (c == u'"' || c == u'\'') {
      quote = c;
      cur += c;
    } else if (c == u';') {
      sections << cur;
      cur.clear();
    } else {
      cur += c;
    }
  }
  sections << cur;
  return sections;
}

// Formats the size of the value by one section, without a sign. With '.' and ',' as separators,
// "#,##0.00" turns 1234.5 into "1,234.50".
QString applySection(const QString& section, double value) {
  // Locate the numeric part: from the first digit placeholder, ',' or '.', to the last one.
  int first = -1, last = -1;
  QChar quote;
  for (int i = 0; i < section.size(); ++i) {
    const QChar c = section[i];
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      continue;
    }
    if (c == u'"' || c == u'\'') {
      quote = c;
      continue;
    }
    if (c == u'0' || c == u'#' || c == u',' || c == u'.') {
      if (first < 0) first = i;
      last = i;
    }
  }
  // Copies text with its quote characters removed; what stood between them is kept as it is.
  auto literal = [](const QString& s) {
    QString out;
    QChar q;
    for (QChar c : s) {
      if (!q.isNull()) {
        if (c == q)
          q = QChar();
        else
          out += c;
      } else if (c == u'"' || c == u'\'') {
        q = c;
      } else {
        out += c;
      }
    }
    return out;
  };
  // A section without placeholders is pure text and shows no number, so a zero section can be a
  // word or a dash.
  if (first < 0) return literal(section);

  const QString numeric = section.mid(first, last - first + 1);
  const QString prefix = literal(section.left(first));
  const QString suffix = literal(section.mid(last + 1));
  const int point = int(numeric.indexOf(QLatin1Char('.')));
  const QString intPart = point < 0 ? numeric : numeric.left(point);
  const QString fracPart = point < 0 ? QString() : numeric.mid(point + 1);
  const bool grouping = numeric.contains(QLatin1Char(','));
  // Each '0' asks for a digit that is shown even when it is zero; a '#' after the point only
  // allows one more.
  const int minInt = int(intPart.count(QLatin1Char('0')));
  const int minFrac = int(fracPart.count(QLatin1Char('0')));
  const int maxFrac = minFrac + int(fracPart.count(QLatin1Char('#')));

  const Decimal d = roundDecimal(value, maxFrac);
  // A zero integer part counts as no digits and comes back only through a '0' placeholder: 0.5 is
  // "0.5" with "0.0" but ".5" with "#.0".
  QString intDigits = d.intDigits == QLatin1String("0") ? QString() : d.intDigits;
  if (intDigits.size() < minInt) intDigits.prepend(QString(minInt - intDigits.size(), u'0'));
  QString frac = d.fracDigits;
  while (frac.size() > minFrac && frac.endsWith(QLatin1Char('0'))) frac.chop(1);

  const FormatSettings& fs = FormatSettings::current();
  // Grouping follows the zero padding, so the added zeros are grouped as well: 5 with "0,000"
  // gives "0,005".
  QString out = grouping ? groupThousands(intDigits, fs.thousandSeparator) : intDigits;
  if (!frac.isEmpty()) out += fs.decimalSeparator + frac;
  return prefix + out + suffix;
}

}  // namespace

QString floatToStr(double value) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  // Fifteen significant digits hide binary noise, so 0.1 + 0.2 reads "0.3". This form turns to an
  // exponent below 0.0001 and from 1e15 on.
  QString s = QString::number(value, 'g', 15);
  if (s.contains(QLatin1Char('e'))) {
    // Keep plain notation for the magnitudes this product meets.
    if (std::fabs(value) < 1e15 && std::fabs(value) >= 1e-5) {
      // Rewrites values from 0.00001 up to 0.0001 in plain notation, then the loop cuts trailing
      // zeros and a bare point: 1.234e-05 becomes "0.00001234".
      s = QString::number(value, 'f', 15);
      while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.'))) s.chop(1);
    } else {
      s = s.toUpper();
    }
  }
  if (s == QLatin1String("-0")) s = QStringLiteral("0");
  // Done last, because the steps above look for '.' whatever the configured separator is.
  s.replace(QLatin1Char('.'), FormatSettings::current().decimalSeparator);
  return s;
}

QString formatFloat(const QString& format, double value) {
  if (format.isEmpty()) return floatToStr(value);
  const QStringList sections = formatSections(format);
  // The sections are positive, negative and zero. An absent or empty one falls back to the first.
  if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty())
    return applySection(sections[2], value);
  // The negative section gets the absolute value and no minus sign, so it must show the sign
  // itself: "0.00;(0.00)" turns -1.5 into "(1.50)".
  if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty())
    return applySection(sections[1], std::fabs(value));
  QString s = applySection(sections[0], value);
  // A negative value rounded to zero loses its sign.
  if (value < 0) {
    // With "0.00", -0.001 gives "0.00" and no sign, while -1.5 gives "-1.50".
    bool allZero = true;
    for (QChar c : s)
      if (c.isDigit() && c != u'0') allZero = false;
    if (!allZero) s.prepend(QLatin1Char('-'));
  }
  return s;
}

// Reports failure by its result and leaves `value` untouched then; a null `value` only tests the
// text. Empty text is a failure, not zero.
bool tryStrToFloat(const QString& text, double* value) {
  QString t = text.trimmed();
  if (t.isEmpty()) return false;
  const FormatSettings& fs = FormatSettings::current();
  if (fs.decimalSeparator != u'.') {
    // With a separator other than '.', a text holding both is refused, as '.' might be meant for
    // grouping. A '.' alone is still read as the decimal point.
    if (t.contains(fs.decimalSeparator) && t.contains(u'.')) return false;
    t.replace(fs.decimalSeparator, QLatin1Char('.'));
  }
  for (QChar c : t)
    if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E'))
      return false;
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (ok && value) *value = v;
  return ok;
}

double strToFloat(const QString& text) {
  double v = 0;
  if (!tryStrToFloat(text, &v))
    conversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
  return v;
}

qint64 strToInt(const QString& text) {
  bool ok = false;
  const QString t = text.trimmed();
  qint64 v = t.toLongLong(&ok);
  if (!ok) conversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return v;
}

// Reads the format as runs of one letter, in either case, where the length of the run sets the
// width: on 5 March 2024, "d/mm/yy" gives "5/03/24". Minutes are 'n', since 'm' is the month.
// Other characters are copied unchanged.
QString formatDateTime(const QString& format, const QDateTime& dt) {
  QString out;
  const int n = int(format.size());
  for (int i = 0; i < n;) {
    const QChar c = format[i].toLower();
    int run = 1;
    while (i + run < n && format[i + run].toLower() == c) ++run;
    auto pad = [](int v, int width) { return QString::number(v).rightJustified(width, u'0'); };
    switch (c.unicode()) {
      case 'd':
        out += run >= 2 ? pad(dt.date().day(), 2) : QString::number(dt.date().day());
        break;
      case 'm':
        out += run >= 2 ? pad(dt.date().month(), 2) : QString::number(dt.date().month());
        break;
      case 'y':
        // Three or more letters give the four-digit year, fewer the last two digits.
        out += run >= 3 ? pad(dt.date().year(), 4) : pad(dt.date().year() % 100, 2);
        break;
      case 'h':
        out += run >= 2 ? pad(dt.time().hour(), 2) : QString::number(dt.time().hour());
        break;
      case 'n':
        out += run >= 2 ? pad(dt.time().minute(), 2) : QString::number(dt.time().minute());
        break;
      case 's':
        out += run >= 2 ? pad(dt.time().second(), 2) : QString::number(dt.time().second());
        break;
      default:
        out += format.mid(i, run);
        break;
    }
    i += run;
  }
  return out;
}

QString dateToStr(const QDate& date) {
  return formatDateTime(FormatSettings::current().shortDateFormat, QDateTime(date, QTime(0, 0)));
}

QString dateTimeToStr(const QDateTime& dt) {
  QString s = dateToStr(dt.date());
  // Midnight counts as no time, so such a value shows the date only.
  if (dt.time() != QTime(0, 0))
    s += QLatin1Char(' ') + formatDateTime(QStringLiteral("hh:nn:ss"), dt);
  return s;
}

QDate strToDate(const QString& text) {
  // Day, month and year in the order of the short date format, separated by '/', '-' or '.'.
  const QString t = text.trimmed();
  const QStringList parts = t.split(QRegularExpression(QStringLiteral("[/.-]")));
  QDate date;
  if (parts.size() == 3) {
    const QString fmt = FormatSettings::current().shortDateFormat.toLower();
    const int dPos = int(fmt.indexOf(u'd')), mPos = int(fmt.indexOf(u'm')),
              yPos = int(fmt.indexOf(u'y'));
    // Sorting by position in the format tells which part of the text is which: "dd/mm/yyyy" gives
    // d, m, y, and "yyyy-mm-dd" gives y, m, d. The separators need not match those of the format.
    QList<QPair<int, char>> order = {{dPos, 'd'}, {mPos, 'm'}, {yPos, 'y'}};
    std::sort(order.begin(), order.end());
    int d = 0, m = 0, y = 0;
    bool ok = true;
    for (int i = 0; i < 3 && ok; ++i) {
      bool partOk = false;
      const int v = parts[i].trimmed().toInt(&partOk);
      ok = partOk;
      if (order[i].second == 'd') d = v;
      if (order[i].second == 'm') m = v;
      // A year of one or two digits falls in the 2000s: "24" is 2024 and "99" is 2099.
      if (order[i].second == 'y') y = parts[i].trimmed().size() <= 2 ? 2000 + v : v;
    }
    if (ok) date = QDate(y, m, d);
  }
  // Catches every failure at once: a wrong number of parts or a part that is not a number leaves
  // the date null, and an impossible day such as 31 February makes it invalid.
  if (!date.isValid()) conversionError(QStringLiteral("'%1' is not a valid date").arg(text));
  return date;
}

// Changes only a to z, independent of the locale; accented letters stay as they are. lowerAscii()
// is the same in the other direction.
QString upperAscii(const QString& text) {
  QString out = text;
  for (QChar& c : out)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
  return out;
}

QString lowerAscii(const QString& text) {
  QString out = text;
  for (QChar& c : out)
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
  return out;
}

}  // namespace db
