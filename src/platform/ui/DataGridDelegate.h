// Cell editor and cell painting of the data grid.
#pragma once

#include <QStyledItemDelegate>

namespace ui {

class DataGrid;

class DataGridDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit DataGridDelegate(DataGrid* grid);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  // The editor keeps what the user typed when the cell's value is refreshed under it.
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  // Only a text the user changed goes to the field.
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  // A click on a check-box cell ticks or clears it (the release that ends a double click does
  // not, so that a double click leaves what its handler wrote).
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

  static bool modified(const QWidget* editor);
  static void setModified(QWidget* editor, bool on);

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  DataGrid* grid_;
  bool releaseOfDoubleClick_ = false;
};

}  // namespace ui
