// A radio group: a framed box with a caption and a list of choices, one of which is chosen
// (its item index), laid out in columns like the host toolkit's radio group.
#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QRadioButton;

namespace ui {

class RadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  explicit RadioGroup(QWidget* parent = nullptr);

  // The choices, from the top left, `columns` side by side (captions may carry '&').
  void setItems(const QStringList& captions, int columns = 1);
  int count() const { return int(buttons_.size()); }
  QRadioButton* button(int index) const { return buttons_.value(index); }
  // The chosen item (0-based), -1 when none.
  int itemIndex() const;
  void setItemIndex(int index);

 signals:
  // The user chose an item (not emitted by setItemIndex).
  void clicked(int index);

 private:
  QList<QRadioButton*> buttons_;
};

}  // namespace ui
