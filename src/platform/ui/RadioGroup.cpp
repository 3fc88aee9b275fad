// The radio group.
#include "RadioGroup.h"

#include <QGridLayout>
#include <QRadioButton>

namespace ui {

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent), grid_(new QGridLayout(this)) {
  grid_->setContentsMargins(6, 2, 6, 2);
  grid_->setVerticalSpacing(0);
  // Button names derive from the group's name, so renaming the group must rename them too.
  connect(this, &QObject::objectNameChanged, this, &RadioGroup::nameButtons);
}

// The choice is kept by index, not by caption: index 2 survives when the new list has three or
// more items, and a shorter list leaves nothing chosen.
void RadioGroup::setItems(const QStringList& items) {
  const int chosen = itemIndex();
  qDeleteAll(buttons_);
  buttons_.clear();
  items_ = items;
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], this);
    // toggled also fires for changes made by code, so the tab stop follows every change of choice;
    // clicked is passed on for the user's actions only.
    connect(b, &QRadioButton::toggled, this, [this] { updateTabStop(); });
    connect(b, &QRadioButton::clicked, this, &RadioGroup::clicked);
    buttons_.append(b);
  }
  nameButtons();
  relayout();
  setItemIndex(chosen < count() ? chosen : -1);
}

void RadioGroup::setColumns(int columns) {
  columns_ = qMax(1, columns);
  relayout();
}

void RadioGroup::relayout() {
  // Rounded up: 5 items in 2 columns give 3 rows, so items 0 to 2 fill the first column and 3 and
  // 4 the second.
  const int rows = (count() + columns_ - 1) / columns_;
  // Items run down the first column, then down the next, as the host's groups fill them.
  for (int i = 0; i < count(); ++i)
    grid_->addWidget(buttons_[i], i % qMax(1, rows), i / qMax(1, rows));
}

void RadioGroup::nameButtons() {
  for (int i = 0; i < count(); ++i)
    buttons_[i]->setObjectName(objectName() + QLatin1Char('_') + QString::number(i));
}

int RadioGroup::itemIndex() const {
  for (int i = 0; i < count(); ++i)
    if (buttons_[i]->isChecked()) return i;
  return -1;
}

void RadioGroup::setItemIndex(int index) {
  if (index >= 0 && index < count()) {
    buttons_[index]->setChecked(true);
  } else {
    // Auto-exclusive buttons cannot all be unchecked one by one.
    for (QRadioButton* b : buttons_) b->setAutoExclusive(false);
    for (QRadioButton* b : buttons_) b->setChecked(false);
    for (QRadioButton* b : buttons_) b->setAutoExclusive(true);
  }
  // Needed even though toggled calls it: new buttons with no choice change no state, so no signal
  // would come.
  updateTabStop();
}

QRadioButton* RadioGroup::button(int index) const {
  return index >= 0 && index < count() ? buttons_[index] : nullptr;
}

// One button at a time accepts Tab: the chosen one, or the first when none is chosen, so that the
// group stays reachable.
void RadioGroup::updateTabStop() {
  const int chosen = itemIndex();
  for (int i = 0; i < count(); ++i)
    buttons_[i]->setFocusPolicy(i == chosen || (chosen < 0 && i == 0) ? Qt::StrongFocus
                                                                      : Qt::ClickFocus);
}

}  // namespace ui
