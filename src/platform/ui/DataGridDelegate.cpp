// Grid cell editor and painting.
#include "DataGridDelegate.h"

#include "DataGrid.h"
#include "DataGridModel.h"
#include "Guard.h"
#include "platform/db/DataSet.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

namespace {
// Edits and paints the cells of a DataGrid. A text cell gets a QLineEdit, and a dynamic property
// on that editor marks a user's change: setEditorData leaves a marked editor alone, and
// setModelData writes back only a marked one. Check-box cells have no editor; editorEvent toggles
// them through the grid instead. paint gathers the cell's look in a DrawCellArgs, offers it to the
// grid's onDrawColumnCell handler, and does the default drawing if defaultDraw is still set
// afterwards.
const char* const kModified = "_ui_modified";
}

DataGridDelegate::DataGridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

bool DataGridDelegate::modified(const QWidget* editor) {
  return editor && editor->property(kModified).toBool();
}

void DataGridDelegate::setModified(QWidget* editor, bool on) {
  if (editor) editor->setProperty(kModified, on);
}

QWidget* DataGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
  if (grid_->column(index.column()).checkBox()) return nullptr;  // ticked by a click or Space
  auto* editor = new QLineEdit(parent);
  editor->setFrame(false);
  editor->setAlignment(grid_->column(index.column()).alignment() | Qt::AlignVCenter);
  grid_->editor_ = editor;
  DataGrid* grid = grid_;
  // textEdited fires for typing but not for setText, so filling the editor in setEditorData does
  // not count as an edit. With the grid as context object, the connection ends with the grid as
  // well as with the editor.
  connect(editor, &QLineEdit::textEdited, grid, [grid, editor] { grid->editorEdited(editor); });
  return editor;
}

void DataGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (modified(editor)) return;
  if (auto* line = qobject_cast<QLineEdit*>(editor))
    line->setText(index.data(Qt::EditRole).toString());
}

void DataGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (!line || !modified(line)) return;
  // Cleared before the write: if setData refreshes the cell, setEditorData may then replace the
  // typed text with the field's own, and a second commit of the same text does nothing.
  setModified(line, false);
  model->setData(index, line->text(), Qt::EditRole);
}

bool DataGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (!index.isValid() || !grid_->column(index.column()).checkBox())
    return QStyledItemDelegate::editorEvent(event, model, option, index);
  switch (event->type()) {
    case QEvent::MouseButtonDblClick:
      // A double click arrives as press, release, double click, release: the first release toggles
      // the box, and this flag makes the last one do nothing.
      releaseOfDoubleClick_ = true;
      return false;  // the grid's double-click handler runs
    case QEvent::MouseButtonRelease: {
      const bool afterDouble = releaseOfDoubleClick_;
      // Reset whichever button was released, so that the flag cannot swallow a later click.
      releaseOfDoubleClick_ = false;
      if (afterDouble || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return true;
      grid_->toggleCheck(index.row(), index.column());
      return true;
    }
    default:
      return false;
  }
}

bool DataGridDelegate::eventFilter(QObject* object, QEvent* event) {
  // The grid gets the key ahead of the base filter, which would itself commit or close the editor
  // on Tab, Enter or Esc.
  if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(object)) {
    bool handled = false;
    guarded([&] { handled = grid_->editorKey(static_cast<QKeyEvent*>(event)); });
    if (handled) return true;
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

void DataGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  QStyleOptionViewItem opt(option);
  initStyleOption(&opt, index);
  GridColumn& column = grid_->column(index.column());
  DrawCellArgs cell;
  cell.painter = painter;
  cell.rect = opt.rect;
  cell.row = index.row();
  cell.column = index.column();
  cell.gridColumn = &column;
  cell.selected = opt.state & QStyle::State_Selected;
  cell.focused = opt.state & QStyle::State_HasFocus;
  cell.text = opt.text;
  cell.font = opt.font;
  const QPalette& pal = opt.palette;
  // Selection wins over the column's own color, which wins over the palette's base.
  cell.background = cell.selected              ? pal.color(QPalette::Highlight)
                    : column.color().isValid() ? column.color()
                                               : pal.color(QPalette::Base);
  cell.fontColor = cell.selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text);
  db::DataSet* dataSet = grid_->dataSet();
  const int row = index.row();
  // Looks a field up by name in the drawn row, which need not be the current record; a closed data
  // set or an unknown name gives an empty value.
  cell.value = [dataSet, row](const QString& fieldName) -> QVariant {
    if (!dataSet || !dataSet->active()) return {};
    const db::Field* f = dataSet->findField(fieldName);
    return f ? dataSet->valueAt(row, f->index()) : QVariant();
  };
  if (grid_->onDrawColumnCell) {
    // Saved and restored around the handler, so that a pen, font or clip it sets does not carry
    // over into the default drawing.
    painter->save();
    guarded([&] { grid_->onDrawColumnCell(cell); });
    painter->restore();
  }
  if (!cell.defaultDraw) return;
  painter->save();
  painter->fillRect(cell.rect, cell.background);
  if (column.checkBox()) {
    QStyleOptionButton box;
    box.state =
        QStyle::State_Enabled |
        (grid_->cellChecked(index.row(), index.column()) ? QStyle::State_On : QStyle::State_Off);
    const QStyle* style = grid_->style();
    const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, grid_),
                     style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, grid_));
    // Centres the indicator: one of 13 by 13 is moved 6 left and 6 up from the cell's centre,
    // which puts its middle pixel there.
    box.rect = QRect(cell.rect.center() - QPoint(size.width() / 2, size.height() / 2), size);
    box.palette = opt.palette;
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, grid_);
    // This branch returns early and so needs its own restore to match the save above; a check-box
    // cell gets neither text nor focus frame.
    painter->restore();
    return;
  }
  painter->setFont(cell.font);
  painter->setPen(cell.fontColor);
  const QRect textRect = cell.rect.adjusted(2, 0, -2, 0);
  painter->drawText(textRect, int(column.alignment() | Qt::AlignVCenter), cell.text);
  if (cell.focused) {
    painter->setPen(QPen(cell.fontColor, 1, Qt::DotLine));
    // A one-pixel pen draws the right and bottom edges just outside the rectangle, so one pixel is
    // taken off to keep the frame inside the cell.
    painter->drawRect(cell.rect.adjusted(0, 0, -1, -1));
  }
  painter->restore();
}

}  // namespace ui
