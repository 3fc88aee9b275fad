// Small controls of the host toolkit's designer palette, rebuilt on Qt widgets: panels with a
// colour, bevel lines, flat speed buttons and a tool bar that lines its buttons up.
#pragma once

#include <QColor>
#include <QFrame>
#include <QToolButton>

class QAbstractButton;
class QLabel;
class QHBoxLayout;

namespace ui {

class AlignLayout;

// A panel with a flat colour; its children may be aligned through its AlignLayout.
class Panel : public QFrame {
  Q_OBJECT
 public:
  explicit Panel(QWidget* parent = nullptr);
  void setColor(const QColor& color);
  QColor color() const;
  AlignLayout* alignLayout();  // created on first use
};

// A bevel drawn as one line along the bottom of its area (shadow over highlight).
class Bevel : public QWidget {
  Q_OBJECT
 public:
  explicit Bevel(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A flat button that never takes the focus (so the focused field keeps it, as with the host's
// speed buttons). Its caption may carry a '&' accelerator.
class SpeedButton : public QToolButton {
  Q_OBJECT
 public:
  explicit SpeedButton(QWidget* parent = nullptr);
  SpeedButton(const QString& caption, QWidget* parent = nullptr);
};

// A caption with its designer name at (x, y) of its parent, sized to its text.
QLabel* placeLabel(QWidget* parent, const char* name, const QString& text, int x, int y);

// Bold navy caption, as the tool bars of the product use.
void setToolButtonFont(QWidget* button);

// A tool bar: its controls stand in a row from the left, in the order they were added.
class ToolBar : public QWidget {
  Q_OBJECT
 public:
  explicit ToolBar(QWidget* parent = nullptr);
  // Adds a control at its current size.
  void addControl(QWidget* control);
  // Adds a button at the tool bar's default button size.
  void addButton(QAbstractButton* button);
  void insertControl(int index, QWidget* control);
  // Default size of the buttons that derived forms add.
  QSize buttonSize() const { return buttonSize_; }
  void setButtonSize(const QSize& size) { buttonSize_ = size; }

 private:
  QHBoxLayout* row_;
  QSize buttonSize_{70, 26};
};

// Runs the click handlers of a button the way the host's Click method does: also while the
// button is hidden or disabled.
void performClick(QAbstractButton* button);

}  // namespace ui
