// Data grid: how it sizes itself: the width a column shows (never less than its title needs),
// fields' columns fitted to their contents and stretched to the grid, and the rows read to
// fill the grid's room.
#include "DataGrid.h"

#include "DataGridModel.h"
#include "platform/db/DataSet.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <algorithm>

namespace ui {

namespace {
// Fields' columns are sized to the rows read so far, at most this many, and no wider than this.
constexpr int kFitRows = 100;
constexpr int kFitMaxWidth = 400;
constexpr int kDefaultWidth = 64;
}  // namespace

int DataGrid::shownWidth(int i) const {
  const int own = column(i).width() > 0 ? column(i).width() : kDefaultWidth;
  return std::max(own, titleWidth(i));
}

// The room the style leaves around a title's text, added to the text's width in the title font.
int DataGrid::titleWidth(int i) const {
  const QHeaderView* header = horizontalHeader();
  QStyleOptionHeader opt;
  opt.initFrom(header);
  opt.text = column(i).title();
  opt.rect = QRect(0, 0, 1000, std::max(header->height(), header->fontMetrics().height() + 4));
  const int room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, header).width();
  return header->fontMetrics().horizontalAdvance(opt.text) + opt.rect.width() - room + 1;
}

void DataGrid::fitColumnsToContents() {
  if (fitting_) return;
  fitting_ = true;
  const QFontMetrics metrics(font());
  const int rows = std::min(model_->rowCount(), kFitRows);
  int total = 0;
  int fittedTotal = 0;
  for (int i = 0; i < columnCount(); ++i) {
    GridColumn& c = column(i);
    if (!c.visible()) continue;
    if (!c.fitted_) {
      total += shownWidth(i);
      continue;
    }
    int width = 0;
    for (int row = 0; row < rows; ++row) {
      QString text;
      try {
        text = model_->cellText(row, i, false);
      } catch (...) {  // a failing text handler shows an empty cell
      }
      width = std::max(width, metrics.horizontalAdvance(text));
    }
    // The cell's text margins and its grid line; a long text is cut rather than the grid.
    const int title = titleWidth(i);
    c.width_ = std::max(title, std::min(width + 6, kFitMaxWidth));
    total += c.width_;
    fittedTotal += c.width_;
  }
  // Room left in the grid goes to the fitted columns in proportion to their widths; a vertical
  // scroll bar that the rows will need takes its share first.
  int room = viewport()->width();
  const bool barComing =
      verticalScrollBar()->isHidden() &&
      (model_->canFetchMore({}) ||
       model_->rowCount() * verticalHeader()->defaultSectionSize() > viewport()->height());
  if (barComing) room -= verticalScrollBar()->sizeHint().width();
  if (fittedTotal > 0 && room > total) {
    const int spare = room - total;
    int given = 0;
    int last = -1;
    for (int i = 0; i < columnCount(); ++i) {
      GridColumn& c = column(i);
      if (!c.visible() || !c.fitted_) continue;
      const int extra = int(qint64(spare) * c.width_ / fittedTotal);
      c.width_ += extra;
      given += extra;
      last = i;
    }
    column(last).width_ += spare - given;  // what rounding left
  }
  fitting_ = false;
}

// Like the host grid's record buffer: as many records as the grid has room for, at once (the
// view would read them only when its event loop runs).
void DataGrid::fillViewport() {
  if (!dataSet_ || !dataSet_->active()) return;
  const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
  model_->fetchRows(viewport()->height() / rowHeight + 1 - model_->rowCount());
}

void DataGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  fillViewport();
  if (dynamicColumns_ && columnCount() > 0) {
    fitColumnsToContents();
    applyColumns();
  }
  if (currentIndex().isValid()) scrollTo(currentIndex());
}

}  // namespace ui
