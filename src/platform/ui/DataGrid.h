// A data grid bound to a data set: rows read lazily as the view needs them, the current row
// following the data set's current record and the other way round, editing through the data
// set (typing puts it in edit, leaving the row posts, Esc cancels, Down past the last row
// appends, Ctrl+Delete deletes after a confirmation), a selected column with enter and exit
// hooks, title clicks, per-cell drawing, multi-row selection, check-box columns and a footer row
// of summaries.
#pragma once

#include "GridColumn.h"
#include "Hooks.h"

#include <QPointer>
#include <QTableView>
#include <memory>
#include <vector>

class QLineEdit;

namespace db {
class DataSet;
}

namespace ui {

class DataGridModel;
class DataGridFooter;

// What a drawing handler sees of one cell and may change.
struct DrawCellArgs {
  QPainter* painter = nullptr;
  QRect rect;
  int row = 0;     // 0-based record of the data set
  int column = 0;  // grid column index
  GridColumn* gridColumn = nullptr;
  bool selected = false;
  bool focused = false;
  QString text;
  QColor fontColor;
  QColor background;
  QFont font;
  bool defaultDraw = true;  // false: the handler painted the cell itself
  // A field of the drawn record (not the current one).
  std::function<QVariant(const QString& fieldName)> value;
};

class DataGrid : public QTableView, public FocusParticipant {
  Q_OBJECT
 public:
  explicit DataGrid(QWidget* parent = nullptr);
  ~DataGrid() override;

  void setDataSet(db::DataSet* dataSet);
  db::DataSet* dataSet() const;

  // Columns. Without added columns the grid shows every field of the open data set (columns
  // made at each opening, titled by the fields' display labels, visible as the fields are,
  // sized to their titles and to the rows first read, and stretched to fill the grid when they
  // leave room). A column is never narrower than its title: a width that would cut the title
  // shows the title whole.
  GridColumn& addColumn(const QString& fieldName, const QString& title = {}, int width = 64);
  int columnCount() const { return int(columns_.size()); }
  GridColumn& column(int index) const { return *columns_.at(size_t(index)); }
  GridColumn* columnByField(const QString& fieldName) const;

  // The selected column (the one with the focus cell); changing it runs the column's exit and
  // enter hooks.
  int selectedIndex() const { return selectedIndex_; }
  void setSelectedIndex(int index);
  db::Field* selectedField() const;
  int currentRow() const;  // 0-based; -1 when empty

  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool on);
  bool multiSelect() const { return multiSelect_; }
  // Several rows can be selected, as in the host grid: a click selects its row alone, Ctrl+click
  // adds or removes a row, Shift with Up, Down, PgUp or PgDn extends the selection from the row
  // where it started; Up, Down, PgUp and PgDn alone clear it. Selected rows are painted in the
  // highlight colour also while the grid has no focus.
  void setMultiSelect(bool on);
  QList<int> selectedRows() const;  // sorted, 0-based; empty unless multi-select
  void setRowSelected(int row, bool selected);
  bool rowIndicator() const { return rowIndicator_; }
  void setRowIndicator(bool on);
  bool confirmDelete() const { return confirmDelete_; }
  void setConfirmDelete(bool on) { confirmDelete_ = on; }
  void setTitleFont(const QFont& font);
  // Rows read per request of the view.
  int fetchBatch() const { return fetchBatch_; }
  void setFetchBatch(int rows) { fetchBatch_ = rows > 0 ? rows : 1; }

  // Footer row under the records, shown once a summary is added: the count of the data set's
  // records under column `column`, written with a display format ("Total:,0" gives
  // "Total:1.234"). Counting reads every record of the open data set.
  void addFooterCount(int column, const QString& displayFormat);
  bool footerVisible() const;
  // The summary text under a column; empty when the column has none.
  QString footerText(int column) const;

  // Check-box columns: whether the cell's box is ticked, and the click on it (the other value is
  // written when the cell can be edited now; only the current row's cell takes it).
  bool cellChecked(int row, int column) const;
  void toggleCheck(int row, int column);

  // True when a cell of `column` can be edited now.
  bool canEdit(int column) const;
  bool editorMode() const;
  void showEditor();
  // Ends cell editing; with `commit` the typed text goes to the field.
  void hideEditor(bool commit = true);

  // Hooks, all run guarded.
  std::function<void()> onColEnter;
  std::function<void()> onColExit;  // raising keeps the column
  std::function<void(GridColumn& column)> onTitleClick;
  std::function<void()> onDblClick;
  std::function<void(DrawCellArgs& cell)> onDrawColumnCell;

  bool allowExit() override;

 signals:
  void titleClicked(int column);

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  // Keeps room for the footer below the rows.
  void updateGeometries() override;
  // Fields' columns are stretched again to the new width; the current row stays in view.
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;
  // Typing in a read-only grid does not jump to a matching row (the host grid does not).
  void keyboardSearch(const QString&) override {}

 private:
  friend class DataGridModel;
  friend class DataGridDelegate;
  friend class GridColumn;

  void columnChanged(GridColumn* column);
  void applyColumns();
  // The width shown for a column: its own, widened to hold its title.
  int shownWidth(int column) const;
  int titleWidth(int column) const;
  // Fields' columns: each sized to its title and the rows read, then stretched to the grid.
  void fitColumnsToContents();
  void rebuildColumns();  // dynamic columns and field pointers, at each opening
  void fillViewport();    // reads the rows the grid has room for
  void syncCurrentFromDataSet();
  void showCurrent(int row, int column);
  bool moveToColumn(int from, int to);
  bool commitCellText(int row, int column, const QString& text);
  void editorEdited(QLineEdit* editor);
  bool commitEditor();
  void gridKey(QKeyEvent* event);
  bool editorKey(QKeyEvent* event);  // keys typed in the cell editor; true when handled
  void appendAtEnd();
  void deleteCurrent();
  void cancelEdit();
  void fitRowsAboveFooter();

  // Null as soon as the data set's destruction begins, also for a grid whose own handler of
  // it has not run yet (another grid's handler may move the focus here first).
  QPointer<db::DataSet> dataSet_;
  std::unique_ptr<DataGridModel> model_;
  std::vector<std::unique_ptr<GridColumn>> columns_;
  bool dynamicColumns_ = true;
  int selectedIndex_ = 0;
  bool readOnly_ = false;
  bool multiSelect_ = false;
  bool rowIndicator_ = true;
  bool confirmDelete_ = true;
  int fetchBatch_ = 32;
  bool syncing_ = false;
  bool inColExit_ = false;
  QPointer<QLineEdit> editor_;
  DataGridFooter* footer_ = nullptr;  // child widget, made by the first summary
  bool placingFooter_ = false;
  bool fitting_ = false;
  QList<QMetaObject::Connection> connections_;
};

}  // namespace ui
