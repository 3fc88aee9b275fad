// Installment values in whole cents and their due dates.
#include "ValeFuncionarioParcelas.h"

#include "platform/ui/CurrencyEdit.h"

#include <algorithm>
#include <cmath>

namespace entrega::vale {

namespace {

qint64 cents(double value) {
  // Rounds because binary fractions fall short: 0.29 * 100 is 28.999..., which truncation would
  // make 28.
  return std::llround(value * 100);
}

}  // namespace

double installmentValue(double total, int count) {
  return count > 0 ? ui::roundTo(total / count, 2) : 0;
}

QList<double> installmentValues(double valor, int count, double total) {
  const qint64 each = cents(valor);
  qint64 left = std::max<qint64>(cents(total), 0);
  // Without a positive total there is nothing to cap against, and each installment keeps valor.
  const bool capped = each > 0 && total > 0;
  QList<double> values;
  for (int k = 0; k < count; ++k) {
    // Three of 6,00 against 10,00 give 6,00, 4,00 and 0,00.
    const qint64 value = capped ? std::min(each, left) : each;
    left -= value;
    values << double(value) / 100;
  }
  return values;
}

QList<QDate> dueDates(const QDate& end, int count) {
  QList<QDate> dates;
  // Starting from day 1 keeps addMonths from clipping: 31 January gives 5 February, then 5 March.
  const QDate month(end.year(), end.month(), 1);
  for (int k = 1; k <= count; ++k) dates << month.addMonths(k).addDays(4);
  return dates;
}

}  // namespace entrega::vale
