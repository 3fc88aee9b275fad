// Date edit.
#include "DateEdit.h"

namespace ui {

// Keeps a date as dd/MM/yyyy text under an input mask; blanks left in the mask fail to parse, so
// Date() is then invalid.
DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent) {
  setInputMask(QStringLiteral("99/99/9999; "));
}

QDate DateEdit::Date() const {
  return QDate::fromString(Text(), QStringLiteral("dd/MM/yyyy"));
}

void DateEdit::setDate(const QDate& date) {
  if (!date.isValid()) {
    clearDate();
    return;
  }
  QLineEdit::setText(date.toString(QStringLiteral("dd/MM/yyyy")));
}

void DateEdit::clearDate() {
  QLineEdit::setText(QString());
}

}  // namespace ui
