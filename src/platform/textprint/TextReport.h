// The text-mode report component: pages of a fixed grid written row by row and column by column,
// its own setup dialog (printer model, pages, copies, preview) and, when the report is closed,
// the pages sent raw to the printer (a progress window on screen meanwhile) or shown in its
// preview.
#pragma once

#include "EscP.h"
#include "RawOutput.h"
#include "TextPage.h"

#include <QString>
#include <functional>
#include <vector>

namespace textprint {

// What the setup dialog decides for one report.
struct PrintChoice {
  PrinterFamily family = PrinterFamily::EpsonEscP;
  int firstPage = 1;
  int lastPage = 0;  // 0: up to the last page
  int copies = 1;
  bool preview = false;
};

class TextReport {
 public:
  // Settings kept from one report to the next; the setup dialog starts from them.
  QString title = QStringLiteral("Relatório");
  PrinterFamily family = PrinterFamily::EpsonEscP;
  int linesPerInch = 6;
  int copies = 1;
  bool preview = false;
  // Runs right before the pages go to the printer or file, each time they do (a confirmed setup
  // without the preview, or the preview's print button): what a print must record is recorded
  // here. When it raises, nothing is sent and the error travels on.
  std::function<void()> beforeSend;

  // The page grid of the next report (22 rows by 65 columns, say).
  void setPageSize(int rows, int columns);
  int rows() const { return rows_; }
  int columns() const { return columns_; }

  // Starts a report with one empty page; a report still open is dropped first.
  void open();
  bool isOpen() const { return open_; }
  // Starts a new empty page.
  void newPage();
  // Writes on the current page; raises std::logic_error when the report is not open.
  void write(int row, int column, const QString& text, Fonts font = {});
  const std::vector<TextPage>& pages() const { return pages_; }
  int pageCount() const { return int(pages_.size()); }

  // Shows the setup dialog modally; true when confirmed. The choice applies when the report is
  // closed.
  bool setup();
  // Confirms the setup without the dialog (the script player and tests decide through it too).
  void setChoice(const PrintChoice& choice);
  // Ends the report. After a confirmed setup the pages go to the preview (whose print button
  // sends them) or to currentDestination(); without one nothing is printed. The pages are
  // dropped either way. Raises what sending raises, after dropping the pages.
  void close();

  // The bytes of the report's pages under `choice`; `onPage` is told of each page encoded.
  QByteArray bytes(const PrintChoice& choice,
                   const std::function<void(int done, int total)>& onPage = {}) const;
  // Runs beforeSend, then sends the pages under `choice` to currentDestination() with the
  // progress window on screen.
  void send(const PrintChoice& choice) const;

 private:
  int rows_ = 66;
  int columns_ = 80;
  bool open_ = false;
  bool confirmed_ = false;
  PrintChoice choice_;
  std::vector<TextPage> pages_;
};

}  // namespace textprint
