// One page of a text-mode report drawn as it comes out of the printer: the characters in a
// fixed-width font at their places on paper, condensed and expanded ones narrower and wider,
// bold and italic as printed, every accented letter already plain.
#pragma once

#include "TextPage.h"

#include <QWidget>

namespace textprint {

class TextPageView : public QWidget {
  Q_OBJECT
 public:
  explicit TextPageView(QWidget* parent = nullptr);

  void setPage(const TextPage* page);  // not owned; nullptr shows nothing
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int charWidth() const;
  int lineHeight() const;

  const TextPage* page_ = nullptr;
  QFont font_;
};

}  // namespace textprint
