// The layout pass: pages, headers and footers, record loop, summary and page-number fill-in.
#include "Layout.h"

#include "ElementLayout.h"
#include "Report.h"

#include <QPointer>
#include <optional>

namespace report {

namespace {

// Turns a report into a document of pages in one forward pass. Each band is built into items in
// its own coordinates, then shifted onto the current page at a vertical cursor; a detail or
// summary band that would cross into the footer's room first closes the page and opens another.
// Texts that need the page count are remembered by page and item index and filled in after the
// last page is finished. A page has to be started before anything is placed.
constexpr double kTolerance = 1e-6;  // mm; rounding of declared heights

void translate(Item& item, const QPointF& offset) {
  std::visit(
      [&](auto& it) {
        using T = std::decay_t<decltype(it)>;
        if constexpr (std::is_same_v<T, LineItem>)
          it.line.translate(offset);
        else
          it.rect.translate(offset);
      },
      item);
}

// Views of the pipeline's data set stay still while the layout walks it; they catch up with
// the record where printing ended.
class QuietDataSet {
 public:
  explicit QuietDataSet(const Pipeline* pipeline)
      : dataSet_(pipeline && pipeline->active() ? pipeline->dataSet() : nullptr) {
    if (dataSet_) dataSet_->disableControls();
  }
  ~QuietDataSet() {
    if (dataSet_) dataSet_->enableControls();
  }
  QuietDataSet(const QuietDataSet&) = delete;
  QuietDataSet& operator=(const QuietDataSet&) = delete;

 private:
  // QPointer turns null if the data set is destroyed during the run, so the destructor then has
  // nothing to re-enable.
  QPointer<db::DataSet> dataSet_;
};

class LayoutPass {
 public:
  explicit LayoutPass(Report& report) : report_(report) {}
  Document run();

 private:
  struct Fix {
    int page;
    PendingText pending;
  };

  std::optional<BandBuilder> build(Band& band);
  void place(BandBuilder& band, double top);
  void placeAtCursor(Band* band);
  void startPage(bool detailsFollow);
  void finishPage(bool last);
  void printBand(Band& band, bool detailsFollow);
  void fillPageNumbers();

  Report& report_;
  Document document_;
  PrintContext context_;
  std::vector<Fix> fixes_;
  double cursor_ = 0;      // where the next band goes on the current page
  double bodyTop_ = 0;     // below the page's headers
  double bodyBottom_ = 0;  // above the page footer
};

Document LayoutPass::run() {
  const PageSetup& setup = report_.page;
  document_.title = report_.displayTitle();
  document_.sizeMm = QSizeF(setup.width(), setup.height());
  document_.orientation = setup.orientation;
  context_.pipeline = report_.pipeline();
  context_.printTime = report_.clock ? report_.clock() : QDateTime::currentDateTime();

  if (report_.beforePrint) report_.beforePrint(report_);
  Pipeline* pipeline = report_.pipeline();
  // Held until run returns, so the controls also come back on the early exit for an empty
  // pipeline.
  const QuietDataSet quiet(pipeline);
  const bool hasRecords = pipeline && pipeline->first();
  if (pipeline && !hasRecords && !report_.printIfEmpty) return document_;

  Band* detail = report_.findBand(BandKind::Detail);
  // Column headings appear only if a detail can follow: there is a record, or there is no pipeline
  // at all, in which case the detail prints once.
  startPage(detail && (hasRecords || !pipeline));
  if (detail) {
    if (!pipeline) {
      printBand(*detail, true);
    } else {
      for (bool more = hasRecords; more; more = pipeline->next()) printBand(*detail, true);
    }
  }
  if (Band* summary = report_.findBand(BandKind::Summary)) printBand(*summary, false);
  finishPage(true);
  fillPageNumbers();
  if (report_.afterPrint) report_.afterPrint(report_);
  return std::move(document_);
}

// Runs the handler before testing visible, so a handler can still hide the band; nullopt then
// means it takes no room at all.
std::optional<BandBuilder> LayoutPass::build(Band& band) {
  if (band.beforePrint) band.beforePrint(band);
  if (!band.visible) return std::nullopt;
  std::optional<BandBuilder> out;
  out.emplace(context_, report_.page.printableWidth(), band.height);
  for (const auto& element : band.elements())
    if (element->visible) element->layout(*out);
  return out;
}

void LayoutPass::place(BandBuilder& band, double top) {
  Page& page = document_.pages.back();
  const QPointF offset(report_.page.margins.left, top);
  const size_t base = page.items.size();
  for (Item& item : band.items) {
    translate(item, offset);
    page.items.push_back(std::move(item));
  }
  for (PendingText& pending : band.pending) {
    // The index was counted within the band: with 12 items already on the page, band item 3
    // becomes page item 15.
    pending.item += base;
    fixes_.push_back({document_.pageCount() - 1, std::move(pending)});
  }
}

void LayoutPass::placeAtCursor(Band* band) {
  if (!band) return;
  if (auto out = build(*band)) {
    place(*out, cursor_);
    cursor_ += out->height;
  }
}

void LayoutPass::startPage(bool detailsFollow) {
  const PageSetup& setup = report_.page;
  document_.pages.emplace_back();
  const bool first = document_.pageCount() == 1;
  cursor_ = setup.margins.top;
  const Band* footer = report_.findBand(BandKind::PageFooter);
  // The footer's declared height is reserved on every page. With a 297 mm page, a 10 mm bottom
  // margin and a 15 mm footer, the body ends at 272 mm.
  bodyBottom_ = setup.height() - setup.margins.bottom - (footer ? footer->height : 0);

  Band* header = report_.findBand(BandKind::PageHeader);
  if (header && (!first || header->printOnFirstPage)) placeAtCursor(header);
  if (first) placeAtCursor(report_.findBand(BandKind::Title));
  if (detailsFollow) placeAtCursor(report_.findBand(BandKind::ColumnHeader));
  bodyTop_ = cursor_;
}

void LayoutPass::finishPage(bool last) {
  Band* footer = report_.findBand(BandKind::PageFooter);
  if (!footer || (last && !footer->printOnLastPage)) return;
  if (auto out = build(*footer)) {
    const PageSetup& setup = report_.page;
    place(*out, setup.height() - setup.margins.bottom - footer->height);
  }
}

// Builds before deciding on a break, as stretching elements can change the height. The same built
// band is then placed on whichever page results, so its handler runs once per call.
void LayoutPass::printBand(Band& band, bool detailsFollow) {
  auto out = build(band);
  if (!out) return;
  const bool overflows = cursor_ + out->height > bodyBottom_ + kTolerance;
  // Breaking only when something already stands below the headers keeps a band taller than the
  // body from leaving an empty body behind it.
  if (overflows && cursor_ > bodyTop_ + kTolerance) {
    finishPage(false);
    startPage(detailsFollow);
  }
  place(*out, cursor_);
  cursor_ += out->height;
}

void LayoutPass::fillPageNumbers() {
  const int count = document_.pageCount();
  for (Fix& fix : fixes_) {
    Item& item = document_.pages[size_t(fix.page)].items[fix.pending.item];
    refit(std::get<TextItem>(item), fix.pending.anchor, fix.pending.text(fix.page + 1, count));
  }
}

}  // namespace

Document layoutReport(Report& report) {
  return LayoutPass(report).run();
}

}  // namespace report
