// The print dialog service: the real dialog on QPrintDialog and the set-up of a page printer.
#include "PrintDialogs.h"

#include "Modal.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace ui {

namespace {

class RealPrintDialog : public PrintDialogService {
 public:
  // With no printer in the request the dialog works on a local QPrinter that dies on return, so
  // only the name or file and the page range reach the caller. A printer in the request is changed
  // in place and keeps the rest of the user's choices.
  PrintTarget choose(const PrintRequest& request) override {
    QPrinter own;
    QPrinter& printer = request.printer ? *request.printer : own;
    if (!request.printer) printer.setDocName(request.title);
    QPrintDialog dialog(&printer, request.parent ? request.parent : QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    // An unknown page count of 0 leaves the dialog's own limits alone.
    if (request.pageCount > 0) dialog.setMinMax(1, request.pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, request.allowPrintToFile);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // A default PrintTarget has the kind Cancelled.
    if (execModal(dialog) != QDialog::Accepted) return {};
    // The output file name decides the kind: it is empty unless the pages go to a file.
    PrintTarget target = printer.outputFileName().isEmpty()
                             ? PrintTarget::toPrinter(printer.printerName())
                             : PrintTarget::toFile(printer.outputFileName());
    // For the other range choices both pages stay 0, which callers read as every page.
    if (printer.printRange() == QPrinter::PageRange) {
      target.fromPage = printer.fromPage();
      target.toPage = printer.toPage();
    }
    return target;
  }
};

// The slot is a function-local static, so it is ready even when first used during static
// initialisation. Null means that printDialogs() falls back on the real dialog.
PrintDialogService*& installed() {
  static PrintDialogService* service = nullptr;
  return service;
}

}  // namespace

PrintTarget PrintTarget::toPrinter(const QString& name) {
  PrintTarget t;
  t.kind = Kind::Printer;
  t.printerName = name;
  return t;
}

PrintTarget PrintTarget::toFile(const QString& fileName) {
  PrintTarget t;
  t.kind = Kind::File;
  t.fileName = fileName;
  return t;
}

PrintDialogService& printDialogs() {
  static RealPrintDialog real;
  return installed() ? *installed() : real;
}

PrintDialogService* setPrintDialogService(PrintDialogService* service) {
  PrintDialogService* previous = installed();
  installed() = service;
  return previous;
}

bool setUpPrinter(QPrinter& printer, PrintRequest request) {
  // The request is a by-value copy, so filling in the printer and the title does not touch the
  // caller's.
  request.printer = &printer;
  if (request.title.isEmpty()) request.title = printer.docName();
  const PrintTarget target = printDialogs().choose(request);
  switch (target.kind) {
    // Returns before any setter below runs.
    case PrintTarget::Kind::Cancelled:
      return false;
    case PrintTarget::Kind::File:
      // Changing what the real dialog already set would reset the user's other choices.
      if (printer.outputFormat() != QPrinter::PdfFormat)
        printer.setOutputFormat(QPrinter::PdfFormat);
      if (printer.outputFileName() != target.fileName) printer.setOutputFileName(target.fileName);
      break;
    case PrintTarget::Kind::Printer:
      // No output file: the pages go to the printer.
      if (!printer.outputFileName().isEmpty()) printer.setOutputFileName(QString());
      // An empty name keeps the printer that is already set.
      if (!target.printerName.isEmpty() && printer.printerName() != target.printerName)
        printer.setPrinterName(target.printerName);
      break;
  }
  if (target.fromPage > 0 || target.toPage > 0) {
    printer.setPrintRange(QPrinter::PageRange);
    // A half-given range is completed: 0 to 5 becomes 1 to 5, and 3 to 0 becomes page 3 alone. The
    // end never falls below the start.
    printer.setFromTo(std::max(1, target.fromPage), std::max(target.fromPage, target.toPage));
  } else {
    // Clears a range left on the printer by an earlier set-up.
    printer.setPrintRange(QPrinter::AllPages);
  }
  return true;
}

QString describe(const PrintTarget& target) {
  switch (target.kind) {
    case PrintTarget::Kind::Printer:
      return QStringLiteral("printer %1").arg(target.printerName);
    case PrintTarget::Kind::File:
      return QStringLiteral("file %1").arg(target.fileName);
    case PrintTarget::Kind::Cancelled:
      break;
  }
  return QStringLiteral("cancelled");
}

}  // namespace ui
