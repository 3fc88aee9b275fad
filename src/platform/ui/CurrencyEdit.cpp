// Currency edit.
#include "CurrencyEdit.h"

#include "platform/db/Format.h"

namespace ui {

double roundTo(double value, int decimals) {
  // The fixed-point text rounds on the decimal digits; reading it back gives the number.
  QString text =
      db::formatFloat(decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0'))
                                   : QStringLiteral("0"),
                      value);
  text.replace(db::FormatSettings::current().decimalSeparator, QLatin1Char('.'));
  return text.toDouble();
}

CurrencyEdit::CurrencyEdit(QWidget* parent) : TNumEdit(parent) {}

void CurrencyEdit::setDisplayFormat(const QString& format) {
  displayFormat_ = format;
  update();
}

double CurrencyEdit::Value() const {
  return roundTo(TNumEdit::Value(), Decimals());
}

QString CurrencyEdit::ShownText() const {
  if (displayFormat_.isEmpty()) return TNumEdit::ShownText();
  return db::formatFloat(displayFormat_, Value());
}

}  // namespace ui
