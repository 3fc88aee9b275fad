// The print dialog service: every print of the library asks it where the pages go, so that tests
// and the script player can answer without a window. The answer is a printer by name, a file, or
// a cancel; the caller prints there (a page printer through QPrinter, a text-mode printer by
// sending its raw bytes to the printer or into the file).
#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace ui {

struct PrintRequest {
  QString title;                 // the document's name, for the dialog and the print job
  int pageCount = 0;             // pages the range may cover; 0: not known
  bool allowPrintToFile = true;  // the dialog offers printing into a file
  // The page printer being set up: the real dialog sets it up in full (copies, duplex, range).
  // Null for output that is not drawn, such as a text-mode printer's bytes.
  QPrinter* printer = nullptr;
  QWidget* parent = nullptr;  // the window the dialog belongs to; null: the active one
};

struct PrintTarget {
  enum class Kind { Cancelled, Printer, File };
  Kind kind = Kind::Cancelled;
  QString printerName;  // Kind::Printer
  QString fileName;     // Kind::File
  int fromPage = 0;     // a page range chosen in the dialog; 0 and 0: every page
  int toPage = 0;

  bool cancelled() const { return kind == Kind::Cancelled; }
  static PrintTarget toPrinter(const QString& name);
  static PrintTarget toFile(const QString& fileName);
};

class PrintDialogService {
 public:
  virtual ~PrintDialogService() = default;
  // Asks where to print; returns when the choice is made.
  virtual PrintTarget choose(const PrintRequest& request) = 0;
};

// The service in use: the installed one, else the real print dialog (run through the modal
// runner).
PrintDialogService& printDialogs();
// Installs a service (not owned); nullptr restores the real dialog. Returns the previous one.
PrintDialogService* setPrintDialogService(PrintDialogService* service);

class ScopedPrintDialogService {
 public:
  explicit ScopedPrintDialogService(PrintDialogService* service)
      : previous_(setPrintDialogService(service)) {}
  ~ScopedPrintDialogService() { setPrintDialogService(previous_); }
  ScopedPrintDialogService(const ScopedPrintDialogService&) = delete;
  ScopedPrintDialogService& operator=(const ScopedPrintDialogService&) = delete;

 private:
  PrintDialogService* previous_;
};

// Asks the service about `printer` and sets it up as answered: a file becomes PDF output into
// that file, a printer is chosen by name, a range is kept. False when the user cancelled.
bool setUpPrinter(QPrinter& printer, PrintRequest request);

// "printer NAME", "file NAME" or "cancelled", for failure reports.
QString describe(const PrintTarget& target);

}  // namespace ui
