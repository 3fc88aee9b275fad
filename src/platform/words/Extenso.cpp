// Brazilian Portuguese amounts in words: groups of three digits, each written as hundreds, tens
// and units joined by "e", followed by its scale word; groups joined by blanks, with "e" before
// the last group when that group is below one hundred or a round hundred ("mil e cem",
// "mil duzentos e trinta").
#include "Extenso.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace words {

namespace {

const std::array<const char16_t*, 20> kUnits = {
    u"zero",     u"um",     u"dois",      u"três",      u"quatro",  u"cinco",   u"seis",
    u"sete",     u"oito",   u"nove",      u"dez",       u"onze",    u"doze",    u"treze",
    u"quatorze", u"quinze", u"dezesseis", u"dezessete", u"dezoito", u"dezenove"};

const std::array<const char16_t*, 10> kTens = {u"",         u"",          u"vinte",    u"trinta",
                                               u"quarenta", u"cinquenta", u"sessenta", u"setenta",
                                               u"oitenta",  u"noventa"};

const std::array<const char16_t*, 10> kHundreds = {
    u"",           u"cento",      u"duzentos",   u"trezentos",  u"quatrocentos",
    u"quinhentos", u"seiscentos", u"setecentos", u"oitocentos", u"novecentos"};

// Scale words of the groups above the units: singular and plural.
struct Scale {
  const char16_t* one;
  const char16_t* many;
};
const std::array<Scale, 5> kScales = {{{u"", u""},
                                       {u"mil", u"mil"},
                                       {u"milhão", u"milhões"},
                                       {u"bilhão", u"bilhões"},
                                       {u"trilhão", u"trilhões"}}};

constexpr qint64 kLimit = 1'000'000'000'000'000;  // one thousand trillions

QString text(const char16_t* s) {
  return QString::fromUtf16(s);
}

// 1 to 999.
QString group(int n) {
  if (n == 100) return QStringLiteral("cem");
  QStringList parts;
  if (n >= 100) parts << text(kHundreds[size_t(n / 100)]);
  const int rest = n % 100;
  if (rest >= 20) {
    parts << text(kTens[size_t(rest / 10)]);
    if (rest % 10) parts << text(kUnits[size_t(rest % 10)]);
  } else if (rest > 0) {
    parts << text(kUnits[size_t(rest)]);
  }
  return parts.join(QStringLiteral(" e "));
}

}  // namespace

QString cardinal(qint64 number) {
  if (number < 0 || number >= kLimit) throw std::out_of_range("number out of the range in words");
  if (number == 0) return text(kUnits[0]);
  std::array<int, kScales.size()> groups{};
  for (size_t i = 0; i < groups.size(); ++i, number /= 1000) groups[i] = int(number % 1000);

  QStringList parts;
  int last = 0;  // the lowest group that is not zero
  for (size_t i = groups.size(); i-- > 0;) {
    const int g = groups[i];
    if (!g) continue;
    last = g;
    if (i == 0)
      parts << group(g);
    else if (i == 1)
      parts << (g == 1 ? text(kScales[1].one) : group(g) + QStringLiteral(" mil"));
    else
      parts << group(g) + QLatin1Char(' ') + text(g == 1 ? kScales[i].one : kScales[i].many);
  }
  QString result = parts.first();
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const bool isLast = i == parts.size() - 1;
    result +=
        isLast && (last < 100 || last % 100 == 0) ? QStringLiteral(" e ") : QStringLiteral(" ");
    result += parts[i];
  }
  return result;
}

QString amountInWords(double value, const CurrencyWords& names) {
  if (!std::isfinite(value)) throw std::out_of_range("amount is not a number");
  const double hundredths = std::llround(std::fabs(value) * 100.0);
  if (hundredths >= double(kLimit) * 100.0)
    throw std::out_of_range("amount out of the range in words");
  const qint64 total = qint64(hundredths);
  const qint64 whole = total / 100;
  const int cents = int(total % 100);

  QString result;
  if (whole > 0 || cents == 0) {
    result = cardinal(whole) + QLatin1Char(' ');
    // "um milhão de reais", "dois bilhões de reais": a scale word right before the unit.
    if (whole >= 1'000'000 && whole % 1'000'000 == 0) result += QStringLiteral("de ");
    result += whole == 1 ? names.unit : names.units;
  }
  if (cents > 0) {
    if (!result.isEmpty()) result += QStringLiteral(" e ");
    result += cardinal(cents) + QLatin1Char(' ') + (cents == 1 ? names.cent : names.cents);
  }
  if (value < 0 && total > 0) result.prepend(QStringLiteral("menos "));
  return result;
}

QString TExtenso::GetExtenso(double value) const {
  if (Currency.size() != 4)
    throw std::invalid_argument("the currency list needs four words: unit, units, cent, cents");
  return amountInWords(value, {Currency[0], Currency[1], Currency[2], Currency[3]});
}

}  // namespace words
