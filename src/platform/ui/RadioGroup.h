// A radio group: a box of exclusive choices laid out in columns, read and set by the index of
// the chosen item. Like the host toolkit's, it is one stop in the tab order: only the chosen
// item takes the focus from Tab or Enter, and the arrow keys move the choice inside the group.
#pragma once

#include <QGroupBox>
#include <QStringList>

class QGridLayout;
class QRadioButton;

namespace ui {

class RadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  explicit RadioGroup(QWidget* parent = nullptr);

  // The items' captions; their buttons are named after the group: "rgName_0", "rgName_1"...
  void setItems(const QStringList& items);
  QStringList items() const { return items_; }
  void setColumns(int columns);
  int columns() const { return columns_; }

  // The chosen item, -1 when none.
  int itemIndex() const;
  void setItemIndex(int index);
  QRadioButton* button(int index) const;
  int count() const { return int(buttons_.size()); }

 signals:
  // The user chose an item (a click or an arrow key); not sent by setItemIndex.
  void clicked();

 private:
  void relayout();
  void nameButtons();
  void updateTabStop();

  QStringList items_;
  QList<QRadioButton*> buttons_;
  QGridLayout* grid_;
  int columns_ = 1;
};

}  // namespace ui
