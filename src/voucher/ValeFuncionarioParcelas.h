// The installments of one voucher set: their values to the cent, never adding up to more than
// what is owed, and their due dates on day 5 of the months after the period.
#pragma once

#include <QDate>
#include <QList>

namespace entrega::vale {

// One set of installments of a print: the document's ("Por Documento", material 0) or one
// material's ("Por Itens").
struct VoucherSet {
  double material = 0;  // 0: the whole document
  QList<double> valores;
  QList<QDate> vencimentos;
  bool stored = false;  // already on the server: printed as stored, never stored again
  bool store = false;   // to be stored when the pages go out
};

// The value of one installment of `total` in `count`, rounded to cents as the money fields round
// it; 0 for no installments.
double installmentValue(double total, int count);

// `count` installments of `valor` (rounded to cents). When they would add up to more than a
// positive `total`, each takes at most what is left of it, so the last takes the difference
// (20,00 in 3: 6,67 + 6,67 + 6,66); below the total they stay as they are (100,00 in 3: 3 x
// 33,33).
QList<double> installmentValues(double valor, int count, double total);

// Day 5 of each of the `count` months after the month of `end`.
QList<QDate> dueDates(const QDate& end, int count);

}  // namespace entrega::vale
