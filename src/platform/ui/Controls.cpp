// Panels, bevels, speed buttons and tool bars.
#include "Controls.h"

#include "AlignLayout.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <algorithm>

namespace ui {

// Sets up small widgets whose look comes from the palette and whose place comes from a layout.
// Panel creates its docking layout on demand, and ToolBar keeps its controls in a row at fixed
// sizes.
Panel::Panel(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::NoFrame);
  setAutoFillBackground(true);
}

void Panel::setColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, color);
  setPalette(p);
}

QColor Panel::color() const {
  return palette().color(QPalette::Window);
}

AlignLayout* Panel::alignLayout() {
  if (auto* existing = qobject_cast<AlignLayout*>(layout())) return existing;
  return new AlignLayout(this);
}

Bevel::Bevel(QWidget* parent) : QWidget(parent) {}

void Bevel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The two lines fill the last two pixel rows: at height 20, dark at 18 and light at 19.
  const int y = height() - 2;
  p.setPen(palette().color(QPalette::Dark));
  p.drawLine(0, y, width() - 1, y);
  p.setPen(palette().color(QPalette::Light));
  p.drawLine(0, y + 1, width() - 1, y + 1);
}

SpeedButton::SpeedButton(QWidget* parent) : QToolButton(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAutoRaise(true);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

SpeedButton::SpeedButton(const QString& caption, QWidget* parent) : SpeedButton(parent) {
  setText(caption);
}

void setToolButtonFont(QWidget* button) {
  QFont f = button->font();
  f.setBold(true);
  button->setFont(f);
  QPalette p = button->palette();
  p.setColor(QPalette::ButtonText, QColor(0, 0, 128));
  p.setColor(QPalette::WindowText, QColor(0, 0, 128));
  button->setPalette(p);
}

ToolBar::ToolBar(QWidget* parent) : QWidget(parent), row_(new QHBoxLayout(this)) {
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(0);
  // This stretch stays last and takes the spare width, which keeps the controls at the left.
  row_->addStretch(1);
  setAutoFillBackground(true);
}

void ToolBar::addControl(QWidget* control) {
  // The count includes the stretch: with two controls it is 3, so the new one goes in at index 2,
  // before the stretch.
  insertControl(row_->count() - 1, control);
}

void ToolBar::addButton(QAbstractButton* button) {
  // A caption wider than the default button widens its button rather than being cut.
  button->resize(std::max(buttonSize_.width(), button->sizeHint().width()), buttonSize_.height());
  // The resize has to come first, because insertControl() freezes the size the button has then.
  addControl(button);
}

void ToolBar::insertControl(int index, QWidget* control) {
  control->setFixedSize(control->size());
  row_->insertWidget(index, control, 0, Qt::AlignTop);
}

void performClick(QAbstractButton* button) {
  // Emits the signal directly because click() does nothing on a disabled button; a checkable
  // button keeps its state.
  if (button) emit button->clicked(button->isChecked());
}

}  // namespace ui
