// A date edit without time: "dd/mm/yyyy" typed over a mask. An empty one reads "  /  /    "
// (the blank mask), which is what callers compare its text with.
#pragma once

#include <QDate>
#include <QLineEdit>

namespace ui {

class DateEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit DateEdit(QWidget* parent = nullptr);

  static QString emptyText() { return QStringLiteral("  /  /    "); }
  // The text with the mask's blanks: "15/03/2024", "  /  /    ", "1 /03/    ".
  QString Text() const { return displayText(); }
  void setText(const QString& text) { QLineEdit::setText(text); }
  bool isEmpty() const { return Text() == emptyText(); }
  // The date typed; invalid when empty or not a date.
  QDate Date() const;
  void setDate(const QDate& date);  // an invalid date empties the edit
  void clearDate();
};

}  // namespace ui
