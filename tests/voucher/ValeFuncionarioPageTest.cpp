// The voucher page, character by character and byte by byte: the frame, the captions, the four
// fields and the date, an amount in words too long for its line, and the ESC/P stream of whole
// pages against their reviewed files.
#include "QtPrinters.h"
#include "voucher/ValeFuncionarioPage.h"

#include "platform/db/Format.h"
#include "platform/words/Extenso.h"

#include <gtest/gtest.h>

#include <QFile>
#include <stdexcept>

namespace {

using entrega::vale::VoucherData;
using textprint::FontAttr;

// Set ENTREGA_WRITE_EXPECTED=1 to write the expected files again (then review them).
QByteArray expectedFile(const QString& name, const QByteArray& actual) {
  const QString path = QStringLiteral(VOUCHER_TEST_DATA "/") + name;
  QFile file(path);
  if (qEnvironmentVariableIsSet("ENTREGA_WRITE_EXPECTED")) {
    if (file.open(QIODevice::WriteOnly)) file.write(actual);
    return actual;
  }
  return file.open(QIODevice::ReadOnly) ? file.readAll()
                                        : QByteArray("<missing " + path.toUtf8() + ">");
}

QString words(double value) {
  words::TExtenso extenso;
  extenso.Currency = {"real", "reais", "centavo", "centavos"};
  return extenso.GetExtenso(value);
}

textprint::TextReport voucherPage(const VoucherData& data) {
  textprint::TextReport report;
  report.setPageSize(entrega::vale::kPageRows, entrega::vale::kPageColumns);
  report.open();
  int linha = -1;
  entrega::vale::writeFrame(report, linha);
  EXPECT_EQ(linha, 20);
  entrega::vale::writeData(report, data);
  return report;
}

VoucherData joao(double valor) {
  return {valor,
          1,
          QString::fromUtf8("JOÃO DA SILVA"),
          QString::fromUtf8("400 - SEGURANÇA DO TRABALHO"),
          words(valor),
          QDate(2026, 1, 12)};
}

TEST(ValeFuncionarioPageTest, TheGridCharacterByCharacter) {
  const auto report = voucherPage(joao(1234.5));
  const QString dbl = "+" + QString(63, '=') + "+";
  const QString sgl = "+" + QString(63, '-') + "+";
  const QString side = "|" + QString(63, ' ') + "|";
  const QStringList expected = {
      dbl,
      "|                            +-------------------------------+  |",
      "|<<  VALE  >>                   Valor: 1.234,50                 |",
      "|                            +-------------------------------+  |",
      dbl,
      side,
      QString::fromUtf8("| Funcionário: 1 - JOÃO DA SILVA                                |"),
      QString::fromUtf8("| Objeto de Custo: 400 - SEGURANÇA DO TRABALHO                  |"),
      sgl,
      side,
      "| Valor por Extenso: MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQU",
      side,
      sgl,
      "| Data: 12/01/2026                                              |",
      side,
      side,
      "|                             _________________________________ |",
      QString::fromUtf8("|                                 Assinatura do Funcionário     |"),
      side,
      dbl,
      "",
      "",
  };
  EXPECT_EQ(report.pages()[0].lines(), expected);
}

TEST(ValeFuncionarioPageTest, FontsOfTheCaptionsAndFields) {
  const auto report = voucherPage(joao(1234.5));
  const auto& page = report.pages()[0];
  // The font of the piece on paper that holds the start of column `column`.
  auto fontAt = [&](int row, int column) {
    const int x = textprint::columnX(column);
    for (const textprint::Segment& s : page.segments(row))
      if (s.x <= x && x < s.x + s.width()) return s.font;
    return textprint::Fonts(0x80);  // nothing there
  };
  EXPECT_EQ(fontAt(3, 2), textprint::Fonts(FontAttr::Normal));
  EXPECT_EQ(fontAt(3, 30), textprint::Fonts());
  EXPECT_EQ(fontAt(3, 40), FontAttr::Bold | FontAttr::Italic | FontAttr::Expanded);
  EXPECT_EQ(fontAt(7, 16), FontAttr::Bold | FontAttr::Compressed);
  EXPECT_EQ(fontAt(8, 20), FontAttr::Bold | FontAttr::Compressed);
  EXPECT_EQ(fontAt(11, 22), FontAttr::Bold | FontAttr::Compressed);
  EXPECT_EQ(fontAt(14, 3), textprint::Fonts());
  EXPECT_EQ(fontAt(14, 9), textprint::Fonts());
  // On paper the condensed words are all there, and end before the bar of column 65.
  const auto row11 = page.segments(11);
  ASSERT_EQ(row11.size(), 3);
  EXPECT_EQ(row11[1].text, "MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA CENTAVOS");
  EXPECT_LT(row11[1].x + row11[1].width(), row11[2].x);
  EXPECT_TRUE(row11[2].text.endsWith(" |"));
  EXPECT_EQ(row11[2].x + row11[2].width(), 65 * 12);
}

TEST(ValeFuncionarioPageTest, TheWholePageInEscPAsReviewed) {
  const auto report = voucherPage(joao(1234.5));
  const QByteArray bytes = report.bytes({});
  EXPECT_EQ(bytes, expectedFile("vale-1234,50.escp", bytes));
}

TEST(ValeFuncionarioPageTest, WithoutADataRowTheEmployeeIsZeroAndTheCostObjectEmpty) {
  const auto report = voucherPage({10, 0, {}, {}, words(10), QDate(2026, 1, 12)});
  const QStringList lines = report.pages()[0].lines();
  EXPECT_EQ(lines[6],
            QString::fromUtf8("| Funcionário: 0 -                                              |"));
  EXPECT_EQ(lines[7],
            QString::fromUtf8("| Objeto de Custo:                                              |"));
  EXPECT_TRUE(lines[2].contains("Valor: 10,00"));
}

// Upper case touches a to z only: the accented letter stays lower case, and the printer gets it
// as its plain letter.
TEST(ValeFuncionarioPageTest, AccentedLettersOfTheWordsStayLowerCase) {
  const auto report = voucherPage(joao(3));
  EXPECT_TRUE(report.pages()[0].lines()[10].contains(QString::fromUtf8("TRêS REAIS")));
  EXPECT_TRUE(report.bytes({}).contains("TReS REAIS"));
}

// From 2.444,44 on the words run past the frame's right bar on their line: they go on over the
// free line below, from the frame's left, with no character lost and the bar whole.
TEST(ValeFuncionarioPageTest, LongWordsContinueOnTheLineBelowInsideTheFrame) {
  const VoucherData data = joao(2444.44);
  const QString words = db::upperAscii(data.extenso);
  ASSERT_GT(words.size(), 73);  // more than the 73 condensed characters left on row 11
  const auto report = voucherPage(data);
  const auto& page = report.pages()[0];
  QString onPaper;
  for (int row : {11, 12}) {
    const auto segments = page.segments(row);
    ASSERT_FALSE(segments.isEmpty());
    // The bar of column 65 ends the row, untouched.
    EXPECT_EQ(segments.last().text.back(), QLatin1Char('|')) << row;
    EXPECT_EQ(segments.last().x + segments.last().width(), 65 * 12) << row;
    for (const textprint::Segment& s : segments)
      if (s.font == (FontAttr::Bold | FontAttr::Compressed)) {
        EXPECT_LT(s.x + s.width(), 64 * 12) << row;
        onPaper += (onPaper.isEmpty() ? "" : " ") + s.text;
      }
  }
  EXPECT_EQ(onPaper, words);
  EXPECT_EQ(page.segments(11)[1].x, textprint::columnX(22));
  EXPECT_EQ(page.segments(12)[1].x, textprint::columnX(3));
  const QByteArray bytes = report.bytes({});
  EXPECT_EQ(bytes, expectedFile("vale-2444,44.escp", bytes));
}

// The largest amounts still fit their two lines; an amount whose words would not is refused
// rather than printed cut.
TEST(ValeFuncionarioPageTest, AmountsWhoseWordsCannotFitAreRefused) {
  for (double valor : {777777.77, 9777777.77}) {
    const auto report = voucherPage(joao(valor));
    QString onPaper;
    for (int row : {11, 12})
      for (const textprint::Segment& s : report.pages()[0].segments(row))
        if (s.font == (FontAttr::Bold | FontAttr::Compressed))
          onPaper += (onPaper.isEmpty() ? "" : " ") + s.text;
    EXPECT_EQ(onPaper, db::upperAscii(joao(valor).extenso)) << valor;
  }
  textprint::TextReport report;
  report.setPageSize(entrega::vale::kPageRows, entrega::vale::kPageColumns);
  report.open();
  EXPECT_THROW(entrega::vale::writeData(report, joao(777777777777777.77)), std::length_error);
}

}  // namespace
