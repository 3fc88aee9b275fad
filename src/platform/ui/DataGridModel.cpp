// Grid model over a data set.
#include "DataGridModel.h"

#include "DataGrid.h"
#include "platform/db/DataSet.h"

#include <utility>

namespace ui {

// Presents the records a data set has fetched as the rows of a Qt table. rows_ is the count the
// view has been told of and can differ for a while from the data set's fetchedCount(); fetches,
// insertions and removals end in reconcileTail, which announces the difference at the end of the
// list. Texts, titles and edits go through the grid's columns. The vertical header marks the
// current record, and indicatorRow_ remembers where that mark was last announced.
DataGridModel::DataGridModel(DataGrid* grid) : grid_(grid) {}

void DataGridModel::attach(db::DataSet* dataSet) {
  // The former data set's signals are cut first, so that they can no longer change rows_. The
  // count itself is left as it was until a reset or the next reconcileTail.
  for (auto& c : connections_) disconnect(c);
  connections_.clear();
  dataSet_ = dataSet;
  if (dataSet_) {
    connections_ << connect(dataSet_, &db::DataSet::rowsFetched, this,
                            [this](int, int) { rowsFetched(); });
    connections_ << connect(dataSet_, &db::DataSet::rowInserted, this,
                            [this](int row) { rowInserted(row); });
    connections_ << connect(dataSet_, &db::DataSet::rowRemoved, this,
                            [this](int row) { rowRemoved(row); });
    connections_ << connect(dataSet_, &db::DataSet::rowChanged, this, [this](int row) {
      // A row the view has not been told of yet has no valid index to announce.
      if (row < 0 || row >= rows_) return;
      emit dataChanged(index(row, 0), index(row, columnCount() - 1));
      indicatorChanged();
    });
    connections_ << connect(dataSet_, &db::DataSet::stateChanged, this,
                            [this] { indicatorChanged(); });
  }
}

int DataGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int DataGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_->columnCount();
}

QString DataGridModel::cellText(int row, int column, bool forEditing) const {
  const GridColumn& c = grid_->column(column);
  const db::Field* f = c.field();
  if (!f || !dataSet_ || !dataSet_->active() || row < 0 || row >= dataSet_->fetchedCount())
    return {};
  const QVariant v = dataSet_->valueAt(row, f->index());
  // textOf formats the raw value and takes precedence for display; an editor gets the field's own
  // text instead.
  if (c.textOf && !forEditing) return c.textOf(v);
  const db::DataSet::RowView view(*dataSet_, row);  // handlers see the drawn row's values
  // The field's text functions take no row, so they must run while the RowView is in scope.
  return forEditing ? f->text() : f->displayText();
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.column() >= grid_->columnCount()) return {};
  const GridColumn& c = grid_->column(index.column());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
      QString text;
      // Texts come from handlers of the form; a failing one shows an empty cell.
      try {
        text = cellText(index.row(), index.column(), role == Qt::EditRole);
      } catch (...) {
      }
      return text;
    }
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(c.alignment() | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      return c.color().isValid() ? QVariant(c.color()) : QVariant();
    default:
      return {};
  }
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal) {
    if (section < 0 || section >= grid_->columnCount()) return {};
    const GridColumn& c = grid_->column(section);
    if (role == Qt::DisplayRole) return c.title();
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(c.titleAlignment());
    return {};
  }
  if (role != Qt::DisplayRole || !dataSet_ || !dataSet_->active()) return {};
  // recNo counts from 1 and sections from 0: record 3 puts the mark on section 2.
  if (section != dataSet_->recNo() - 1) return QString();
  switch (dataSet_->state()) {
    case db::DataSet::State::Edit:
      return QStringLiteral("I");
    case db::DataSet::State::Insert:
      return QStringLiteral("*");
    default:
      return QStringLiteral("\u25B6");
  }
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (grid_->canEdit(index.column())) f |= Qt::ItemIsEditable;
  return f;
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  // No dataChanged is sent from here; the rowChanged connection and columnsChanged are what send
  // it.
  return grid_->commitCellText(index.row(), index.column(), value.toString());
}

bool DataGridModel::canFetchMore(const QModelIndex& parent) const {
  return !parent.isValid() && dataSet_ && dataSet_->active() && !dataSet_->allFetched();
}

void DataGridModel::fetchMore(const QModelIndex& parent) {
  if (!parent.isValid()) fetchRows(grid_->fetchBatch());
}

void DataGridModel::fetchRows(int count) {
  // The count can be zero or negative, as when fillViewport finds more rows known than the
  // viewport has room for.
  if (!canFetchMore({}) || count <= 0) return;
  // While this is set, rowsFetched ignores the signals of this read, so the view hears of all its
  // rows in one step.
  fetching_ = true;
  try {
    dataSet_->fetchMore(count);
  } catch (...) {
    // A cursor that fails while reading ends the list; the error shows on the next action.
  }
  fetching_ = false;
  // Runs after a failed read too, so that records fetched before the failure still appear.
  reconcileTail();
}

void DataGridModel::rowsFetched() {
  if (!fetching_) reconcileTail();
}

void DataGridModel::reconcileTail() {
  const int actual = dataSet_ && dataSet_->active() ? dataSet_->fetchedCount() : 0;
  // With 50 rows known and 80 fetched, rows 50 to 79 are inserted; if the data set is closed, the
  // actual count is 0 and rows 0 to 49 are removed.
  if (actual > rows_) {
    beginInsertRows({}, rows_, actual - 1);
    rows_ = actual;
    endInsertRows();
  } else if (actual < rows_) {
    beginRemoveRows({}, actual, rows_ - 1);
    rows_ = actual;
    endRemoveRows();
  }
}

void DataGridModel::rowInserted(int row) {
  // row == rows_ is an append. A row further on is not announced by position; reconcileTail then
  // adds whatever is lacking at the end.
  if (row >= 0 && row <= rows_) {
    beginInsertRows({}, row, row);
    ++rows_;
    endInsertRows();
  }
  reconcileTail();
}

void DataGridModel::rowRemoved(int row) {
  if (row >= 0 && row < rows_) {
    beginRemoveRows({}, row, row);
    --rows_;
    endRemoveRows();
  }
  reconcileTail();
}

void DataGridModel::reset(const std::function<void()>& inside) {
  beginResetModel();
  if (inside) inside();
  // Counted after the callback, which may have changed what the data set holds.
  rows_ = dataSet_ && dataSet_->active() ? dataSet_->fetchedCount() : 0;
  endResetModel();
}

void DataGridModel::columnsChanged(int first, int last) {
  emit headerDataChanged(Qt::Horizontal, first, last);
  // Without rows there is no valid top or bottom index to span.
  if (rows_ > 0) emit dataChanged(index(0, first), index(rows_ - 1, last));
}

void DataGridModel::indicatorChanged() {
  // Only the row that had the mark and the row that has it now are drawn again: announcing every
  // row made each edit and post of a long list lay the whole row header out again.
  const int row = dataSet_ && dataSet_->active() ? dataSet_->recNo() - 1 : -1;
  // Moving from record 5 to record 8 announces rows 4 and 7. A closed data set gives -1, which
  // clears the old mark and sets none.
  const int previous = std::exchange(indicatorRow_, row);
  if (previous >= 0 && previous < rows_ && previous != row)
    emit headerDataChanged(Qt::Vertical, previous, previous);
  // Announced even when the row is the same, because a change of state alone changes the mark's
  // shape.
  if (row >= 0 && row < rows_) emit headerDataChanged(Qt::Vertical, row, row);
}

}  // namespace ui
