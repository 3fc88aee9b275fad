// Output devices of generated pages (printer, PDF file) and the hooks through which the engine
// shows its modal windows, so the host can run them through its own modal runner and tests can
// answer them without blocking.
#pragma once

#include "Page.h"

#include <functional>

class QDialog;
class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace report {

struct Hooks {
  // Shows a modal dialog and returns when it is closed; the dialog's result() tells how.
  // Empty: QDialog::exec.
  std::function<void(QDialog&)> modal;
  // Lets the user set up `printer`; true to print. Empty: Qt's print dialog, shown through
  // `modal`, offering printing to a PDF file when `allowPrintToFile` is set.
  std::function<bool(QPrinter& printer, bool allowPrintToFile)> printDialog;
};

// The process-wide hooks; the library sets them once at start.
Hooks& hooks();

// Runs `dialog` through the modal hook and returns its result (QDialog::Accepted or Rejected).
int execModal(QDialog& dialog);

struct PrintSettings {
  bool showPrintDialog = true;
  bool allowPrintToFile = true;
};

// Sets the printer to the document's paper (full page, no margins of its own).
void preparePrinter(QPrinter& printer, const Document& document);

// Draws pages `from`..`to` (1-based, inclusive; 0 for the first or last page) on a paged device
// whose page layout is the document's paper. False when there is nothing to draw or the device
// cannot be painted on.
bool paintDocument(const Document& document, QPagedPaintDevice& device, int from = 0, int to = 0);

// Asks the print dialog (when settings say so), then prints the range the user chose. False when
// the document is empty or the dialog was cancelled (or, without the dialog, nothing could be
// printed); raises when the printer or file the user chose could not be printed on.
bool printDocument(const Document& document, const PrintSettings& settings,
                   QWidget* parent = nullptr);

// Writes the document as a PDF file of the document's paper size.
bool writePdf(const Document& document, const QString& fileName);

}  // namespace report
