// The text report component: its setup dialog decides what is printed when the report closes,
// the preview shows the pages and prints them from its own button.
#include "UiTestSupport.h"

#include "platform/textprint/TextPageView.h"
#include "platform/textprint/TextPreview.h"
#include "platform/textprint/TextPrintSetup.h"
#include "platform/textprint/TextReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

using textprint::TextPreview;
using textprint::TextPrintSetup;
using textprint::TextReport;

class TextReportTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath("report.prn");
    textprint::selectFile(path);
    report.title = "Teste";
    report.setPageSize(3, 10);
    report.open();
    report.write(1, 1, "page one");
    report.newPage();
    report.write(1, 1, "page two");
    report.newPage();
    report.write(1, 1, "page three");
  }
  void TearDown() override {
    textprint::clearSelection();
    UiTest::TearDown();
  }

  QByteArray printed() const {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nothing>");
  }
  static int formFeeds(const QByteArray& data) { return int(data.count('\x0C')); }

  QTemporaryDir dir;
  QString path;
  TextReport report;
};

TEST_F(TextReportTest, TheSetupDialogShowsWhereThePagesGoAndHowMany) {
  modals.expect("TextPrintSetup", [&](QDialog& d) {
    auto& setup = static_cast<TextPrintSetup&>(d);
    EXPECT_EQ(setup.lblDestino->text(), "Arquivo " + path);
    EXPECT_EQ(setup.rbTodas->text(), "&Todas (3)");
    EXPECT_TRUE(setup.rbTodas->isChecked());
    EXPECT_FALSE(setup.sePaginaInicial->isEnabled());
    EXPECT_EQ(setup.seCopias->value(), 1);
    EXPECT_FALSE(setup.cbVisualizar->isChecked());
    EXPECT_EQ(setup.cbModelo->currentIndex(), 0);
    setup.btnOK->click();
  });
  ASSERT_TRUE(report.setup());
  report.close();
  EXPECT_EQ(formFeeds(printed()), 3);
  EXPECT_TRUE(printed().startsWith("\x1B@"));
  EXPECT_FALSE(report.isOpen());
  EXPECT_EQ(report.pageCount(), 0);
}

TEST_F(TextReportTest, PagesCopiesAndModelComeFromTheSetupDialog) {
  modals.expect("TextPrintSetup", [&](QDialog& d) {
    auto& setup = static_cast<TextPrintSetup&>(d);
    setup.rbIntervalo->click();
    EXPECT_TRUE(setup.sePaginaInicial->isEnabled());
    setup.sePaginaInicial->setValue(2);
    setup.sePaginaFinal->setValue(3);
    setup.seCopias->setValue(2);
    setup.cbModelo->setCurrentIndex(1);
    setup.btnOK->click();
  });
  ASSERT_TRUE(report.setup());
  report.close();
  EXPECT_EQ(printed(), QByteArray("page two\r\n\x0Cpage three\r\n\x0C"
                                  "page two\r\n\x0Cpage three\r\n\x0C"));
}

TEST_F(TextReportTest, ACancelledSetupPrintsNothing) {
  modals.expect("TextPrintSetup",
                [](QDialog& d) { static_cast<TextPrintSetup&>(d).btnCancelar->click(); });
  EXPECT_FALSE(report.setup());
  report.close();
  EXPECT_EQ(printed(), "<nothing>");
  EXPECT_EQ(report.pageCount(), 0);
}

TEST_F(TextReportTest, ThePreviewShowsEachPageAndPrintsFromItsButton) {
  report.setChoice({textprint::PrinterFamily::EpsonEscP, 1, 0, 1, true});
  modals.expect("TextPreview", [&](QDialog& d) {
    auto& preview = static_cast<TextPreview&>(d);
    EXPECT_EQ(preview.windowTitle(), "Visualização - Teste");
    EXPECT_EQ(preview.lblPagina->text(), "Página 1 de 3");
    EXPECT_FALSE(preview.btnAnterior->isEnabled());
    preview.btnUltima->click();
    EXPECT_EQ(preview.lblPagina->text(), "Página 3 de 3");
    EXPECT_FALSE(preview.btnProxima->isEnabled());
    preview.btnAnterior->click();
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_EQ(printed(), "<nothing>");
    preview.btnImprimir->click();
  });
  report.close();
  EXPECT_EQ(formFeeds(printed()), 3);
}

TEST_F(TextReportTest, APreviewClosedWithoutPrintingPrintsNothing) {
  report.setChoice({textprint::PrinterFamily::EpsonEscP, 1, 0, 1, true});
  modals.expect("TextPreview", [](QDialog& d) { static_cast<TextPreview&>(d).btnFechar->click(); });
  report.close();
  EXPECT_EQ(printed(), "<nothing>");
}

TEST_F(TextReportTest, WritingNeedsAnOpenReport) {
  report.close();  // no setup: nothing printed
  EXPECT_EQ(printed(), "<nothing>");
  EXPECT_THROW(report.write(1, 1, "x"), std::logic_error);
  EXPECT_THROW(report.newPage(), std::logic_error);
  report.open();
  EXPECT_EQ(report.pageCount(), 1);
  EXPECT_TRUE(report.pages()[0].isEmpty());
}

}  // namespace
