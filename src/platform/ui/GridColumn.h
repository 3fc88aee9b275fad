// A column of a data grid: the field it shows, its title, width, colours and editability.
#pragma once

#include <QColor>
#include <QString>
#include <QVariant>
#include <functional>

namespace db {
class Field;
}

namespace ui {

class DataGrid;

class GridColumn {
 public:
  GridColumn(DataGrid* grid, const QString& fieldName);

  int index() const;
  QString fieldName() const { return fieldName_; }
  void setFieldName(const QString& name);
  // The title shown; the field's display label (or name) when empty.
  QString title() const;
  void setTitle(const QString& title);
  int width() const { return width_; }
  void setWidth(int width);
  bool visible() const { return visible_; }
  void setVisible(bool visible);
  // Read-only column; a read-only field or grid makes it read-only too (see DataGrid::canEdit).
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly);
  QColor color() const { return color_; }  // background; invalid: the grid's
  void setColor(const QColor& color);
  // Alignment of the cells; by default numbers to the right, the rest to the left.
  Qt::Alignment alignment() const;
  void setAlignment(Qt::Alignment alignment);
  Qt::Alignment titleAlignment() const { return titleAlignment_; }
  void setTitleAlignment(Qt::Alignment alignment);

  // The field of the open data set; nullptr when closed or absent.
  db::Field* field() const { return field_; }

  // A check-box column: each cell shows a box, ticked when the value reads `checked` as plain
  // text. A click on an editable cell, or Space on it, writes the other value to the field (the
  // record goes into editing and is posted when it is left, as any typed value).
  void setCheckBox(const QString& checked, const QString& unchecked);
  bool checkBox() const { return checkBox_; }
  QString checkedValue() const { return checkedValue_; }
  QString uncheckedValue() const { return uncheckedValue_; }

  // Text of the column's cells from their values, for a column that shows its field otherwise
  // than the field does (the field's own display format and get-text handler apply when unset).
  std::function<QString(const QVariant& value)> textOf;

 private:
  friend class DataGrid;
  void changed();
  DataGrid* grid_;
  QString fieldName_;
  QString title_;
  int width_ = 64;
  bool fitted_ = false;  // a field's column sized by the grid until code sets its width
  bool visible_ = true;
  bool readOnly_ = false;
  QColor color_;
  Qt::Alignment alignment_;
  Qt::Alignment titleAlignment_ = Qt::AlignCenter;
  bool checkBox_ = false;
  QString checkedValue_;
  QString uncheckedValue_;
  db::Field* field_ = nullptr;
};

}  // namespace ui
