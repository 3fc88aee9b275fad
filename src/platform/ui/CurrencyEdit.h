// A numeric edit for money and counts: a display format for the shown face and a number of
// decimals (two by default). An empty one reads 0; a value put in, typed or computed, reads
// back rounded to its decimals.
#pragma once

#include "TNumEdit.h"

namespace ui {

class CurrencyEdit : public TNumEdit {
  Q_OBJECT
 public:
  explicit CurrencyEdit(QWidget* parent = nullptr);

  // Display format of the shown face (",0.00", "###,##0.00", "0"); empty: the decimals with
  // thousands separators.
  QString DisplayFormat() const { return displayFormat_; }
  void setDisplayFormat(const QString& format);

  double Value() const override;
  QString ShownText() const override;

 private:
  QString displayFormat_;
};

// `value` rounded half away from zero to `decimals` places, on its decimal digits (2.345 gives
// 2.35).
double roundTo(double value, int decimals);

}  // namespace ui
