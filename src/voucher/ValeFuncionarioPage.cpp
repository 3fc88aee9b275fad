// The voucher page: the frame lines in order, then the captions; the data in its four fields and
// the date, the amount in words over two lines when one does not hold it.
#include "ValeFuncionarioPage.h"

#include "platform/db/Format.h"
#include "platform/textprint/TextFit.h"

#include <stdexcept>

namespace entrega::vale {

namespace {

using textprint::FontAttr;
using textprint::Fonts;

const Fonts kNormal = FontAttr::Normal;
const Fonts kBig = FontAttr::Bold | FontAttr::Italic | FontAttr::Expanded;
const Fonts kSmallBold = FontAttr::Bold | FontAttr::Compressed;

// The amount in words: after its caption on row 11, and from column 3 on row 12.
constexpr int kRowExtenso = 11;
constexpr int kColumnExtenso = 22;
constexpr int kColumnContinuacao = 3;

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
  // The words continue on the box's free line below, from the frame's left, rather than run
  // over the right bar.
  const QStringList words =
      textprint::wrapWords(db::upperAscii(data.extenso),
                           {textprint::charsBefore(kColumnExtenso, kPageColumns, kSmallBold),
                            textprint::charsBefore(kColumnContinuacao, kPageColumns, kSmallBold)});
  if (words.size() > 2)
    throw std::length_error("O valor por extenso não cabe no vale: " + data.extenso.toStdString());
  for (qsizetype i = 0; i < words.size(); ++i)
    report.write(kRowExtenso + int(i), i == 0 ? kColumnExtenso : kColumnContinuacao, words[i],
                 kSmallBold);
  report.write(14, 9, db::dateToStr(data.emissao));
}

QString valueText(double value) {
  return db::formatFloat(QStringLiteral("###,##0.00"), value);
}

}  // namespace entrega::vale
