// The voucher page of the dot-matrix printer, 22 rows by 65 columns: the frame with its captions
// and the data of one voucher, placed character by character.
#pragma once

#include "platform/textprint/TextReport.h"

#include <QDate>
#include <QString>

namespace entrega::vale {

constexpr int kPageRows = 22;
constexpr int kPageColumns = 65;

// What one voucher prints.
struct VoucherData {
  double valor = 0;     // value of the voucher
  qint64 codigo = 0;    // employee code (0 when there is none)
  QString funcionario;  // employee name
  QString objetoCusto;  // cost object: its code, " - ", its description
  QString extenso;      // the value in words
  QDate emissao;        // day of issue
};

// Writes the frame lines at column 1 and the captions over them; `linha` ends at the number of
// frame lines written (20).
void writeFrame(textprint::TextReport& report, int& linha);
// Writes the data of the voucher over the frame. The amount in words that does not hold on its
// line goes on over the next one; raises std::length_error when even two lines do not hold it.
void writeData(textprint::TextReport& report, const VoucherData& data);

// The value as the page shows it: "###,##0.00" with the system's separators (1.234,50).
QString valueText(double value);

}  // namespace entrega::vale
