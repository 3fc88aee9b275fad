// Output devices: PDF files read back with poppler's tools, the printer through the print-dialog
// hook, and the device dispatch of a report.
#include "CaseNames.h"
#include "TestReports.h"
#include "platform/report/Output.h"
#include "platform/report/PreviewDialog.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

namespace report {
namespace {

using namespace report::testing;
using L = ListReport;

// Returns the program's standard output, or an empty string if it does not start, takes longer
// than 30 seconds or ends with an error code. The caller then fails on the missing text, without
// learning the reason.
QString run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return QString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of a PDF, pages separated by form feeds.
QString pdfText(const QString& file) {
  // "-layout" keeps the arrangement of the page, so a row's texts stay on one line, and "-" sends
  // the text to standard output.
  return run("pdftotext", {"-layout", file, "-"});
}
QStringList pdfPages(const QString& file) {
  QStringList pages = pdfText(file).split(QChar('\f'));
  // pdftotext ends each page with a form feed, so splitting leaves an empty piece at the end that
  // is not a page. After a failed run that piece is all there is, and the list comes out empty.
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}
QString pdfInfo(const QString& file) {
  return run("pdfinfo", {file});
}

// Restores the process-wide hooks after each test.
class OutputTest : public ::testing::Test {
 protected:
  // The hooks set by the tests capture local variables by reference. Left in place, they would
  // refer to variables that no longer exist when the next test prints.
  void TearDown() override { hooks() = Hooks(); }
  QTemporaryDir dir;
  QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

// Adds the text "Página n de m" to the footer. It depends on the total page count, so the tests
// can tell from any page how many pages the report had.
void addFooterPages(Report& report) {
  auto& pages = report.pageFooter().add<SystemVariable>("pg", SystemVariable::Kind::PageNOfM);
  pages.rightEdge = 190;
  pages.top = 4;
}

TEST_F(OutputTest, PdfCarriesHeadersRowsAndFootersOfEveryPage) {
  auto data = items(L::kRowsPerPage + 3);
  L list(data.get());
  addFooterPages(list.report);
  const QString file = path("lista.pdf");
  ASSERT_TRUE(list.report.writePdf(file));

  const QStringList pages = pdfPages(file);
  ASSERT_EQ(pages.size(), 2);
  for (int p = 0; p < 2; ++p) {
    EXPECT_TRUE(pages[p].contains("Cabeçalho")) << p;
    EXPECT_TRUE(pages[p].contains("Colunas")) << p;
    EXPECT_TRUE(pages[p].contains("Rodapé")) << p;
    EXPECT_TRUE(pages[p].contains(QString("Página %1 de 2").arg(p + 1))) << p;
  }
  // "Item 1" is also the beginning of "Item 10", so the character after it has to be checked as
  // well.
  EXPECT_TRUE(pages[0].contains("Item 1\n") || pages[0].contains("Item 1 "));
  EXPECT_TRUE(pages[0].contains(QString("Item %1").arg(L::kRowsPerPage)));
  EXPECT_FALSE(pages[0].contains(QString("Item %1").arg(L::kRowsPerPage + 1)));
  EXPECT_TRUE(pages[1].contains(QString("Item %1").arg(L::kRowsPerPage + 3)));
  EXPECT_TRUE(pages[1].contains("Total"));

  const QString info = pdfInfo(file);
  // pdfinfo adds the name of the paper to the page size when it recognises the format.
  EXPECT_TRUE(info.contains("A4")) << info.toStdString();
  EXPECT_TRUE(info.contains("Title:") && info.contains("Lista")) << info.toStdString();
}

TEST_F(OutputTest, PdfRowsKeepTheirOrderOnThePage) {
  auto data = items(5);
  L list(data.get());
  const QString file = path("ordem.pdf");
  ASSERT_TRUE(list.report.writePdf(file));
  const QString text = pdfText(file);
  // Starting at -1 makes a missing text fail too, as indexOf returns -1 for it and that is not
  // greater. With five rows no item name is the beginning of another.
  int last = -1;
  for (const char* line :
       {"Cabeçalho", "Colunas", "Item 1", "Item 3", "Item 5", "Total", "Rodapé"}) {
    const int at = int(text.indexOf(QString::fromUtf8(line)));
    EXPECT_GT(at, last) << line;
    last = at;
  }
}

TEST_F(OutputTest, LandscapePdfHasTheTurnedPaper) {
  L list(nullptr);
  list.report.page.orientation = QPageLayout::Landscape;
  const QString file = path("paisagem.pdf");
  ASSERT_TRUE(list.report.writePdf(file));
  const QString info = pdfInfo(file);
  // The A4 sides of 297 and 210 mm in points, at 72 points to 25.4 mm. Either the exact or the
  // rounded form is accepted.
  EXPECT_TRUE(info.contains("841.89 x 595.28") || info.contains("842 x 595")) << info.toStdString();
}

TEST_F(OutputTest, NothingIsWrittenWithoutPages) {
  auto data = items(0);
  L list(data.get());
  list.report.printIfEmpty = false;
  const QString file = path("vazio.pdf");
  // Without pages the call reports failure before a file is created, so no empty PDF is left
  // behind.
  EXPECT_FALSE(list.report.writePdf(file));
  EXPECT_FALSE(QFile::exists(file));
}

TEST_F(OutputTest, PrinterDeviceAsksThePrintDialogFirst) {
  auto data = items(L::kRowsPerPage + 1);
  L list(data.get());
  addFooterPages(list.report);
  list.report.device = Device::Printer;
  list.report.allowPrintToFile = false;
  const QString file = path("impressora.pdf");
  int asked = 0;
  // Stands in for the print dialog. Returning true accepts it, and the output file name set here
  // turns the print job into a PDF that can be read back.
  hooks().printDialog = [&](QPrinter& printer, bool allowPrintToFile) {
    ++asked;
    EXPECT_FALSE(allowPrintToFile);
    // Positions count from the edge of the paper, so the printer must not add margins of its own
    // to those of the report.
    EXPECT_TRUE(printer.fullPage());
    // Page sizes may be held in whole points, so the 210 mm width can be off by a fraction.
    EXPECT_NEAR(printer.pageLayout().fullRect(QPageLayout::Millimeter).width(), 210, 0.5);
    printer.setOutputFileName(file);
    return true;
  };
  ASSERT_TRUE(list.report.print());
  EXPECT_EQ(asked, 1);
  const QStringList pages = pdfPages(file);
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(pages[1].contains("Página 2 de 2"));
}

TEST_F(OutputTest, CancelledPrintDialogPrintsNothing) {
  auto data = items(2);
  L list(data.get());
  const QString file = path("cancelado.pdf");
  hooks().printDialog = [&](QPrinter& printer, bool) {
    // The file name is set even though the dialog is then refused. Had anything been printed, the
    // file would exist.
    printer.setOutputFileName(file);
    return false;
  };
  EXPECT_FALSE(list.report.printToPrinter());
  EXPECT_FALSE(QFile::exists(file));
}

TEST_F(OutputTest, PageRangeChosenInTheDialogIsHonoured) {
  auto data = items(2 * L::kRowsPerPage + 1);
  L list(data.get());
  addFooterPages(list.report);
  const QString file = path("faixa.pdf");
  hooks().printDialog = [&](QPrinter& printer, bool) {
    printer.setOutputFileName(file);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    return true;
  };
  ASSERT_TRUE(list.report.printToPrinter());
  const QStringList pages = pdfPages(file);
  ASSERT_EQ(pages.size(), 1);
  // The footer still counts all three pages: the range selects pages from the finished document
  // and does not lay them out anew.
  EXPECT_TRUE(pages[0].contains("Página 2 de 3"));
}

TEST_F(OutputTest, PrintDialogCanBeSwitchedOff) {
  L list(nullptr);
  list.report.showPrintDialog = false;
  int asked = 0;
  hooks().printDialog = [&](QPrinter&, bool) {
    ++asked;
    // Refuses if it is asked after all, so that nothing would be printed by mistake.
    return false;
  };
  list.report.printToPrinter();  // the outcome depends on the machine's printers
  EXPECT_EQ(asked, 0);
}

TEST_F(OutputTest, DefaultPrintDialogRunsThroughTheModalHook) {
  L list(nullptr);
  QStringList shown;
  // No printDialog hook is set here, so the standard dialog is built and passed to this hook
  // instead of being shown. Rejecting it must count as cancelling.
  hooks().modal = [&](QDialog& dialog) {
    shown << dialog.metaObject()->className();
    dialog.reject();
  };
  EXPECT_FALSE(list.report.printToPrinter());
  EXPECT_EQ(shown, QStringList{"QPrintDialog"});
}

// A device with the effects print() should have on it. In each case exactly one of the three
// happens.
struct DeviceCase {
  const char* name;
  Device device;
  bool previewShown;
  bool printDialogAsked;
  bool fileWritten;
};

void PrintTo(const DeviceCase& c, std::ostream* os) {
  *os << c.name;
}

// Takes the temporary directory and the resetting of the hooks from OutputTest. WithParamInterface
// adds just the parameter, whereas TestWithParam would bring in a second ::testing::Test base.
class Devices : public OutputTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(Devices, PrintGoesToTheReportsDevice) {
  const DeviceCase& c = GetParam();
  auto data = items(3);
  L list(data.get());
  list.report.device = c.device;
  // Set for all devices, so that an existing file shows which of them really writes to it.
  list.report.outputFileName = path("arquivo.pdf");
  bool previewShown = false, printDialogAsked = false;
  hooks().modal = [&](QDialog& dialog) {
    // This hook receives any modal dialog, so the cast makes sure that it was the preview and not
    // another one.
    previewShown = qobject_cast<PreviewDialog*>(&dialog) != nullptr;
    dialog.reject();
  };
  hooks().printDialog = [&](QPrinter&, bool) {
    printDialogAsked = true;
    // Cancels, so the test does not reach a real printer.
    return false;
  };
  list.report.print();
  EXPECT_EQ(previewShown, c.previewShown);
  EXPECT_EQ(printDialogAsked, c.printDialogAsked);
  EXPECT_EQ(QFile::exists(list.report.outputFileName), c.fileWritten);
}

INSTANTIATE_TEST_SUITE_P(
    Output, Devices,
    ::testing::Values(DeviceCase{"Screen", Device::Screen, true, false, false},
                      DeviceCase{"Printer", Device::Printer, false, true, false},
                      DeviceCase{"PdfFile", Device::PdfFile, false, false, true}),
    casenames::ByName());

TEST(Render, ItemsLandWhereTheirMillimetresSay) {
  Document doc;
  doc.sizeMm = QSizeF(100, 50);
  Page page;
  // A pen of 6 points is 6 * 25.4 / 72 = 2.1 mm thick and covers about 18.9 to 21.1 mm. The probes
  // at 17.5 and 22.5 lie just outside; a width taken as pixels or millimetres would miss at one of
  // the scales or reach them.
  page.items.push_back(LineItem{QLineF(0, 20, 100, 20), 6.0, Qt::black});  // 2.1 mm thick
  page.items.push_back(RectItem{QRectF(60, 30, 10, 10), 0, Qt::black, Qt::red});
  doc.pages.push_back(page);
  // The scale is in pixels per millimetre. Two values show that line thickness grows along with
  // the positions.
  for (double scale : {2.0, 4.0}) {
    const QImage image = renderPage(doc, 0, scale);
    EXPECT_EQ(image.size(), QSize(int(100 * scale), int(50 * scale)));
    auto at = [&](double xMm, double yMm) {
      return image.pixelColor(int(xMm * scale), int(yMm * scale));
    };
    EXPECT_EQ(at(50, 20), QColor(Qt::black)) << scale;
    EXPECT_EQ(at(50, 17.5), QColor(Qt::white)) << scale;
    EXPECT_EQ(at(50, 22.5), QColor(Qt::white)) << scale;
    // The middle of the rectangle, which covers 60 to 70 across and 30 to 40 down. The next probe
    // lies 5 mm to its left.
    EXPECT_EQ(at(65, 35), QColor(Qt::red)) << scale;
    EXPECT_EQ(at(55, 35), QColor(Qt::white)) << scale;
  }
}

TEST(Render, TextIsDrawnInsideItsFrame) {
  Document doc;
  doc.sizeMm = QSizeF(100, 50);
  Page page;
  TextItem text;
  text.rect = QRectF(10, 10, 40, 5);
  text.text = "MMMMMM";
  text.font = Font("Arial", 12, Font::Bold);
  page.items.push_back(text);
  doc.pages.push_back(page);
  const QImage image = renderPage(doc, 0, 4);
  // At 4 pixels per millimetre the frame covers 160 by 20 pixels from (40, 40). The box counted as
  // inside is 28 high, which allows 8 pixels, or 2 mm, below the frame.
  int inside = 0, outside = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128)
        (QRectF(40, 40, 160, 28).contains(x, y) ? inside : outside)++;
  // Dark pixels must be there at all, since a blank image would also have none outside.
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace report
