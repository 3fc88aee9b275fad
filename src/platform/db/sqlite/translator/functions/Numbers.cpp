// Oracle numbers on doubles. Oracle computes in decimal; these functions work on the first 15
// significant decimal digits of a double, so 0.1 + 0.2 prints as .3 and ROUND(2.675, 2) is
// 2.68 as on Oracle.
#include "Oracle.h"

#include <cmath>
#include <cstdio>

namespace db::sqlite::oracle {

namespace {

// A decimal of up to 15 significant digits survives the trip into a double and back. Digits past
// that can be binary noise: 0.30000000000000004 becomes the single digit 3 here.
constexpr int kDigits = 15;

// The value as 15 significant digits (trailing zeros removed) and the decimal exponent of
// the first digit: 1234.5 -> {"12345", 3}.
struct Decimal {
  bool negative = false;
  QByteArray digits;  // empty for zero
  int exponent = 0;
};

// NaN and infinity come back with empty digits, just like zero. A caller that must tell them apart
// tests before calling, as cut and numberText do.
Decimal decompose(double v) {
  Decimal d;
  if (v == 0 || !std::isfinite(v)) return d;
  d.negative = v < 0;
  char buf[64];
  // One digit stands before the point, hence the precision of kDigits - 1. snprintf also does the
  // rounding and its carry: 9.999999999999999 is written as 1.00000000000000e+01, with the
  // exponent already raised.
  std::snprintf(buf, sizeof buf, "%.*e", kDigits - 1, std::fabs(v));
  const QByteArray s(buf);
  const int e = int(s.indexOf('e'));
  d.digits = s.left(e).replace(".", "");
  d.exponent = s.mid(e + 1).toInt();
  while (d.digits.endsWith('0')) d.digits.chop(1);
  return d;
}

// The digits are written as a fraction, so the exponent goes up by one: {"12345", 3} becomes
// "0.12345e4". Parsing that text gives the double nearest to the decimal, with no error from
// multiplying by powers of ten.
double compose(const Decimal& d) {
  if (d.digits.isEmpty()) return 0;
  const QByteArray text =
      (d.negative ? "-0." : "0.") + d.digits + 'e' + QByteArray::number(d.exponent + 1);
  return text.toDouble();
}

// Keeps the digits down to 10^-places, rounding half away from zero when asked.
double cut(double v, int places, bool round) {
  if (!std::isfinite(v)) return v;
  Decimal d = decompose(v);
  if (d.digits.isEmpty()) return 0;
  // A negative `places` cuts left of the point. 1250 with places -2 has digits "125" and exponent
  // 3, so 2 digits stay; the 5 behind them rounds "12" up to "13", which composes to 1300.
  const int keep = d.exponent + 1 + places;  // significant digits that stay
  if (keep >= d.digits.size()) return v;
  // Below zero, the first digit lies at least two places under the last one kept and cannot round
  // up: 0.004 to one place is 0. Exactly zero must go on, because 0.06 to one place still rounds
  // to 0.1.
  if (keep < 0) return 0;
  const bool up = round && d.digits[keep] >= '5';
  d.digits.truncate(keep);
  if (up) {
    // The carry runs left over nines. 9.996 to two places keeps "999", which turns into "000"; the
    // prepended 1 and the higher exponent make it 10. With no digit kept, the loop is skipped and
    // the 1 stands alone.
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i < 0) {
      d.digits.prepend('1');
      ++d.exponent;
    } else {
      d.digits[i] = char(d.digits[i] + 1);
    }
  }
  while (d.digits.endsWith('0')) d.digits.chop(1);
  return compose(d);
}

// Integer and fraction digits of |v| rounded to `places` decimals: 1234.5, 2 -> {"1234","50"}.
std::pair<QByteArray, QByteArray> fixedDigits(double v, int places) {
  Decimal d = decompose(cut(std::fabs(v), places, true));
  QByteArray intPart, frac;
  if (!d.digits.isEmpty()) {
    if (d.exponent >= 0) {
      intPart = d.digits.left(d.exponent + 1);
      while (intPart.size() < d.exponent + 1) intPart += '0';
      frac = d.digits.mid(d.exponent + 1);
    } else {
      frac = QByteArray(-d.exponent - 1, '0') + d.digits;
    }
  }
  while (frac.size() < places) frac += '0';
  return {intPart, frac.left(places)};
}

[[noreturn]] void badFormat() {
  raise(1481, QStringLiteral("invalid number format model"));
}

}  // namespace

// The text is filled in last, so a percent sign followed by a digit inside it is not taken for a
// placeholder. The code is padded to five digits, 1481 giving ORA-01481.
void raise(int code, const QString& text) {
  throw Error{QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(text), code};
}

// Integers do not pass through a double, so values with more than 15 digits keep all of them,
// unlike in numberText.
QString integerText(qint64 v) {
  return QString::number(v);
}

QString numberText(double v) {
  if (std::isnan(v)) return QStringLiteral("NaN");
  if (std::isinf(v)) return v > 0 ? QStringLiteral("~") : QStringLiteral("-~");
  const Decimal d = decompose(v);
  if (d.digits.isEmpty()) return QStringLiteral("0");
  QByteArray out;
  // The exponent places the point: {"12", 3} is filled up to "1200", and {"5", -3} gets two zeros
  // after the point, ".005".
  if (d.exponent >= 0) {
    out = d.digits.left(d.exponent + 1);
    while (out.size() < d.exponent + 1) out += '0';
    if (d.digits.size() > d.exponent + 1) out += '.' + d.digits.mid(d.exponent + 1);
  } else {
    out = '.' + QByteArray(-d.exponent - 1, '0') + d.digits;
  }
  // The sign is added later and does not count. 1e39 has 40 characters and prints in full, while
  // 1e40 becomes "1E+40".
  if (out.size() > 40) {  // Oracle switches to scientific notation past 40 characters
    out = d.digits.left(1);
    if (d.digits.size() > 1) out += '.' + d.digits.mid(1);
    out += (d.exponent < 0 ? "E-" : "E+") +
           QByteArray::number(std::abs(d.exponent)).rightJustified(2, '0');
  }
  if (d.negative) out.prepend('-');
  return QString::fromLatin1(out);
}

std::optional<double> parseNumber(const QString& text) {
  const QString s = text.trimmed();
  int i = 0;
  const int n = int(s.size());
  auto digit = [&](int k) { return k < n && s[k] >= QLatin1Char('0') && s[k] <= QLatin1Char('9'); };
  if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) ++i;
  // Digits on both sides of the point count together, so ".5" passes this check while "." and an
  // empty text do not.
  int digits = 0;
  while (digit(i)) ++i, ++digits;
  if (i < n && s[i] == QLatin1Char('.')) {
    ++i;
    while (digit(i)) ++i, ++digits;
  }
  if (!digits) return std::nullopt;
  if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
    ++i;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) ++i;
    if (!digit(i)) return std::nullopt;
    while (digit(i)) ++i;
  }
  if (i != n) return std::nullopt;
  bool ok = false;
  const double v = s.toDouble(&ok);
  if (!ok) return std::nullopt;
  return v;
}

// The text is not matched against the mask position by position. "1,234.50-" with 9G999D99MI loses
// its sign and comma, gets the minus in front and is parsed as -1234.50.
double toNumber(const QString& text, const QString& mask) {
  QString s = text;
  if (!mask.isEmpty()) {
    // The mask says where group separators, a currency sign and the sign may stand; what is
    // left must be a plain number.
    const QString m = mask.toUpper();
    s = s.trimmed();
    bool negative = false;
    if (m.endsWith(QLatin1String("MI")) && s.endsWith(QLatin1Char('-'))) {
      negative = true;
      s.chop(1);
    } else if (m.endsWith(QLatin1String("PR")) && s.startsWith(QLatin1Char('<')) &&
               s.endsWith(QLatin1Char('>'))) {
      negative = true;
      s = s.mid(1, s.size() - 2);
    } else if (m.endsWith(QLatin1Char('S')) &&
               (s.endsWith(QLatin1Char('-')) || s.endsWith(QLatin1Char('+')))) {
      negative = s.endsWith(QLatin1Char('-'));
      s.chop(1);
    }
    if (m.contains(QLatin1Char('G')) || m.contains(QLatin1Char(','))) s.remove(QLatin1Char(','));
    if (m.contains(QLatin1Char('$'))) s.remove(QLatin1Char('$'));
    // A text that already has a leading sign now has two. parseNumber accepts one, so "-5-" with
    // an MI mask ends in ORA-01722.
    if (negative) s.prepend(QLatin1Char('-'));
  }
  const std::optional<double> v = parseNumber(s);
  if (!v) raise(1722, QStringLiteral("invalid number"));
  return *v;
}

double roundDecimal(double v, int places) {
  return cut(v, places, true);
}
// The cut works on the digits without their sign, so it goes towards zero: -2.79 to one place is
// -2.7.
double truncDecimal(double v, int places) {
  return cut(v, places, false);
}

// The sign marker, the $ and EEEE are taken off the mask in that order, leaving digits, separators
// and the point to count. -1234.5 with 9G999D99 is split into "1234" and "50", laid out as
// "1,234.50" and printed as "-1,234.50".
QString numberToChar(double v, const QString& maskIn) {
  QString mask = maskIn.toUpper();
  bool fill = true;  // without FM, Oracle pads to the mask's width
  if (mask.startsWith(QLatin1String("FM"))) {
    fill = false;
    mask = mask.mid(2);
  }
  if (mask.isEmpty() || mask == QLatin1String("TM") || mask == QLatin1String("TM9"))
    return numberText(v);
  // Hexadecimal: X digits, optionally 0 for leading zeros.
  if (mask.contains(QLatin1Char('X'))) {
    for (QChar c : mask)
      if (c != QLatin1Char('X') && c != QLatin1Char('0')) badFormat();
    // A value that cannot be shown yields a row of # one longer than the mask, the width a padded
    // result has. A negative value counts as such here.
    if (v < 0) return QString(mask.size() + 1, QLatin1Char('#'));
    QString hex = QString::number(qulonglong(std::llround(v)), 16).toUpper();
    if (hex.size() > mask.size()) return QString(mask.size() + 1, QLatin1Char('#'));
    if (mask.startsWith(QLatin1Char('0'))) hex = hex.rightJustified(mask.size(), QLatin1Char('0'));
    return fill ? hex.rightJustified(mask.size() + 1) : hex;
  }
  // One sign marker is taken off. A second one, as in S999MI, stays in the mask and is rejected by
  // the loop below.
  enum class SignAt { Default, LeadingS, TrailingS, TrailingMI, Brackets } sign = SignAt::Default;
  if (mask.startsWith(QLatin1Char('S'))) {
    sign = SignAt::LeadingS;
    mask = mask.mid(1);
  } else if (mask.endsWith(QLatin1String("MI"))) {
    sign = SignAt::TrailingMI;
    mask.chop(2);
  } else if (mask.endsWith(QLatin1String("PR"))) {
    sign = SignAt::Brackets;
    mask.chop(2);
  } else if (mask.endsWith(QLatin1Char('S'))) {
    sign = SignAt::TrailingS;
    mask.chop(1);
  }
  bool dollar = false;
  if (mask.startsWith(QLatin1Char('$'))) {
    dollar = true;
    mask = mask.mid(1);
  }
  const bool sci = mask.endsWith(QLatin1String("EEEE"));
  if (sci) mask.chop(4);
  // firstZero counts the integer positions left of the first 0. For 9909 it is 2 of 4, so at least
  // two digits print and 5 comes out as "05" behind blanks.
  int decimalAt = -1, intDigits = 0, fracDigits = 0, firstZero = -1;
  for (int i = 0; i < mask.size(); ++i) {
    const QChar c = mask[i];
    if (c == QLatin1Char('9') || c == QLatin1Char('0')) {
      if (decimalAt < 0) {
        if (c == QLatin1Char('0') && firstZero < 0) firstZero = intDigits;
        ++intDigits;
      } else {
        ++fracDigits;
      }
    } else if (c == QLatin1Char('D') || c == QLatin1Char('.')) {
      if (decimalAt >= 0) badFormat();
      decimalAt = i;
    } else if (c == QLatin1Char('G') || c == QLatin1Char(',')) {
      if (decimalAt >= 0) badFormat();
    } else {
      badFormat();
    }
  }
  // The sign is judged after rounding: -0.004 with 99D99 prints as zero without a minus.
  const bool negative = v < 0 && roundDecimal(v, fracDigits) != 0;
  QString body;
  if (sci) {
    // d.ddEsxx with the mask's fraction digits
    const double a = std::fabs(v);
    int exp = a == 0 ? 0 : int(std::floor(std::log10(a)));
    double mant = a == 0 ? 0 : roundDecimal(a / std::pow(10.0, exp), fracDigits);
    // Rounding can lift the mantissa to 10: 9.996 with two decimals becomes 1.00E+01.
    if (mant >= 10) {
      mant /= 10;
      ++exp;
    }
    auto [ip, fp] = fixedDigits(mant, fracDigits);
    body = QString::fromLatin1(ip.isEmpty() ? "0" : ip);
    if (decimalAt >= 0) body += QLatin1Char('.') + QString::fromLatin1(fp);
    body += (exp < 0 ? QLatin1String("E-") : QLatin1String("E+")) +
            QString::number(std::abs(exp)).rightJustified(2, QLatin1Char('0'));
  } else {
    auto [ip, fp] = fixedDigits(v, fracDigits);
    // The digits are counted after rounding, so 999.6 does not fit 999. The width comes from
    // maskIn because `mask` has lost its markers by now; FM takes two off.
    if (ip.size() > intDigits) {
      int width = int(maskIn.size()) + 1 - (fill ? 0 : 2);
      return QString(width, QLatin1Char('#'));
    }
    // Digits the mask forces: from its first 0 on, and one 0 for a zero without decimals.
    int minimum = firstZero < 0 ? 0 : intDigits - firstZero;
    // 0 with 999 prints "0", but with 999D99 it prints ".00".
    if (ip.isEmpty() && fracDigits == 0 && minimum == 0) minimum = 1;
    QByteArray digits = ip.rightJustified(std::max(int(ip.size()), minimum), '0');
    // Lay the digits onto the integer part of the mask, right to left.
    const QString intMask = decimalAt < 0 ? mask : mask.left(decimalAt);
    QString laid;
    int d = int(digits.size()) - 1;
    for (int i = int(intMask.size()) - 1; i >= 0; --i) {
      const QChar c = intMask[i];
      if (c == QLatin1Char('9') || c == QLatin1Char('0')) {
        laid.prepend(d >= 0 ? QChar(QLatin1Char(digits[d--])) : QChar(QLatin1Char(' ')));
      } else {  // group separator, shown only between digits
        laid.prepend(d >= 0 ? QLatin1Char(',') : QLatin1Char(' '));
      }
    }
    body = laid;
    if (decimalAt >= 0) {
      QString frac;
      // The loop above allows only 9 and 0 after the point, so fracMask, frac and fp have the same
      // length and one index fits them.
      const QString fracMask = mask.mid(decimalAt + 1);
      int f = 0;
      for (QChar c : fracMask)
        if (c == QLatin1Char('9') || c == QLatin1Char('0')) frac += QLatin1Char(fp[f++]);
      if (!fill) {
        // FM drops trailing zeros that stand on 9s.
        int keep = int(frac.size());
        int pos = int(fracMask.size()) - 1;
        // 1.5 with FM9D909 starts from "500"; the last 0 goes, the next stands on a 0 of the mask
        // and stays, giving "1.50". The point itself remains even when no decimals do.
        while (keep > 0 && frac[keep - 1] == QLatin1Char('0') &&
               fracMask[pos] == QLatin1Char('9')) {
          --keep;
          --pos;
        }
        frac.truncate(keep);
      }
      body += QLatin1Char('.') + frac;
    }
  }
  // Sign and currency go right before the first printed character.
  int firstChar = 0;
  while (firstChar < body.size() && body[firstChar] == QLatin1Char(' ')) ++firstChar;
  QString lead = body.left(firstChar), rest = body.mid(firstChar);
  // The currency sign goes on before the sign, so the minus ends up outside: -5 with $999 gives
  // "-$5" after the padding blanks.
  if (dollar) rest.prepend(QLatin1Char('$'));
  switch (sign) {
    case SignAt::Default:
      // The blank keeps positive and negative results equally wide, so columns line up; FM trims
      // it again below.
      rest.prepend(negative ? QLatin1Char('-') : QLatin1Char(' '));
      break;
    case SignAt::LeadingS:
      rest.prepend(negative ? QLatin1Char('-') : QLatin1Char('+'));
      break;
    case SignAt::TrailingS:
      rest.append(negative ? QLatin1Char('-') : QLatin1Char('+'));
      break;
    case SignAt::TrailingMI:
      rest.append(negative ? QLatin1Char('-') : QLatin1Char(' '));
      break;
    case SignAt::Brackets:
      rest = negative ? QLatin1Char('<') + rest + QLatin1Char('>')
                      : QLatin1Char(' ') + rest + QLatin1Char(' ');
      break;
  }
  QString out = lead + rest;
  if (!fill) out = out.trimmed();
  return out;
}

}  // namespace db::sqlite::oracle
