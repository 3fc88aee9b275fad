// Money amounts written out in Brazilian Portuguese words, as cheques and vouchers print them:
// "mil duzentos e trinta e quatro reais e cinquenta centavos".
#pragma once

#include <QString>
#include <QStringList>

namespace words {

// The four unit words, in this order: the whole unit in the singular and the plural, then the
// fraction (hundredths) in the singular and the plural.
struct CurrencyWords {
  QString unit;
  QString units;
  QString cent;
  QString cents;
};

// A whole number from 0 up to 999 trillions in masculine cardinal words ("zero", "cento e um",
// "mil e cem", "dois milhões"). Raises std::out_of_range outside that range.
QString cardinal(qint64 number);

// `value` rounded to hundredths and written out with `names`:
// - the whole part, then "de" before the unit when it ends in millions or larger ("um milhão de
//   reais"); the singular for exactly one ("um real", "um centavo");
// - " e " between the whole part and the hundredths; only the hundredths below one unit
//   ("cinquenta centavos"); zero is "zero" with the plural unit;
// - "menos " in front of a negative amount.
QString amountInWords(double value, const CurrencyWords& names);

// The number-to-words component of the voucher: its Currency list holds the four unit words in
// the order of CurrencyWords.
class TExtenso {
 public:
  QStringList Currency;
  // Raises std::invalid_argument when Currency does not hold four words.
  QString GetExtenso(double value) const;
};

}  // namespace words
