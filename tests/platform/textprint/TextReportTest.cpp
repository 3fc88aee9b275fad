// The text report component: its setup dialog decides what is printed when the report closes,
// the preview shows the pages and prints them from its own button, what a print records is
// recorded right before the pages go out, and a progress window shows while they do.
#include "UiTestSupport.h"

#include "platform/textprint/TextPageView.h"
#include "platform/textprint/TextPreview.h"
#include "platform/textprint/TextPrintProgress.h"
#include "platform/textprint/TextPrintSetup.h"
#include "platform/textprint/TextReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

using textprint::TextPreview;
using textprint::TextPrintSetup;
using textprint::TextReport;

// Runs a three-page report from writing to output and reads back the file it was sent to. A report
// is opened, filled with write and newPage, given a choice by setup or setChoice, and then closed;
// close is what previews or sends the pages, and it drops them afterwards. Handlers for the
// dialogs must be registered before the setup or close call that shows them.
class TextReportTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath("report.prn");
    // The selection lives outside the fixture, so TearDown clears it; otherwise a later test could
    // inherit a path in a deleted folder.
    textprint::selectFile(path);
    report.title = "Teste";
    // Ten columns are just enough for "page three", the longest text written here.
    report.setPageSize(3, 10);
    // Opening already starts the first page, so the two newPage calls below make three pages.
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

  // The marker tells a file that was not created from one that is empty. It works because the
  // folder is new for each test.
  QByteArray printed() const {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nothing>");
  }
  // A page ends with one form feed, so the count is the number of pages sent, copies included.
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
  // Closing also empties the report, so its pages cannot go out a second time.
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
    // The second model is plain text, which is why the expected bytes below hold no escape codes.
    setup.cbModelo->setCurrentIndex(1);
    setup.btnOK->click();
  });
  ASSERT_TRUE(report.setup());
  report.close();
  // Copies are collated: pages 2 and 3 go out together, then both again, not 2, 2, 3, 3.
  EXPECT_EQ(printed(), QByteArray("page two\r\n\x0Cpage three\r\n\x0C"
                                  "page two\r\n\x0Cpage three\r\n\x0C"));
}

TEST_F(TextReportTest, ACancelledSetupPrintsNothing) {
  modals.expect("TextPrintSetup",
                [](QDialog& d) { static_cast<TextPrintSetup&>(d).btnCancelar->click(); });
  EXPECT_FALSE(report.setup());
  // After a cancel, close still has to discard the pages although it sends nothing.
  report.close();
  EXPECT_EQ(printed(), "<nothing>");
  EXPECT_EQ(report.pageCount(), 0);
}

TEST_F(TextReportTest, ThePreviewShowsEachPageAndPrintsFromItsButton) {
  // The values are the printer family, first page, last page, copies and preview. A last page of 0
  // means through the end, so 1 and 0 select the three pages.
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
    // Checked inside the handler, while the preview is still open: moving between pages must not
    // send anything.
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
  // Reopening gives one blank page, with nothing left of the three written in SetUp.
  EXPECT_EQ(report.pageCount(), 1);
  EXPECT_TRUE(report.pages()[0].isEmpty());
}

// The hook runs once each time the pages really go out, before they do; never for a cancelled
// setup or a preview closed without printing.
TEST_F(TextReportTest, WhatAPrintRecordsIsRecordedRightBeforeThePagesGoOut) {
  QStringList seen;
  // The hook stores what the file holds at the moment it runs, so the order of recording and
  // sending can be checked afterwards.
  report.beforeSend = [&] { seen << QString::fromLatin1(printed()); };
  modals.expect("TextPrintSetup",
                [](QDialog& d) { static_cast<TextPrintSetup&>(d).btnCancelar->click(); });
  report.setup();
  report.close();
  EXPECT_TRUE(seen.isEmpty());

  report.open();
  report.setChoice({textprint::PrinterFamily::EpsonEscP, 1, 0, 1, true});
  modals.expect("TextPreview", [](QDialog& d) { static_cast<TextPreview&>(d).btnFechar->click(); });
  report.close();
  EXPECT_TRUE(seen.isEmpty());

  // The two rounds before this one sent nothing, so the file still does not exist when the hook
  // first runs.
  report.open();
  report.write(1, 1, "again");
  report.setChoice({textprint::PrinterFamily::EpsonEscP, 1, 0, 1, true});
  modals.expect("TextPreview", [&](QDialog& d) {
    // Showing the preview must not trigger the hook; it waits for the print button.
    EXPECT_TRUE(seen.isEmpty());
    static_cast<TextPreview&>(d).btnImprimir->click();
  });
  report.close();
  EXPECT_EQ(seen, QStringList{"<nothing>"});  // before the bytes reached the file
  EXPECT_TRUE(printed().contains("again"));

  report.open();
  // A default choice prints without a preview, so no handler is registered and the hook runs for
  // the second time.
  report.setChoice({});
  report.close();
  EXPECT_EQ(seen.size(), 2);
}

TEST_F(TextReportTest, WhenRecordingFailsNothingIsSent) {
  report.beforeSend = [] { throw std::runtime_error("no room on the server"); };
  report.setChoice({});
  // The hook's exception passes through close to the caller. The pages are dropped all the same,
  // so a retry has to write them again.
  EXPECT_THROW(report.close(), std::runtime_error);
  EXPECT_EQ(printed(), "<nothing>");
  EXPECT_EQ(report.pageCount(), 0);
}

// While the job goes to the spooler the progress window is on screen with every page counted
// (two copies of three pages); it is gone once the job has been handed over.
TEST_F(TextReportTest, AProgressWindowShowsWhileThePagesGoOut) {
  // The window is up only during the send, so the spooler itself looks for it from inside
  // submitRaw and keeps what it saw for the checks after close.
  struct WatchingSpooler : textprint::Spooler {
    bool shown = false;
    QString title, status;
    int value = -1, maximum = -1;
    void submitRaw(const QString&, const QString&, const QByteArray&) override {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* progress = qobject_cast<textprint::TextPrintProgress*>(w);
        if (!progress || !progress->isVisible()) continue;
        shown = true;
        title = progress->lblTitulo->text();
        status = progress->lblStatus->text();
        value = progress->pbPaginas->value();
        maximum = progress->pbPaginas->maximum();
      }
    }
  } spooler;
  QTemporaryDir site;
  // An empty configuration of its own keeps a text device in the machine's settings from taking
  // the pages past the spooler.
  qputenv("ENTREGA_CONFIG", site.filePath("entrega.conf").toUtf8());
  textprint::Spooler* previous = textprint::setSpooler(&spooler);
  // Replaces the file selected in SetUp, which would otherwise receive the pages.
  textprint::selectPrinter("MATRICIAL");
  report.setChoice({textprint::PrinterFamily::EpsonEscP, 1, 0, 2, false});
  report.close();
  // The local spooler must be unhooked before the test ends and destroys it.
  textprint::setSpooler(previous);
  qunsetenv("ENTREGA_CONFIG");
  EXPECT_TRUE(spooler.shown);
  EXPECT_EQ(spooler.title, "Teste");
  EXPECT_EQ(spooler.status, "Enviando: Impressora MATRICIAL");
  // Three pages in two copies count as 6, and the bar is already full when the job is handed over.
  EXPECT_EQ(spooler.value, 6);
  EXPECT_EQ(spooler.maximum, 6);
  // Either outcome passes: the window may be destroyed or merely hidden.
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<textprint::TextPrintProgress*>(w) && w->isVisible());
}

TEST(TextPrintProgressTest, CountsThePagesThenTellsWhereTheyGo) {
  auto progress = ui::createForm<textprint::TextPrintProgress>();
  progress->start("Vale", {textprint::Destination::Kind::Path, "/tmp/vale.prn"});
  EXPECT_TRUE(progress->isVisible());
  EXPECT_EQ(progress->lblTitulo->text(), "Vale");
  progress->pageReady(2, 3);
  EXPECT_EQ(progress->lblStatus->text(), QString::fromUtf8("Página 2 de 3"));
  EXPECT_EQ(progress->pbPaginas->value(), 2);
  progress->sending();
  EXPECT_EQ(progress->lblStatus->text(), "Enviando: Arquivo /tmp/vale.prn");
  // Page 3 was not reported, yet sending fills the bar from 2 to 3.
  EXPECT_EQ(progress->pbPaginas->value(), 3);
}

// A file's long path is shown whole: the window widens to the text instead of cutting it.
TEST(TextPrintProgressTest, ALongDestinationIsShownWhole) {
  auto progress = ui::createForm<textprint::TextPrintProgress>();
  const QString path =
      "/home/almoxarifado/documentos/impressoes/vales/" + QString(60, 'x') + ".prn";
  progress->start("Vale", {textprint::Destination::Kind::Path, path});
  progress->sending();
  EXPECT_TRUE(progress->lblStatus->text().endsWith(".prn"));
  // The text check alone would pass on a clipped label, so the label must also be at least as wide
  // as its text asks for.
  EXPECT_GE(progress->lblStatus->width(), progress->lblStatus->sizeHint().width());
}

}  // namespace
