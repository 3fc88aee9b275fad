// Radio group.
#include "RadioGroup.h"

#include <QGridLayout>
#include <QRadioButton>

namespace ui {

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(6, 2, 6, 2);
  grid->setSpacing(2);
}

void RadioGroup::setItems(const QStringList& captions, int columns) {
  qDeleteAll(buttons_);
  buttons_.clear();
  auto* grid = static_cast<QGridLayout*>(layout());
  columns = qMax(1, columns);
  const int rows = (int(captions.size()) + columns - 1) / columns;
  for (int i = 0; i < captions.size(); ++i) {
    auto* b = new QRadioButton(captions[i], this);
    b->setObjectName(QStringLiteral("%1_%2").arg(objectName()).arg(i));
    grid->addWidget(b, i % rows, i / rows);
    connect(b, &QRadioButton::clicked, this, [this, i] { emit clicked(i); });
    buttons_.append(b);
  }
}

int RadioGroup::itemIndex() const {
  for (int i = 0; i < buttons_.size(); ++i)
    if (buttons_[i]->isChecked()) return i;
  return -1;
}

void RadioGroup::setItemIndex(int index) {
  if (index >= 0 && index < buttons_.size()) buttons_[index]->setChecked(true);
}

}  // namespace ui
