// The progress window of the text-mode report: shown without blocking while the pages go to the
// printer or file, it tells which page is on its way and where the job goes, and closes when
// the job has been handed over.
#pragma once

#include "RawOutput.h"

#include "platform/ui/Form.h"

class QLabel;
class QProgressBar;

namespace textprint {

class TextPrintProgress : public ui::Form {
  Q_OBJECT
 public:
  explicit TextPrintProgress(QWidget* parent = nullptr);

  // Shows the window for the job `title` going to `destination`.
  void start(const QString& title, const Destination& destination);
  // `done` pages of `total` have been made ready for the printer.
  void pageReady(int done, int total);
  // The job is being handed to the printer or written to the file.
  void sending();

  QLabel* lblTitulo;
  QLabel* lblStatus;
  QProgressBar* pbPaginas;

 private:
  // Fits the window to its texts and paints it now: the sending runs on the user-interface
  // thread.
  void refresh();
  Destination destination_;
};

}  // namespace textprint
