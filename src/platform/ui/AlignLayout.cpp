// Docking layout.
#include "AlignLayout.h"

#include <QWidget>

namespace ui {

AlignLayout::AlignLayout(QWidget* parent) : QLayout(parent) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(0);
  // The window keeps the size its form gives it; docked controls never force a minimum.
  setSizeConstraint(QLayout::SetNoConstraint);
}

AlignLayout::~AlignLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void AlignLayout::addWidget(QWidget* widget, Align align) {
  addChildWidget(widget);
  const int extent =
      (align == Align::Top || align == Align::Bottom) ? widget->height() : widget->width();
  entries_.append({new QWidgetItem(widget), align, extent});
  invalidate();
}

void AlignLayout::addItem(QLayoutItem* item) {
  entries_.append({item, Align::Client, 0});
}

int AlignLayout::count() const {
  return int(entries_.size());
}

QLayoutItem* AlignLayout::itemAt(int index) const {
  return index >= 0 && index < entries_.size() ? entries_[index].item : nullptr;
}

QLayoutItem* AlignLayout::takeAt(int index) {
  if (index < 0 || index >= entries_.size()) return nullptr;
  return entries_.takeAt(index).item;
}

void AlignLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  QRect free = rect;
  // Edges first, in the order of docking; a client control fills what they leave, wherever it
  // stands in that order (a panel docked after it still pushes it down).
  QList<QLayoutItem*> clients;
  for (Entry& e : entries_) {
    QWidget* w = e.item->widget();
    if (w && w->isHidden()) continue;
    if (e.align == Align::Client) {
      clients << e.item;
      continue;
    }
    // A control resized by code after docking keeps its new extent.
    if (w)
      e.extent = (e.align == Align::Top || e.align == Align::Bottom) ? w->height() : w->width();
    QRect r;
    switch (e.align) {
      case Align::Top:
        r = QRect(free.left(), free.top(), free.width(), e.extent);
        free.setTop(free.top() + e.extent);
        break;
      case Align::Bottom:
        r = QRect(free.left(), free.bottom() - e.extent + 1, free.width(), e.extent);
        free.setBottom(free.bottom() - e.extent);
        break;
      case Align::Left:
        r = QRect(free.left(), free.top(), e.extent, free.height());
        free.setLeft(free.left() + e.extent);
        break;
      case Align::Right:
        r = QRect(free.right() - e.extent + 1, free.top(), e.extent, free.height());
        free.setRight(free.right() - e.extent);
        break;
      case Align::Client:
        break;
    }
    e.item->setGeometry(r);
  }
  for (QLayoutItem* item : clients) item->setGeometry(free);
}

QSize AlignLayout::sizeHint() const {
  return minimumSize();
}

QSize AlignLayout::minimumSize() const {
  return QSize(0, 0);
}

}  // namespace ui
