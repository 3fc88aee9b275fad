// Grid column settings; every change is shown at once.
#include "GridColumn.h"

#include "DataGrid.h"
#include "platform/db/Field.h"

namespace ui {

GridColumn::GridColumn(DataGrid* grid, const QString& fieldName)
    : grid_(grid), fieldName_(fieldName) {}

// Compares addresses, so columns showing the same field stay distinct; -1 means the grid does not
// hold this column.
int GridColumn::index() const {
  for (int i = 0; i < grid_->columnCount(); ++i)
    if (&grid_->column(i) == this) return i;
  return -1;
}

void GridColumn::changed() {
  grid_->columnChanged(this);
}

void GridColumn::setFieldName(const QString& name) {
  fieldName_ = name;
  grid_->rebuildColumns();
}

// The title set by code wins, then the field's display label, then the field's name. With no field
// attached, the column's own field name is shown.
QString GridColumn::title() const {
  if (!title_.isEmpty()) return title_;
  if (field_) return field_->displayLabel.isEmpty() ? field_->fieldName() : field_->displayLabel;
  return fieldName_;
}

void GridColumn::setTitle(const QString& title) {
  title_ = title;
  changed();
}

void GridColumn::setWidth(int width) {
  width_ = width;
  // A width set by code ends the grid's own sizing of this column.
  fitted_ = false;
  changed();
}

void GridColumn::setVisible(bool visible) {
  visible_ = visible;
  changed();
}

void GridColumn::setReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  changed();
}

void GridColumn::setColor(const QColor& color) {
  color_ = color;
  changed();
}

// Zero flags mean unset, so setAlignment with an empty value brings back the default chosen by the
// field's type.
Qt::Alignment GridColumn::alignment() const {
  if (alignment_) return alignment_;
  return field_ && field_->isNumeric() ? Qt::AlignRight : Qt::AlignLeft;
}

void GridColumn::setAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  changed();
}

// Both values are stored before changed(), so the grid never sees a check-box column with the old
// pair.
void GridColumn::setCheckBox(const QString& checked, const QString& unchecked) {
  checkBox_ = true;
  checkedValue_ = checked;
  uncheckedValue_ = unchecked;
  changed();
}

void GridColumn::setTitleAlignment(Qt::Alignment alignment) {
  titleAlignment_ = alignment;
  changed();
}

}  // namespace ui
