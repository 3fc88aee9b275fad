// TNumEdit: a single-line edit for one number with a fixed number of decimals. Without the
// focus it shows the number formatted (thousands separators, fixed decimals, its alignment);
// with the focus it shows the plain edit form, filters keystrokes so that only a well-formed
// number can be typed, and keeps the focus while the value is outside its range.
#pragma once

#include "Hooks.h"

#include <QLineEdit>
#include <functional>

namespace ui {

class TNumEdit : public QLineEdit, public FocusParticipant {
  Q_OBJECT
 public:
  explicit TNumEdit(QWidget* parent = nullptr);

  // The number: read from the text (digits and the first decimal separator, negated when the
  // text starts with "-"; an empty text reads 0); writing it rewrites the text.
  virtual double Value() const;
  void setValue(double value);
  int Decimals() const { return decimals_; }
  void setDecimals(int decimals);
  // Left, right or centred (Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter), in both faces.
  Qt::Alignment Alignment() const { return alignment_; }
  void setAlignment(Qt::Alignment alignment);
  bool ShowSeparator() const { return showSeparator_; }
  void setShowSeparator(bool on);
  // The range applies when either bound is not 0; both bounds belong to it.
  double MinValue() const { return minValue_; }
  void setMinValue(double value) { minValue_ = value; }
  double MaxValue() const { return maxValue_; }
  void setMaxValue(double value) { maxValue_ = value; }
  // Called (with the control as sender) instead of the beep when the focus would leave with the
  // value out of range.
  std::function<void(QObject* sender)> OnOutOfRange;

  // The two faces: "1234,50" while edited, "1.234,50" while shown (Brazilian separators).
  QString EditText(double value) const;
  virtual QString ShownText() const;

  void beforeEnter() override;
  bool allowExit() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The keystroke filter; false when the character was refused.
  bool filterChar(QChar ch);
  bool typeText(const QString& typed);  // false when it would not fit in the field
  void paintShown();

  int decimals_ = 2;
  Qt::Alignment alignment_ = Qt::AlignRight;
  bool showSeparator_ = true;
  double minValue_ = 0;
  double maxValue_ = 0;
  bool selectOnPress_ = false;
  bool entering_ = false;
};

}  // namespace ui
