// The printed list of inconsistencies: paper, header lines and their positions, rows with the
// whole description, footer and pages, the PDF read back, and B_Imprime through the print
// dialog.
#include "InconsistenciaFixture.h"
#include "platform/db/sqlite/ConnectionState.h"
#include "platform/report/Output.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>

namespace printtest {
namespace {

// Checks the printed list of inconsistencies at two levels: generate() gives a document whose
// items are measured in millimetres, while print and the B_Imprime button write a PDF whose text
// is read back. formWithSamples prepares company and rows, creates the form and fixes the report's
// clock. Two clocks are at work: the server's, at 03/02/2026, supplies the period line, and the
// report's, at 04/02/2026, the issue date in the footer.
constexpr double kLeft = 6.35;  // margins: every position below is from the paper's corner
constexpr double kTop = 6.35;
// Rows start right under the header, at 6.35 + 38.1 = 44.45 mm.
constexpr double kHeader = 38.1;
constexpr double kDetail = 3.704;
// Leaves room for rounding, as the expected positions have three decimals at most.
constexpr double kTolerance = 0.01;

class InconsistenciaReportTest : public InconsistenciaTest {
 protected:
  void SetUp() override {
    InconsistenciaTest::SetUp();
    db::sqlite::setServerClock([] { return QDateTime(QDate(2026, 2, 3), QTime(10, 0)); });
  }
  void TearDown() override {
    db::sqlite::setServerClock({});
    InconsistenciaTest::TearDown();
  }
  // Company and rows must be in place before makeForm, which opens the query and fills the header
  // strings. The report's clock comes last because Relatorio exists only once the form does.
  ui::FormPtr<Form> formWithSamples(int company) {
    setCompany(company);
    insertSamples();
    auto form = makeForm();
    form->Relatorio->clock = [] { return QDateTime(QDate(2026, 2, 4), QTime(8, 30)); };
    return form;
  }
  static const report::TextItem& text(const report::Page& page, const QString& value) {
    const report::TextItem* item = page.findText(value);
    // Throwing ends the test with the missing text in the message, where a null pointer would
    // crash it. The reference returned belongs to the page, so the document must outlive it.
    if (!item) throw std::runtime_error("no text " + value.toStdString());
    return *item;
  }
  static QString pdfText(const QString& file) {
    // The final "-" sends the text to standard output, which runProgram returns; -layout keeps the
    // columns side by side.
    return demotest::runProgram(QStringLiteral("pdftotext"),
                                {QStringLiteral("-layout"), file, QStringLiteral("-")});
  }
};

TEST_F(InconsistenciaReportTest, HeaderLinesStandWhereDesignedAndAreFilledAtPrintTime) {
  auto form = formWithSamples(0);
  const report::Document doc = form->Relatorio->generate();
  ASSERT_EQ(doc.pageCount(), 1);
  EXPECT_NEAR(doc.sizeMm.width(), 210.079, kTolerance);
  EXPECT_NEAR(doc.sizeMm.height(), 296.863, kTolerance);
  const report::Page& page = doc.pages[0];

  const report::TextItem& title =
      text(page, QStringLiteral("Relação Inconsistências Contabilização"));
  // Measured at the right edge, 6.35 + 196.85 = 203.2 mm, the same edge where the page number ends
  // in the footer.
  EXPECT_NEAR(title.rect.right(), kLeft + 196.85, kTolerance);
  EXPECT_NEAR(title.rect.top(), kTop + 11.377, kTolerance);
  EXPECT_TRUE(title.font.bold);
  EXPECT_EQ(title.font.pointSize, 14);
  EXPECT_EQ(title.font.family, QStringLiteral("Arial"));

  // Left and top are offsets from the margins: "Data" is expected at 6.35 + 13.229 = 19.579 mm.
  // The italic flag also selects the expected size, 9 points for the italic lines and 8 for the
  // column titles.
  struct Placed {
    QString text;
    double left, top;
    bool italic;
  };
  const Placed placed[] = {
      {QStringLiteral("Empresa:"), 0.794, 20.638, true},
      {QStringLiteral("<Todas>"), 15.61, 20.638, true},
      {QStringLiteral("Período:"), 2.117, 25.4, true},
      {QStringLiteral("03/02/2026 a 03/02/2026"), 15.61, 25.4, true},
      {QStringLiteral("Empresa"), 0.794, 33.338, false},
      {QStringLiteral("Data"), 13.229, 33.338, false},
      {QStringLiteral("Chave"), 40.217, 33.338, false},
      {QStringLiteral("Espécie"), 49.477, 33.338, false},
      {QStringLiteral("Documento"), 86.519, 33.338, false},
      {QStringLiteral("Descrição"), 107.95, 33.338, false},
  };
  for (const Placed& p : placed) {
    SCOPED_TRACE(p.text.toStdString());
    const report::TextItem& item = text(page, p.text);
    EXPECT_NEAR(item.rect.left(), kLeft + p.left, kTolerance);
    EXPECT_NEAR(item.rect.top(), kTop + p.top, kTolerance);
    EXPECT_EQ(item.font.italic, p.italic);
    EXPECT_EQ(item.font.pointSize, p.italic ? 9 : 8);
  }
  // The three rules of the header, each 202.142 long.
  QList<double> rules;
  // Only lines above 44.45 mm belong to the header. They are stored in the order of the page's
  // items, so the indexed checks below also require them from top to bottom.
  for (const report::Item& item : page.items)
    if (const auto* line = std::get_if<report::LineItem>(&item))
      if (line->line.y1() < kTop + kHeader) {
        EXPECT_NEAR(line->line.length(), 202.142, kTolerance);
        rules << line->line.y1() - kTop;
      }
  ASSERT_EQ(rules.size(), 3);
  EXPECT_NEAR(rules[0], 18.256, kTolerance);
  EXPECT_NEAR(rules[1], 32.808, kTolerance);
  EXPECT_NEAR(rules[2], 37.306, kTolerance);

  // The same form generates twice: a header text kept from creation or from the first run would
  // still read "<Todas>".
  form->sEmpresaContabil = QStringLiteral("OUTRA EMPRESA");
  const report::Document again = form->Relatorio->generate();
  EXPECT_NE(again.pages[0].findText(QStringLiteral("OUTRA EMPRESA")), nullptr)
      << "the header is filled when printing starts";
}

TEST_F(InconsistenciaReportTest, RowsPrintWithTheWholeDescriptionAndTheBandGrows) {
  auto form = formWithSamples(1);
  const report::Document doc = form->Relatorio->generate();
  ASSERT_EQ(doc.pageCount(), 1);
  const report::Page& page = doc.pages[0];
  EXPECT_NE(page.findText(QStringLiteral("ORVEX INDúSTRIA METALúRGICA LTDA")), nullptr);

  QList<double> rowTops;
  // kListed is also the print order. The top of each document number is kept, as these tops mark
  // where one row ends and the next begins.
  for (const Sample& s : kListed) {
    SCOPED_TRACE(s.document);
    const report::TextItem& document = text(page, QString::fromLatin1(s.document));
    EXPECT_NEAR(document.rect.left(), kLeft + 86.519, kTolerance);
    rowTops << document.rect.top();
    const double top = document.rect.top();
    const report::TextItem& key = text(page, QString::number(s.key));
    EXPECT_NEAR(key.rect.top(), top, kTolerance);
    // Column start plus width gives the right edge: 6.35 + 30.956 + 17.463 = 54.769 mm.
    EXPECT_NEAR(key.rect.right(), kLeft + 30.956 + 17.463, kTolerance) << "keys to the right";
    EXPECT_EQ(key.align, report::Align::Right);
    EXPECT_NEAR(text(page, QString::fromLatin1(s.kind)).rect.top(), top, kTolerance);
  }
  EXPECT_NEAR(rowTops[0], kTop + kHeader, kTolerance);
  EXPECT_NEAR(rowTops[1], rowTops[0] + kDetail, kTolerance);
  // The second row holds the long description, so the third must start below 48.154 + 2 * 3.704 =
  // 55.562 mm.
  EXPECT_GT(rowTops[2], rowTops[1] + 2 * kDetail) << "the long description makes its row grow";
  // Two samples are dated 5 January and one 6 January; neither clock prints these dates.
  EXPECT_EQ(page.texts().count(QStringLiteral("05/01/2026")), 2);
  EXPECT_EQ(page.texts().count(QStringLiteral("06/01/2026")), 1);

  // The description lines of the second row, read in order, give the whole text.
  QStringList lines;
  // Each wrapped line is a text item of its own. Those of the second row are picked by the
  // description's left edge, 114.3 mm, and a top from rowTops[1] up to but not including
  // rowTops[2].
  for (const report::Item& item : page.items)
    if (const auto* t = std::get_if<report::TextItem>(&item))
      if (std::abs(t->rect.left() - (kLeft + 107.95)) < kTolerance && t->rect.top() >= rowTops[1] &&
          t->rect.top() < rowTops[2]) {
        EXPECT_LE(t->rect.width(), 85.461 + kTolerance);
        lines << t->text;
      }
  EXPECT_GT(lines.size(), 2);
  // Wrapping drops the space at a line break, so lines are joined with one and both sides are
  // simplified before comparing.
  EXPECT_EQ(lines.join(QLatin1Char(' ')).simplified(), longDescription().simplified());
}

TEST_F(InconsistenciaReportTest, EveryPageCarriesHeaderAndFooterWithItsNumber) {
  setCompany(0);
  // Eighty rows of 3.704 mm take about 296 mm, more than one page can hold beside its header and
  // less than two can. The padded numbers, DOC000 to DOC079, keep each text unique.
  for (int i = 0; i < 80; ++i)
    insertInconsistency(1, QStringLiteral("2026-01-05"), 1000 + i, QStringLiteral("REQ"),
                        QStringLiteral("DOC%1").arg(i, 3, 10, QLatin1Char('0')),
                        QStringLiteral("Inconsistência %1").arg(i));
  auto form = makeForm();
  form->Relatorio->clock = [] { return QDateTime(QDate(2026, 2, 4), QTime(8, 30)); };
  const report::Document doc = form->Relatorio->generate();
  ASSERT_EQ(doc.pageCount(), 2);
  // 296.863 is the paper's height; the subtractions leave 272.786 mm, and items from there down
  // count as footer.
  const double footerTop = 296.863 - 19.05 - 5.027;
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE(p);
    const report::Page& page = doc.pages[size_t(p)];
    EXPECT_NE(page.findText(QStringLiteral("Relação Inconsistências Contabilização")), nullptr);
    EXPECT_NE(page.findText(QStringLiteral("<Todas>")), nullptr);
    const report::TextItem& issued = text(page, QStringLiteral("Emissão:"));
    EXPECT_NEAR(issued.rect.left(), kLeft + 138.377, kTolerance);
    EXPECT_GE(issued.rect.top(), footerTop);
    EXPECT_NEAR(text(page, QStringLiteral("04/02/2026")).rect.left(), kLeft + 153.723, kTolerance);
    EXPECT_NEAR(text(page, QStringLiteral("Pag.:")).rect.left(), kLeft + 178.859, kTolerance);
    const report::TextItem* number = nullptr;  // company codes print "1" too: the footer's one
    for (const report::Item& item : page.items)
      if (const auto* t = std::get_if<report::TextItem>(&item))
        if (t->text == QString::number(p + 1) && t->rect.top() >= footerTop) number = t;
    ASSERT_NE(number, nullptr);
    EXPECT_NEAR(number->rect.right(), kLeft + 196.85, kTolerance);
    EXPECT_NE(page.findText(QStringLiteral("ORVEX")), nullptr) << "the product's caption";
  }
  // The first document stands on page one and the last on page two, and the first is not printed
  // again.
  EXPECT_NE(doc.pages[0].findText(QStringLiteral("DOC000")), nullptr);
  EXPECT_NE(doc.pages[1].findText(QStringLiteral("DOC079")), nullptr);
  EXPECT_EQ(doc.pages[1].findText(QStringLiteral("DOC000")), nullptr);
}

TEST_F(InconsistenciaReportTest, PdfReadsBackWithHeaderRowsAndFooter) {
  auto form = formWithSamples(0);
  const QString file = tempPath(QStringLiteral("inconsistencias.pdf"));
  // With the PDF device and a file name set, print writes straight to the file, so no dialog is
  // scripted here.
  form->Relatorio->device = report::Device::PdfFile;
  form->Relatorio->outputFileName = file;
  ASSERT_TRUE(form->Relatorio->print(form.get()));
  const QString pdf = pdfText(file);
  // An empty text would fail every check below, so the test stops here and names the cause.
  ASSERT_FALSE(pdf.isEmpty()) << "pdftotext could not read the file";
  // FIM-DA-DESCRICAO ends the long description, so finding it shows that the text was not cut on
  // its way into the PDF.
  for (const char* expected :
       {"Relação Inconsistências Contabilização", "Empresa:", "<Todas>",
        "Período:", "03/02/2026 a 03/02/2026", "Espécie", "Documento", "Descrição", "2026/12",
        "000123", "2026/8", "8800", "FIM-DA-DESCRICAO", "ORVEX", "Emissão:", "04/02/2026", "Pag.:"})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(expected))) << expected << "\n" << pdf.toStdString();
}

TEST_F(InconsistenciaReportTest, ImprimeAsksThePrintDialogFirst) {
  auto form = formWithSamples(0);
  QString shown;
  // The handler must be in place before the click, because the dialog runs inside it. Rejecting
  // closes the dialog without printing, and the class name it stores proves that a dialog came up.
  modals.expect([&](QDialog& dialog) {
    shown = QString::fromLatin1(dialog.metaObject()->className());
    EXPECT_NE(qobject_cast<QPrintDialog*>(&dialog), nullptr);
    dialog.reject();
  });
  ui::performClick(form->B_Imprime);
  EXPECT_FALSE(shown.isEmpty());
  EXPECT_EQ(form->Relatorio->device, report::Device::Printer);
}

TEST_F(InconsistenciaReportTest, ImprimePrintsOnThePrinterTheDialogChose) {
  auto form = formWithSamples(0);
  const QString file = tempPath(QStringLiteral("impressora.pdf"));
  int asked = 0;
  // Stands in for the dialog: it turns the printer into a PDF writer and returns true as if the
  // user had accepted. The lambda refers to locals, and the fixture's TearDown clears it.
  report::hooks().printDialog = [&](QPrinter& printer, bool allowPrintToFile) {
    ++asked;
    EXPECT_TRUE(allowPrintToFile);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return true;
  };
  ui::performClick(form->B_Imprime);
  EXPECT_EQ(asked, 1);
  // The file can exist only if the report printed on the very printer object that the hook
  // changed.
  ASSERT_TRUE(QFile::exists(file));
  const QString pdf = pdfText(file);
  EXPECT_TRUE(pdf.contains(QStringLiteral("Relação Inconsistências Contabilização")));
  EXPECT_TRUE(pdf.contains(QStringLiteral("FIM-DA-DESCRICAO")));
}

}  // namespace
}  // namespace printtest
