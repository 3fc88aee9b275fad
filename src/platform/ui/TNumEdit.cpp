// TNumEdit: texts, keystroke filter, range check and the shown face.
#include "TNumEdit.h"

#include "Beep.h"
#include "Guard.h"
#include "platform/db/Format.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace ui {

namespace {

QChar decimalSeparator() {
  return db::FormatSettings::current().decimalSeparator;
}

bool isDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Two decimals give ",0.00" with grouping and "0.00" without; the pattern uses a dot whatever the
// current decimal separator is.
QString numberFormat(int decimals, bool grouping) {
  QString f = grouping ? QStringLiteral(",0") : QStringLiteral("0");
  if (decimals > 0) f += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
  return f;
}

// The characters that Backspace, Ctrl+C, Ctrl+V and Ctrl+X produce as key presses.
const QChar kBackspace(8), kCopy(3), kPaste(22), kCut(24);

}  // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
  // beforeEnter and allowExit are called by the event router, so it must exist even when no hook
  // was set on this control.
  installEventRouter();
  QLineEdit::setAlignment(alignment_ | Qt::AlignVCenter);
}

// Other characters are skipped, so with a decimal comma "-1.234,50" reads as -1234.5. A second
// separator is dropped but the digits after it still count.
double TNumEdit::Value() const {
  const QString t = text();
  const QChar ds = decimalSeparator();
  QString kept;
  bool separator = false;
  for (QChar c : t) {
    if (isDigit(c)) {
      kept += c;
    } else if (c == ds && !separator) {
      kept += QLatin1Char('.');
      separator = true;
    }
  }
  if (kept.isEmpty()) return 0;
  // The leading zero lets a text such as ",5" parse as 0.5.
  double v = (QLatin1Char('0') + kept).toDouble();
  if (t.startsWith(QLatin1Char('-'))) v = -v;
  return v;
}

QString TNumEdit::EditText(double value) const {
  return db::formatFloat(numberFormat(decimals_, false), value);
}

QString TNumEdit::ShownText() const {
  return db::formatFloat(numberFormat(decimals_, showSeparator_), Value());
}

void TNumEdit::setValue(double value) {
  setText(EditText(value));
  if (hasFocus()) selectAll();
  update();
}

void TNumEdit::setDecimals(int decimals) {
  // The text is the only store of the value, so decimals cut off here do not come back when the
  // number is raised again.
  const double v = Value();
  decimals_ = std::max(0, decimals);
  setText(EditText(v));
  if (hasFocus()) selectAll();
  update();
}

void TNumEdit::setAlignment(Qt::Alignment alignment) {
  alignment &= Qt::AlignHorizontal_Mask;
  if (alignment == alignment_) return;
  alignment_ = alignment;
  QLineEdit::setAlignment(alignment_ | Qt::AlignVCenter);
  if (hasFocus()) selectAll();
}

void TNumEdit::setShowSeparator(bool on) {
  if (on == showSeparator_) return;
  showSeparator_ = on;
  update();
}

// Puts the text into edit form before the enter handler runs, and marks the next focus-in event as
// a real entry. A focus-in without this mark leaves the selection as it is.
void TNumEdit::beforeEnter() {
  setText(EditText(Value()));
  entering_ = true;
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
  guarded([&] {
    QLineEdit::focusInEvent(event);
    if (!entering_) return;
    entering_ = false;
    selectAll();
    // The mouse press arrives after the focus and would undo the selection, so mousePressEvent has
    // to select again.
    selectOnPress_ = event->reason() == Qt::MouseFocusReason;
  });
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
  guarded([&] {
    QLineEdit::focusOutEvent(event);
    // paintEvent picks the face by hasFocus(), so losing the focus needs a repaint.
    update();
  });
}

bool TNumEdit::allowExit() {
  // Two zero bounds mean no range. With 0 and 100, the value 100 may leave and 100,5 may not.
  if (minValue_ == 0 && maxValue_ == 0) return true;
  const double v = Value();
  if (v <= maxValue_ && v >= minValue_) return true;
  if (OnOutOfRange)
    OnOutOfRange(this);
  else
    beep();
  selectAll();
  return false;
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
  guarded([&] {
    const bool select = selectOnPress_;
    // Cleared on the first press, so that later clicks place the caret normally.
    selectOnPress_ = false;
    QLineEdit::mousePressEvent(event);
    if (select && event->button() == Qt::LeftButton) selectAll();
  });
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
  guarded([&] {
    const QChar ch = keyChar(*event);
    if (ch.isNull() || isReadOnly()) {
      QLineEdit::keyPressEvent(event);
      return;
    }
    // A refused key is accepted as well, so it does not travel on to the parent widget.
    event->accept();
    if (!filterChar(ch)) beep();
  });
}

// Builds the text as it would be after typing, with the selection replaced, and measures that
// before changing anything.
bool TNumEdit::typeText(const QString& typed) {
  QString after = text();
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  after.replace(start, int(selectedText().size()), typed);
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  r = r.marginsRemoved(textMargins());
  // No more than fits: the edit is never scrolled sideways.
  if (fontMetrics().horizontalAdvance(after) > r.width() - 4) return false;
  insert(typed);
  return true;
}

// The order matters: characters are screened first, then the minus sign, separator and digit rules
// may adjust the text, and what is left is edited or typed. A false result makes keyPressEvent
// beep.
bool TNumEdit::filterChar(QChar ch) {
  const QChar ds = decimalSeparator();
  // Either key types the current separator.
  if (ch == QLatin1Char(',') || ch == QLatin1Char('.')) ch = ds;
  const bool allowed = isDigit(ch) || ch == QLatin1Char('-') || ch == ds || ch == kBackspace ||
                       ch == kCopy || ch == kPaste || ch == kCut;
  if (!allowed) return false;

  const QString t = text();
  const int caret = cursorPosition();
  const bool selection = hasSelectedText();
  // An empty text counts as fully selected: in both cases the key starts a new number.
  const bool allSelected = t.isEmpty() || (selection && selectedText().size() == t.size());
  // Nothing can be typed in front of the minus sign.
  if (Value() < 0 && caret == 0 && !selection && ch != QLatin1Char('-')) return false;
  if (ch == ds && decimals_ == 0) return false;

  // The minus sign toggles the sign and moves the caret along with its digit: "12" becomes "-12"
  // and back. A zero value stays unchanged, without a beep.
  if (ch == QLatin1Char('-')) {
    if (allSelected) return typeText(QString(ch));
    const double v = Value();
    if (v > 0) {
      setText(QLatin1Char('-') + t);
      setCursorPosition(caret + 1);
    } else if (v < 0) {
      setText(t.mid(1));
      setCursorPosition(std::max(0, caret - 1));
    }
    return true;
  }

  if (ch == ds && !allSelected) {
    // A second separator is not inserted; the caret jumps behind the existing one.
    const int existing = int(t.indexOf(ds));
    if (existing >= 0) {
      setCursorPosition(existing + 1);
      return true;
    }
    const int at = selection ? selectionStart() : caret;
    // Digits beyond the allowed decimals are cut first: with two decimals, a separator typed after
    // the 2 of "123456" leaves "1234" and then gives "12,34".
    if (t.size() - at > decimals_) {
      setText(t.left(at + decimals_));
      setCursorPosition(at);
    }
    return typeText(QString(ch));
  }

  if (isDigit(ch) && !selection) {
    const int separator = int(t.indexOf(ds));
    // With the decimals full, typing 7 behind the comma of "12,50" drops the 0 and gives "12,75".
    // At the end of the text there is no digit to give up, so the key is refused.
    if (separator >= 0 && caret > separator && t.size() - separator - 1 >= decimals_) {
      if (caret >= t.size()) return false;
      // The last digit makes room, so the number of decimals stays.
      setText(t.left(t.size() - 1));
      // setText moves the caret to the end, so it is put back before the digit is typed.
      setCursorPosition(caret);
    }
  }

  if (ch == kBackspace) {
    backspace();
    return true;
  }
  if (ch == kCopy) {
    copy();
    return true;
  }
  if (ch == kPaste) {
    paste();
    return true;
  }
  if (ch == kCut) {
    cut();
    return true;
  }
  // Reached by digits, and by a separator that replaces the whole text.
  return typeText(QString(ch));
}

void TNumEdit::paintEvent(QPaintEvent* event) {
  if (hasFocus()) {
    guarded([&] { QLineEdit::paintEvent(event); });
    return;
  }
  guarded([this] { paintShown(); });
}

void TNumEdit::paintShown() {
  QPainter p(this);
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
  QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  // The 2 pixels taken off each side match the 4 that typeText keeps free.
  r = r.marginsRemoved(textMargins()).adjusted(2, 0, -2, 0);
  p.setFont(font());
  p.setPen(isEnabled() ? palette().color(QPalette::Active, QPalette::Text)
                       : palette().color(QPalette::Disabled, QPalette::Text));
  p.drawText(r, int(alignment_ | Qt::AlignVCenter), ShownText());
}

}  // namespace ui
