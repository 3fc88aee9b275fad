// The print dialog service: a printer set up from the answer, the real dialog through the modal
// runner, and the scripted double's failures.
#include "UiTestSupport.h"

#include "platform/ui/PrintDialogs.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

// Checks how ui::setUpPrinter turns an answer of the print dialog service into QPrinter settings,
// and how the service behaves with the real dialog and with the scripted double. Answers queued in
// printers are taken in order, one per dialog, and requests() keeps what was asked. A cancelled
// answer makes setUpPrinter return false. The last test has its own double, whose failures go to a
// list.
class PrintDialogsTest : public uitest::UiTest {};

TEST_F(PrintDialogsTest, AFileAnswerMakesThePrinterWriteAPdfOfTheChosenRange) {
  ui::PrintTarget answer = ui::PrintTarget::toFile(QStringLiteral("/tmp/declaracao.pdf"));
  // A range of 2 to 3 has to switch the printer to PageRange as well, since a QPrinter starts with
  // AllPages.
  answer.fromPage = 2;
  answer.toPage = 3;
  printers.expect(answer);
  QPrinter printer;
  // The request passed below is empty, so its title can only come from this name.
  printer.setDocName(QStringLiteral("Declaração"));
  ASSERT_TRUE(ui::setUpPrinter(printer, {}));
  EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
  EXPECT_EQ(printer.outputFileName(), QStringLiteral("/tmp/declaracao.pdf"));
  EXPECT_EQ(printer.printRange(), QPrinter::PageRange);
  EXPECT_EQ(printer.fromPage(), 2);
  EXPECT_EQ(printer.toPage(), 3);
  ASSERT_EQ(printers.requests().size(), 1);
  EXPECT_EQ(printers.requests()[0].title, QStringLiteral("Declaração"))
      << "the document's name titles the request";
  EXPECT_TRUE(printers.requests()[0].allowPrintToFile);
}

TEST_F(PrintDialogsTest, APrinterAnswerAfterAFileGoesBackToThePrinterAndEveryPage) {
  printers.expectFile(QStringLiteral("/tmp/a.pdf"));
  printers.expectPrinter(QString());
  QPrinter printer;
  ASSERT_TRUE(ui::setUpPrinter(printer, {}));
  // The same printer is set up twice: the second answer has to clear the file name left by the
  // first.
  ASSERT_TRUE(ui::setUpPrinter(printer, {}));
  EXPECT_TRUE(printer.outputFileName().isEmpty()) << "no file takes the pages";
  EXPECT_EQ(printer.printRange(), QPrinter::AllPages);
}

TEST_F(PrintDialogsTest, CancelLeavesNothingToPrint) {
  printers.expectCancel();
  QPrinter printer;
  EXPECT_FALSE(ui::setUpPrinter(printer, {}));
}

TEST_F(PrintDialogsTest, TheRealDialogRunsThroughTheModalRunner) {
  // Puts the real service in place for this scope; its dialog still goes to the scripted modal
  // runner, where the driver rejects it.
  ui::ScopedPrintDialogService real(nullptr);
  QString title;
  modals.expect([&](QDialog& dialog) {
    EXPECT_NE(qobject_cast<QPrintDialog*>(&dialog), nullptr);
    EXPECT_TRUE(
        qobject_cast<QPrintDialog*>(&dialog)->testOption(QAbstractPrintDialog::PrintToFile));
    title = dialog.windowTitle();
    dialog.reject();
  });
  ui::PrintRequest request;
  request.title = QStringLiteral("Vale");
  EXPECT_TRUE(ui::printDialogs().choose(request).cancelled());
  // The window keeps its own title; the request's "Vale" does not replace it.
  EXPECT_EQ(title, QStringLiteral("Imprimir"));
}

TEST(ScriptedPrintDialogsTest, UnexpectedDialogsAndUnusedAnswersAreFailures) {
  ui::ScriptedPrintDialogs printers;
  QStringList reported;
  printers.onFailure = [&](const QString& text) { reported << text; };
  ui::PrintRequest request;
  request.title = QStringLiteral("Check List");
  // Asked before any answer is queued, so it is reported and cancelled; after expectPrinter it
  // would use up that answer.
  EXPECT_TRUE(printers.choose(request).cancelled());
  printers.expectPrinter(QStringLiteral("Balcao"));
  printers.verifyAllUsed();
  EXPECT_EQ(reported, QStringList({QStringLiteral("unexpected print dialog for \"Check List\""),
                                   QStringLiteral("expected print dialog (answer: printer "
                                                  "Balcao) was never shown")}));
  // Reporting an unused answer also removes it from the queue.
  EXPECT_EQ(printers.pending(), 0);
}

}  // namespace
