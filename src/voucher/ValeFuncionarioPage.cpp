// The voucher page: the frame lines in order, then the captions; the data in its four fields and
// the date.
#include "ValeFuncionarioPage.h"

#include "platform/db/Format.h"

namespace entrega::vale {

namespace {

using textprint::FontAttr;
using textprint::Fonts;

const Fonts kNormal = FontAttr::Normal;
const Fonts kBig = FontAttr::Bold | FontAttr::Italic | FontAttr::Expanded;
const Fonts kSmallBold = FontAttr::Bold | FontAttr::Compressed;

QString doubleLine() {
  return QLatin1Char('+') + QString(kPageColumns - 2, QLatin1Char('=')) + QLatin1Char('+');
}
QString singleLine() {
  return QLatin1Char('+') + QString(kPageColumns - 2, QLatin1Char('-')) + QLatin1Char('+');
}
QString sideLine() {
  return QLatin1Char('|') + QString(kPageColumns - 2, QLatin1Char(' ')) + QLatin1Char('|');
}

// The box around the value: 33 characters.
QString valueBoxLine() {
  return QLatin1Char('+') + QString(31, QLatin1Char('-')) + QLatin1Char('+');
}

}  // namespace

void writeFrame(textprint::TextReport& report, int& linha) {
  enum Kind { Double, Single, Side };
  struct Block {
    Kind kind;
    int count;
  };
  const Block blocks[] = {{Double, 1}, {Side, 3},   {Double, 1}, {Side, 3},  {Single, 1},
                          {Side, 3},   {Single, 1}, {Side, 6},   {Double, 1}};
  linha = 0;
  for (const Block& b : blocks) {
    const QString line = b.kind == Double   ? doubleLine()
                         : b.kind == Single ? singleLine()
                                            : sideLine();
    for (int i = 0; i < b.count; ++i) report.write(++linha, 1, line);
  }

  report.write(2, 30, valueBoxLine());
  report.write(3, 2, QStringLiteral("<<  VALE  >>"), kNormal);
  report.write(3, 30, QStringLiteral("   Valor: "));
  report.write(4, 30, valueBoxLine());
  report.write(7, 3, QStringLiteral("Funcionário: "));
  report.write(8, 3, QStringLiteral("Objeto de Custo: "));
  report.write(11, 3, QStringLiteral("Valor por Extenso: "));
  report.write(14, 3, QStringLiteral("Data: "));
  report.write(17, 31, QString(33, QLatin1Char('_')));
  report.write(18, 35, QStringLiteral("Assinatura do Funcionário"));
}

void writeData(textprint::TextReport& report, const VoucherData& data) {
  report.write(3, 40, valueText(data.valor), kBig);
  report.write(7, 16, QString::number(data.codigo) + QStringLiteral(" - ") + data.funcionario,
               kSmallBold);
  report.write(8, 20, data.objetoCusto, kSmallBold);
  report.write(11, 22, db::upperAscii(data.extenso), kSmallBold);
  report.write(14, 9, db::dateToStr(data.emissao));
}

QString valueText(double value) {
  return db::formatFloat(QStringLiteral("###,##0.00"), value);
}

}  // namespace entrega::vale
