// Data grid: binding, current row and column, editing keys, footer summaries.
#include "DataGrid.h"

#include "DataGridDelegate.h"
#include "DataGridModel.h"
#include "Dialogs.h"
#include "GridTexts.h"
#include "Guard.h"
#include "platform/db/DataSet.h"
#include "platform/db/Format.h"

#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace ui {

namespace {

// Keeps a table view's current cell and a data set's current record in step, in both directions. A
// move by the user arrives in currentChanged, which moves the record and then runs the column
// hooks; a move of the data set arrives by signal and goes through syncCurrentFromDataSet to
// showCurrent, with syncing_ set so that the view's answer is not taken for a new move. Typed text
// goes from the cell editor through commitCellText into the field of the current record. The
// column list changes inside a model reset, after which widths and the current cell are applied
// again. The footer takes its row from the viewport's bottom margin.
const char* const kDeleteQuestion = "Excluir registro?";

// The row header: only the current row shows a mark, so a row's size follows from its mark
// alone. The sizes are measured once per mark: the header measures rows each time it lays itself
// out, and measuring text is slow enough to be felt over a list of hundreds of rows.
class RowHeader : public QHeaderView {
 public:
  explicit RowHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
    // As the table view's own row header.
    setSectionsClickable(true);
    setHighlightSections(true);
  }

  // The sizes belong to the marks of the old model, so they are dropped before the base class
  // takes the new one.
  void setModel(QAbstractItemModel* model) override {
    sizes_.clear();
    QHeaderView::setModel(model);
  }

 protected:
  // Looks the size up by the mark's text, not by the row: rows with an empty mark share one entry,
  // so a list of 500 rows costs one measurement per distinct mark.
  QSize sectionSizeFromContents(int logicalIndex) const override {
    const QString mark =
        model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    if (auto it = sizes_.constFind(mark); it != sizes_.constEnd()) return *it;
    const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    sizes_.insert(mark, size);
    return size;
  }

  // Sizes are dropped before the base class sees the event, so a layout it starts measures with
  // the new font or style.
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) sizes_.clear();
    QHeaderView::changeEvent(event);
  }

 private:
  // Mutable because the header asks for sizes through a const method.
  mutable QHash<QString, QSize> sizes_;
};

}  // namespace

// The footer row: each summary painted under its column, between the rows and the horizontal
// scroll bar, scrolling sideways with the columns.
class DataGridFooter : public QWidget {
 public:
  explicit DataGridFooter(DataGrid* grid) : QWidget(grid), grid_(grid) {
    setObjectName(QStringLiteral("DataGridFooter"));
  }

  struct Summary {
    int column;
    QString format;
  };
  QList<Summary> summaries;

  // The first summary found for the column gives the text; the number is the one stored by the
  // last recount, so painting does not count records.
  QString text(int column) const {
    for (const Summary& s : summaries)
      if (s.column == column) return db::formatFloat(s.format, count_);
    return {};
  }
  // The 8 pixels are the 3 that paintEvent leaves above and below the cell frame, plus 2 for the
  // text inside it: a font 16 high gives a row of 24 and a frame of 18.
  int rowHeight() const { return fontMetrics().height() + 8; }
  // Must be called whenever the number of records may have changed, since the stored count does
  // not follow the data set by itself. Without an open data set it is 0.
  void recount() {
    db::DataSet* data = grid_->dataSet();
    count_ = data && data->active() ? data->recordCount() : 0;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Button));
    p.setPen(pal.color(QPalette::Mid));
    p.drawLine(0, 0, width() - 1, 0);
    // Summaries scroll with the columns and never run over the row indicator.
    const int origin = grid_->viewport()->x() - x();
    p.setClipRect(origin, 0, grid_->viewport()->width(), height());
    for (const Summary& s : summaries) {
      // A summary keeps its column number while columns are rebuilt, so it may point past the
      // present ones; it is skipped then and painted again once such a column exists.
      if (s.column < 0 || s.column >= grid_->columnCount() || grid_->isColumnHidden(s.column))
        continue;
      // A column 64 wide at viewport position 0 gets a frame 61 wide starting 1 pixel in, which
      // leaves a gap between the frames of neighbouring columns.
      const QRect cell(origin + grid_->columnViewportPosition(s.column) + 1, 3,
                       grid_->columnWidth(s.column) - 3, height() - 6);
      p.setPen(pal.color(QPalette::Mid));  // sunken frame
      p.drawLine(cell.topLeft(), cell.topRight());
      p.drawLine(cell.topLeft(), cell.bottomLeft());
      p.setPen(pal.color(QPalette::Light));
      p.drawLine(cell.bottomLeft(), cell.bottomRight());
      p.drawLine(cell.topRight(), cell.bottomRight());
      p.setPen(pal.color(QPalette::ButtonText));
      const Qt::Alignment align = grid_->column(s.column).alignment() & Qt::AlignHorizontal_Mask;
      p.drawText(cell.adjusted(3, 0, -3, 0), int(align | Qt::AlignVCenter), text(s.column));
    }
  }

 private:
  DataGrid* grid_;
  int count_ = 0;
};

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), model_(new DataGridModel(this)) {
  setVerticalHeader(new RowHeader(this));
  setModel(model_.get());
  setItemDelegate(new DataGridDelegate(this));
  setCompositeControl(this);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setTabKeyNavigation(true);
  setWordWrap(false);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setHighlightSections(false);
  // Rows share one fixed height, set from the font below, so the user cannot drag them and no row
  // is measured for its contents.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 5);
  verticalHeader()->setMinimumWidth(12);
  // The hook runs first and under guard; the signal follows even when the hook fails.
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    if (section < 0 || section >= columnCount()) return;
    guarded([&] {
      if (onTitleClick) onTitleClick(column(section));
    });
    emit titleClicked(section);
  });
  connect(this, &QAbstractItemView::doubleClicked, this, [this] {
    if (onDblClick) guarded(onDblClick);
  });
}

// Members are destroyed before the QTableView base. The connections are cut so that no data set
// signal reaches a half-destroyed grid, and the view lets go of the model before model_ deletes
// it.
DataGrid::~DataGrid() {
  for (auto& c : connections_) disconnect(c);
  setModel(nullptr);
}

db::DataSet* DataGrid::dataSet() const {
  return dataSet_;
}

// May be called again with another data set or with null: the old connections are cut first, so
// the former data set no longer drives the grid. The rebuild at the end covers a data set that is
// already open and will not signal opened.
void DataGrid::setDataSet(db::DataSet* dataSet) {
  for (auto& c : connections_) disconnect(c);
  connections_.clear();
  dataSet_ = dataSet;
  model_->attach(dataSet);
  if (dataSet_) {
    connections_ << connect(dataSet_, &db::DataSet::opened, this, [this] { rebuildColumns(); });
    connections_ << connect(dataSet_, &db::DataSet::closed, this, [this] { rebuildColumns(); });
    // The columns stay as they are here, with their field pointers; the rows are reset, and
    // widths, visibility and the current cell are put back, as a reset loses the view's current
    // index.
    connections_ << connect(dataSet_, &db::DataSet::layoutChanged, this, [this] {
      model_->reset();
      applyColumns();
      syncCurrentFromDataSet();
    });
    connections_ << connect(dataSet_, &db::DataSet::currentChanged, this, [this] {
      model_->indicatorChanged();
      // While showCurrent is moving the view's cell, a sync from here would start the same move
      // again.
      if (!syncing_) syncCurrentFromDataSet();
    });
    // The model has to drop the dying data set before rebuildColumns resets it. The rebuild then
    // finds no data set and clears the field pointers of added columns, which would otherwise
    // dangle.
    connections_ << connect(dataSet_, &QObject::destroyed, this, [this] {
      dataSet_ = nullptr;
      model_->attach(nullptr);
      rebuildColumns();
      if (footer_) footer_->recount();
    });
    // After the grid's own handlers, so the view has its rows when the count reads them all.
    auto recount = [this] {
      if (footer_) footer_->recount();
    };
    connections_ << connect(dataSet_, &db::DataSet::opened, this, recount);
    connections_ << connect(dataSet_, &db::DataSet::closed, this, recount);
    connections_ << connect(dataSet_, &db::DataSet::rowInserted, this, recount);
    connections_ << connect(dataSet_, &db::DataSet::rowRemoved, this, recount);
  }
  rebuildColumns();
  if (footer_) footer_->recount();
}

void DataGrid::addFooterCount(int column, const QString& displayFormat) {
  if (!footer_) {
    footer_ = new DataGridFooter(this);
    // The footer draws at positions read from the columns, so each scroll, resize or move of a
    // column must repaint it.
    auto repaint = [this] { footer_->update(); };
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, footer_, repaint);
    connect(horizontalHeader(), &QHeaderView::sectionResized, footer_, repaint);
    connect(horizontalHeader(), &QHeaderView::sectionMoved, footer_, repaint);
  }
  footer_->summaries.append({column, displayFormat});
  footer_->show();
  footer_->recount();
  // Comes after show(), because updateGeometries makes room only for a footer that is not hidden.
  updateGeometries();
}

bool DataGrid::footerVisible() const {
  // Asks whether the footer was hidden, not whether it is on screen, so room is kept for it even
  // before the grid itself is shown.
  return footer_ && !footer_->isHidden();
}

QString DataGrid::footerText(int column) const {
  return footer_ ? footer_->text(column) : QString();
}

void DataGrid::updateGeometries() {
  // The base view gives the headers their margins and leaves none at the bottom; the footer
  // takes its row back below them. The viewport's resize while doing so changes nothing else.
  if (placingFooter_) return;
  QTableView::updateGeometries();
  if (!footerVisible()) return;
  const int height = footer_->rowHeight();
  QMargins margins = viewportMargins();
  margins.setBottom(height);
  // Setting the margins resizes the viewport, which can lead back into this method; the flag ends
  // that inner call at once.
  placingFooter_ = true;
  setViewportMargins(margins);
  placingFooter_ = false;
  fitRowsAboveFooter();
  const QRect area = viewport()->geometry();
  // The base class laid the row indicator out for the taller viewport; it is cut to the new height
  // so that it does not reach into the footer's row.
  if (!verticalHeader()->isHidden()) {
    QRect indicator = verticalHeader()->geometry();
    indicator.setHeight(area.height());
    verticalHeader()->setGeometry(indicator);
  }
  const int left = contentsRect().left();
  // QRect's bottom() and right() are the last pixel inside, hence the + 1. A viewport over x 12 to
  // 211 and y 20 to 119, with left at 1, gives a footer at y 120 that is 211 wide and also runs
  // under the row indicator.
  footer_->setGeometry(left, area.bottom() + 1, area.right() + 1 - left, height);
  footer_->raise();
}

// The vertical scroll range as the base view computes it, for the viewport that the footer
// left: the last row scrolls fully into view above the footer.
void DataGrid::fitRowsAboveFooter() {
  QHeaderView* rows = verticalHeader();
  QScrollBar* bar = verticalScrollBar();
  const int height = viewport()->height();
  if (verticalScrollMode() == QAbstractItemView::ScrollPerPixel) {
    bar->setPageStep(height);
    bar->setRange(0, std::max(0, rows->length() - height));
    return;
  }
  // Counts from the last row upwards how many whole rows fit. With a height of 100 and rows of 21
  // the sums are 21, 42, 63, 84 and 105, so 4 fit; 50 visible rows then give a range of 0 to 46.
  int fit = 0;
  for (int used = 0, row = rows->count() - 1; row >= 0; --row) {
    const int logical = rows->logicalIndex(row);
    if (rows->isSectionHidden(logical)) continue;
    used += rows->sectionSize(logical);
    if (used > height) break;
    ++fit;
  }
  // A viewport lower than one row still counts as one, so the page step is not 0 and the last row
  // can be reached.
  fit = std::max(fit, 1);
  const int visible = rows->count() - rows->hiddenSectionCount();
  bar->setPageStep(fit);
  bar->setRange(0, std::max(0, visible - fit));
}

// The first added column discards those made from the fields and ends their automatic making. The
// returned reference stays good while more columns are added, since the vector holds pointers.
// With a closed data set the field stays null until rebuildColumns looks it up at the opening.
GridColumn& DataGrid::addColumn(const QString& fieldName, const QString& title, int width) {
  model_->reset([&] {
    if (dynamicColumns_) columns_.clear();
    dynamicColumns_ = false;
    auto c = std::make_unique<GridColumn>(this, fieldName);
    c->title_ = title;
    c->width_ = width;
    if (dataSet_ && dataSet_->active()) c->field_ = dataSet_->findField(fieldName);
    columns_.push_back(std::move(c));
  });
  applyColumns();
  syncCurrentFromDataSet();
  return *columns_.back();
}

// Null when no column has the field; of several columns on one field, the first is returned.
GridColumn* DataGrid::columnByField(const QString& fieldName) const {
  for (const auto& c : columns_)
    if (c->fieldName().compare(fieldName, Qt::CaseInsensitive) == 0) return c.get();
  return nullptr;
}

// Added columns survive and just get their field looked up again; columns made from fields are
// thrown away and remade, so pointers to them do not outlive an opening or closing.
void DataGrid::rebuildColumns() {
  const bool active = dataSet_ && dataSet_->active();
  model_->reset([&] {
    if (dynamicColumns_) {
      columns_.clear();
      if (active)
        for (int i = 0; i < dataSet_->fieldCount(); ++i) {
          const db::Field& f = dataSet_->field(i);
          auto c = std::make_unique<GridColumn>(this, f.fieldName());
          c->visible_ = f.visible;
          c->fitted_ = true;
          columns_.push_back(std::move(c));
        }
    }
    for (auto& c : columns_) c->field_ = active ? dataSet_->findField(c->fieldName()) : nullptr;
    // Keeps the selected index inside the new list: 5 becomes 2 when three columns are left, and 0
    // when there are none.
    if (selectedIndex_ >= columnCount()) selectedIndex_ = columnCount() > 0 ? columnCount() - 1 : 0;
  });
  // The rows are read before the fit, because the fit measures their texts.
  fillViewport();
  if (dynamicColumns_) fitColumnsToContents();
  applyColumns();
  syncCurrentFromDataSet();
}

void DataGrid::applyColumns() {
  for (int i = 0; i < columnCount(); ++i) {
    const GridColumn& c = column(i);
    setColumnHidden(i, !c.visible());
    if (c.visible()) setColumnWidth(i, shownWidth(i));
  }
}

// With fitting_ set, just the changed column is updated, so a change made during a fit does not
// start another fit. A column that is not in the list is ignored.
void DataGrid::columnChanged(GridColumn* changed) {
  const int i = changed->index();
  if (i < 0) return;
  if (dynamicColumns_ && !fitting_) {
    // A field's column shown or hidden by a handler: the others share the grid anew.
    fitColumnsToContents();
    applyColumns();
  } else {
    setColumnHidden(i, !changed->visible());
    if (changed->visible()) setColumnWidth(i, shownWidth(i));
  }
  model_->columnsChanged(i, i);
}

db::Field* DataGrid::selectedField() const {
  // The index is 0 also in a grid without columns, so the bound is checked before the column is
  // used.
  return selectedIndex_ < columnCount() ? column(selectedIndex_).field() : nullptr;
}

int DataGrid::currentRow() const {
  if (!dataSet_ || !dataSet_->active() || dataSet_->isEmpty()) return -1;
  // The data set counts records from 1 and the grid counts rows from 0.
  return dataSet_->recNo() - 1;
}

void DataGrid::setReadOnly(bool on) {
  readOnly_ = on;
  // Text typed and not yet stored is dropped, not written.
  if (on) hideEditor(false);
  viewport()->update();
}

void DataGrid::setMultiSelect(bool on) {
  multiSelect_ = on;
  setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  if (on) {
    // The rows picked stay plain to see while the user presses a button beside the grid.
    QPalette pal = palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
      pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
    setPalette(pal);
  }
}

QItemSelectionModel::SelectionFlags DataGrid::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
  // Single selection, mouse events and moves made by code keep the base class's rule.
  if (!multiSelect_ || !event || event->type() != QEvent::KeyPress)
    return QTableView::selectionCommand(index, event);
  const auto* key = static_cast<const QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      // Moving to another row: Shift extends the selection, Ctrl keeps it, alone it is cleared
      // and the new row is not selected.
      if (key->modifiers() & Qt::ShiftModifier) return QTableView::selectionCommand(index, event);
      if (key->modifiers() & Qt::ControlModifier) return QItemSelectionModel::NoUpdate;
      return QItemSelectionModel::Clear | QItemSelectionModel::Rows;
    default:
      // Moving within the row (Left, Right, Tab, Home, End) leaves the selection alone.
      return QItemSelectionModel::NoUpdate;
  }
}

QList<int> DataGrid::selectedRows() const {
  QList<int> rows;
  if (!multiSelect_) return rows;
  for (const QModelIndex& i : selectionModel()->selectedRows()) rows << i.row();
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Changes the selection without moving the current record. Rows outside the model are ignored, and
// so is the call when multi-selection is off.
void DataGrid::setRowSelected(int row, bool selected) {
  if (!multiSelect_ || row < 0 || row >= model_->rowCount()) return;
  selectionModel()->select(model_->index(row, 0), (selected ? QItemSelectionModel::Select
                                                            : QItemSelectionModel::Deselect) |
                                                      QItemSelectionModel::Rows);
}

void DataGrid::setRowIndicator(bool on) {
  rowIndicator_ = on;
  verticalHeader()->setVisible(on);
}

void DataGrid::setTitleFont(const QFont& font) {
  horizontalHeader()->setFont(font);
  if (dynamicColumns_) fitColumnsToContents();
  applyColumns();  // titles take the room the new font needs
}

bool DataGrid::cellChecked(int row, int index) const {
  if (index < 0 || index >= columnCount()) return false;
  const GridColumn& c = column(index);
  const db::Field* f = c.field();
  // A row not yet read counts as unticked, so asking about it does not fetch it.
  if (!c.checkBox() || !f || !dataSet_ || !dataSet_->active() || row < 0 ||
      row >= dataSet_->fetchedCount())
    return false;
  const QVariant value = dataSet_->valueAt(row, f->index());
  // Compares the field's text, not its raw value, with the checked value. A null is unticked.
  return !db::isNull(value) && f->textOf(value) == c.checkedValue();
}

// The row must be the current one because the field writes to the current record. Anything but the
// checked value turns into it: with "1" and "0", a null or "0" becomes "1", and "1" becomes "0".
// canEdit also makes sure that the column has a field.
void DataGrid::toggleCheck(int row, int index) {
  if (index < 0 || index >= columnCount() || !column(index).checkBox()) return;
  if (row != currentRow() || !canEdit(index)) return;
  const GridColumn& c = column(index);
  const QString value = cellChecked(row, index) ? c.uncheckedValue() : c.checkedValue();
  guarded([&] {
    if (dataSet_->state() == db::DataSet::State::Browse) dataSet_->edit();
    c.field()->setAsString(value);
  });
}

bool DataGrid::canEdit(int index) const {
  if (readOnly_ || !dataSet_ || !dataSet_->active() || !dataSet_->canModify()) return false;
  if (index < 0 || index >= columnCount()) return false;
  const GridColumn& c = column(index);
  return !c.readOnly() && c.visible() && c.field() && !c.field()->readOnly;
}

bool DataGrid::editorMode() const {
  return state() == QAbstractItemView::EditingState && editor_;
}

void DataGrid::showEditor() {
  const QModelIndex index = currentIndex();
  if (index.isValid() && canEdit(index.column()) && !editorMode()) edit(index);
}

// A second pointer is held because committing runs field handlers, which may change editor_
// meanwhile. Without commit the modified mark is cleared, so that commitEditor finds nothing to
// store.
void DataGrid::hideEditor(bool commit) {
  if (!editor_) return;
  QLineEdit* editor = editor_;
  if (commit)
    commitData(editor);
  else
    DataGridDelegate::setModified(editor, false);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
  editor_ = nullptr;
}

// True when there is nothing to store or the text was stored; false when the field or the data set
// refused it. The mark is cleared before the write, so a commit reached again from within it does
// not write twice.
bool DataGrid::commitEditor() {
  if (!editor_ || !DataGridDelegate::modified(editor_)) return true;
  const QModelIndex index = currentIndex();
  DataGridDelegate::setModified(editor_, false);
  return index.isValid() && commitCellText(index.row(), index.column(), editor_->text());
}

bool DataGrid::commitCellText(int row, int index, const QString& text) {
  return guarded([&] {
    // The field writes to the current record, so text typed in a row that is no longer current is
    // dropped, as it would land in another record. These early returns count as success; just a
    // failure inside the guard gives false.
    if (!dataSet_ || !dataSet_->active() || dataSet_->recNo() - 1 != row) return;
    db::Field* f = column(index).field();
    if (!f) return;
    if (dataSet_->state() == db::DataSet::State::Browse) dataSet_->edit();
    f->setAsString(text);
  });
}

// A record already in edit or insert needs no more than the mark.
void DataGrid::editorEdited(QLineEdit* editor) {
  DataGridDelegate::setModified(editor, true);
  if (!dataSet_ || dataSet_->state() != db::DataSet::State::Browse) return;
  // Typing puts the record in edit; a before-edit that refuses ends the typing.
  if (!guarded([this] { dataSet_->edit(); })) {
    DataGridDelegate::setModified(editor, false);
    closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    editor_ = nullptr;
  }
}

void DataGrid::showCurrent(int row, int col) {
  // The former value is restored instead of false, so a nested call does not end the protection of
  // the outer one.
  const bool saved = syncing_;
  syncing_ = true;
  if (row < 0 || row >= model_->rowCount() || col < 0 || col >= columnCount()) {
    selectionModel()->clearCurrentIndex();
  } else {
    const QModelIndex index = model_->index(row, col);
    // With several rows selectable, a plain setCurrentIndex would also change the selection; here
    // just the current cell moves.
    if (multiSelect_)
      selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    else
      setCurrentIndex(index);
    scrollTo(index);
  }
  syncing_ = saved;
}

// A current record beyond the model's rows means that the model lags behind, so it is reset before
// the cell is shown. Row -1, for an empty or closed data set, clears the current cell.
void DataGrid::syncCurrentFromDataSet() {
  const int row = currentRow();
  if (row >= model_->rowCount() && dataSet_) model_->reset();
  showCurrent(row, selectedIndex_);
}

// Runs the exit hook, changes the index, then runs the enter hook; false means the exit hook
// failed and the move is refused. If that hook itself selects a column, the inner call lands in
// the first branch and skips the exit hook. Moving from 2 to 3 while the hook selects 5, the outer
// call then sees 5 instead of 2, leaves it and returns true.
bool DataGrid::moveToColumn(int from, int to) {
  if (inColExit_) {
    selectedIndex_ = to;
    if (onColEnter) guarded(onColEnter);
    return true;
  }
  if (onColExit) {
    inColExit_ = true;
    const bool ok = guarded(onColExit);
    inColExit_ = false;
    if (!ok) return false;
    if (selectedIndex_ != from) return true;  // the hook chose another column itself
  }
  selectedIndex_ = to;
  if (onColEnter) guarded(onColEnter);
  return true;
}

void DataGrid::setSelectedIndex(int index) {
  if (columnCount() == 0) return;
  // An index out of range goes to the nearest column: 9 becomes 3 in a grid of four.
  index = std::clamp(index, 0, columnCount() - 1);
  if (index == selectedIndex_) return;
  const bool wasEditing = editorMode();
  const int row = currentRow();
  // Without a row there is no cell whose change could trigger currentChanged, and inside an exit
  // hook the outer move is still running. The hooks are therefore run directly; otherwise setting
  // the view's cell below leads through currentChanged to moveToColumn.
  if (row < 0 || row >= model_->rowCount() || inColExit_) {
    if (wasEditing) hideEditor(true);
    if (moveToColumn(selectedIndex_, index)) showCurrent(row, selectedIndex_);
    return;
  }
  if (multiSelect_)
    selectionModel()->setCurrentIndex(model_->index(row, index), QItemSelectionModel::NoUpdate);
  else
    setCurrentIndex(model_->index(row, index));
  // The editor stays open across a column move, as the host grid keeps its editor mode.
  if (wasEditing && selectedIndex_ == index && canEdit(index)) showEditor();
}

// The record moves before the column, so the column hooks already run on the new record. Cell
// changes made by showCurrent stop at the syncing_ test and move nothing.
void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);  // commits the editor of the cell left
  if (syncing_ || !current.isValid() || !dataSet_ || !dataSet_->active()) return;
  if (current.row() != dataSet_->recNo() - 1) {
    const bool moved = guarded([&] { dataSet_->setRecNo(current.row() + 1); });
    // Success alone is not enough: the data set may have ended on another record, so its position
    // is compared as well.
    if (!moved || dataSet_->recNo() - 1 != current.row()) {
      // The record could not be left (a before-post refused it): the cursor goes back.
      showCurrent(currentRow(), selectedIndex_);
      return;
    }
  }
  if (current.column() != selectedIndex_) {
    const int from = selectedIndex_;
    if (!moveToColumn(from, current.column())) {
      showCurrent(current.row(), from);
      return;
    }
  }
  // Moving the record re-shows the cell in the column selected before, so the view's cell is
  // checked against the selected column whatever happened above.
  if (currentIndex() != model()->index(current.row(), selectedIndex_))
    showCurrent(current.row(), selectedIndex_);
}

// False when the text in the open editor could not be stored.
bool DataGrid::allowExit() {
  if (!commitEditor()) return false;
  // An appended row left untouched goes away when the grid is left.
  if (dataSet_ && dataSet_->active() && dataSet_->state() == db::DataSet::State::Insert &&
      !dataSet_->modified())
    dataSet_->cancel();
  return true;
}

void DataGrid::cancelEdit() {
  if (!dataSet_ || !dataSet_->active()) return;
  const auto state = dataSet_->state();
  if (state == db::DataSet::State::Edit || state == db::DataSet::State::Insert) dataSet_->cancel();
}

void DataGrid::appendAtEnd() {
  if (readOnly_ || !dataSet_ || !dataSet_->canModify()) return;
  // A new row still untouched is used as it is, so repeated Down keys do not stack empty rows.
  if (dataSet_->state() == db::DataSet::State::Insert && !dataSet_->modified()) return;
  dataSet_->next();  // posts the record left
  // If the data set had a further record after all, next() has moved there and nothing is
  // appended.
  if (dataSet_->eof()) dataSet_->append();
}

void DataGrid::deleteCurrent() {
  if (readOnly_ || !dataSet_ || !dataSet_->active() || !dataSet_->canModify()) return;
  if (dataSet_->isEmpty()) return;
  if (confirmDelete_ &&
      messageDlg(gridText(kGridDeleteQuestion, QString::fromUtf8(kDeleteQuestion)),
                 MsgKind::Confirmation, MsgButtons::OkCancel) != MsgButton::Ok)
    return;
  dataSet_->deleteRecord();
}

// Keys answered with false stay with the editor, so a plain Delete erases characters. Escape gives
// up both the typed text and the record's pending changes, while Ctrl+Delete drops the text before
// deleting the record.
bool DataGrid::editorKey(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      hideEditor(true);
      return true;
    case Qt::Key_Escape:
      hideEditor(false);
      cancelEdit();
      return true;
    case Qt::Key_Delete:
      if (e->modifiers() & Qt::ControlModifier) {
        hideEditor(false);
        deleteCurrent();
        return true;
      }
      return false;
    default:
      return false;
  }
}

void DataGrid::keyPressEvent(QKeyEvent* e) {
  // One guard around the whole key handling, because appending, inserting, deleting and cancelling
  // call the data set without a guard of their own.
  guarded([&] { gridKey(e); });
}

void DataGrid::gridKey(QKeyEvent* e) {
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (editorMode())
        hideEditor(true);
      else
        showEditor();
      return;
    case Qt::Key_Escape:
      if (editorMode() ||
          (dataSet_ && dataSet_->active() && dataSet_->state() != db::DataSet::State::Browse)) {
        hideEditor(false);
        cancelEdit();
        return;
      }
      // With nothing to cancel, the key is passed on to the parent widget, such as a dialog that
      // closes on it.
      e->ignore();
      return;
    case Qt::Key_Down:
      // On the last row read, more rows are fetched first. With 32 rows and the cursor on 31, a
      // batch of 32 makes the last row 63, so the base class simply moves down; a row is appended
      // just when the cursor is still last and everything has been read. In an empty data set both
      // sides are -1, so Down appends there too.
      if (!ctrl && dataSet_ && dataSet_->active() && currentRow() == model_->rowCount() - 1) {
        if (model_->canFetchMore({})) model_->fetchMore({});
        if (currentRow() == model_->rowCount() - 1 && dataSet_->allFetched()) {
          appendAtEnd();
          return;
        }
      }
      break;
    case Qt::Key_Delete:
      if (ctrl) {
        deleteCurrent();
        return;
      }
      break;
    case Qt::Key_Space:
      // The key is used up even when the cell cannot be edited; passed on, it could start the cell
      // editor like any typed character.
      if (e->modifiers() == Qt::NoModifier && selectedIndex_ < columnCount() &&
          column(selectedIndex_).checkBox()) {
        toggleCheck(currentRow(), selectedIndex_);
        return;
      }
      break;
    case Qt::Key_Insert:
      if (!readOnly_ && dataSet_ && dataSet_->active() && dataSet_->canModify() &&
          e->modifiers() == Qt::NoModifier) {
        dataSet_->insert();
        return;
      }
      break;
    default:
      break;
  }
  QTableView::keyPressEvent(e);
}

}  // namespace ui
