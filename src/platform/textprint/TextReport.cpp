// The text-mode report component.
#include "TextReport.h"

#include "TextPreview.h"
#include "TextPrintProgress.h"
#include "TextPrintSetup.h"

#include "platform/ui/Form.h"

#include <stdexcept>

namespace textprint {

// Gathers the pages of a report in memory and prints or previews them only when it is closed.
// open() starts the page list, write() and newPage() work at its end, and setup() or setChoice()
// stores the choice and marks it confirmed. That must happen after open(), which clears the mark.
// close() then goes to the preview or to send(), which encodes through bytes().
void TextReport::setPageSize(int rows, int columns) {
  if (rows < 1 || columns < 1) throw std::invalid_argument("page size");
  rows_ = rows;
  columns_ = columns;
}

void TextReport::open() {
  pages_.clear();
  pages_.emplace_back(rows_, columns_);
  open_ = true;
  confirmed_ = false;
}

void TextReport::newPage() {
  if (!open_) throw std::logic_error("the text report is not open");
  // The grid is read for each new page, so a setPageSize() in mid-report affects only the pages
  // added later.
  pages_.emplace_back(rows_, columns_);
}

void TextReport::write(int row, int column, const QString& text, Fonts font) {
  if (!open_) throw std::logic_error("the text report is not open");
  pages_.back().write(row, column, text, font);
}

bool TextReport::setup() {
  auto dialog = ui::createForm<TextPrintSetup>();
  PrintChoice initial;
  initial.family = family;
  initial.copies = copies;
  initial.preview = preview;
  dialog->prepare(initial, pageCount(), currentDestination());
  if (dialog->ShowModal() != QDialog::Accepted) {
    // Cancelling also withdraws a choice confirmed earlier for the same report.
    confirmed_ = false;
    return false;
  }
  setChoice(dialog->choice());
  return true;
}

void TextReport::setChoice(const PrintChoice& choice) {
  choice_ = choice;
  confirmed_ = true;
}

void TextReport::close() {
  // Read before the flags are reset; resetting them first means the report counts as closed even
  // if sending raises.
  const bool print = open_ && confirmed_;
  open_ = false;
  confirmed_ = false;
  // The pages stay until the end of this call so that the preview can show them.
  struct Drop {
    std::vector<TextPage>& pages;
    // Runs on each way out, an exception from send() included.
    ~Drop() { pages.clear(); }
  } drop{pages_};
  if (!print || pages_.empty()) return;
  if (choice_.preview) {
    auto window = ui::createForm<TextPreview>();
    window->prepare(*this, choice_);
    window->ShowModal();
  } else {
    send(choice_);
  }
}

QByteArray TextReport::bytes(const PrintChoice& choice,
                             const std::function<void(int, int)>& onPage) const {
  EncodeOptions options;
  options.onPage = onPage;
  options.family = choice.family;
  options.linesPerInch = linesPerInch;
  options.firstPage = choice.firstPage;
  options.lastPage = choice.lastPage;
  options.copies = choice.copies;
  return encode(pages_, options);
}

void TextReport::send(const PrintChoice& choice) const {
  // Comes before the window and the encoding, so an exception here leaves nothing to undo.
  if (beforeSend) beforeSend();
  const Destination destination = currentDestination();
  auto progress = ui::createForm<TextPrintProgress>();
  progress->start(title, destination);
  const QByteArray data =
      bytes(choice, [&](int done, int total) { progress->pageReady(done, total); });
  progress->sending();
  sendRaw(data, destination, title);
}

}  // namespace textprint
