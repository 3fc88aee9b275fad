// The table model of a data grid: rows are the records the data set has read so far (more are
// read when the view asks for them), columns are the grid's columns.
#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <functional>

namespace db {
class DataSet;
}

namespace ui {

class DataGrid;
class GridColumn;

class DataGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit DataGridModel(DataGrid* grid);

  void attach(db::DataSet* dataSet);  // connects to the data set's notifications

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
  // Reads up to `count` more records now.
  void fetchRows(int count);

  // The text of a cell: the field's display text for the current record, the formatted value
  // for the others.
  QString cellText(int row, int column, bool forEditing) const;

  // Rebuilds everything (columns may change inside).
  void reset(const std::function<void()>& inside = {});
  void columnsChanged(int first, int last);
  void indicatorChanged();  // the current row's mark moved or changed

 private:
  void rowsFetched();
  void rowInserted(int row);
  void rowRemoved(int row);
  void reconcileTail();

  DataGrid* grid_;
  QPointer<db::DataSet> dataSet_;  // null once the data set's destruction begins
  int rows_ = 0;                   // rows the view knows of
  int indicatorRow_ = -1;          // the row whose mark was last announced
  bool fetching_ = false;
  QList<QMetaObject::Connection> connections_;
};

}  // namespace ui
