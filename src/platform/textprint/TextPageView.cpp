// Drawing a text page: each piece left on paper is drawn at its position, scaled horizontally
// by its pitch against the 10-pitch grid of the fixed-width font.
#include "TextPageView.h"

#include "Transliterate.h"

#include <QFontDatabase>
#include <QPainter>

namespace textprint {

namespace {
// Paints one page on a white sheet with a margin, using the width of one character as the unit of
// the grid. setPage() stores the page and resizes the widget from sizeHint(); paintEvent() then
// asks the page for each row's segments and draws them. The view keeps only a pointer, so the page
// must stay alive until another page or null is set.
constexpr int kMargin = 16;
}

TextPageView::TextPageView(QWidget* parent) : QWidget(parent) {
  font_ = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font_.setPointSize(11);
  setAutoFillBackground(false);
}

void TextPageView::setPage(const TextPage* page) {
  page_ = page;
  updateGeometry();
  // Resized explicitly, because a scroll area leaves its widget's size alone unless told
  // otherwise.
  resize(sizeHint());
  update();
}

int TextPageView::charWidth() const {
  return QFontMetrics(font_).horizontalAdvance(QLatin1Char('M'));
}

int TextPageView::lineHeight() const {
  return QFontMetrics(font_).lineSpacing();
}

QSize TextPageView::sizeHint() const {
  if (!page_) return {2 * kMargin, 2 * kMargin};
  return {page_->columns() * charWidth() + 2 * kMargin, page_->rows() * lineHeight() + 2 * kMargin};
}

void TextPageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!page_) return;
  painter.setPen(QColor(200, 200, 200));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.setPen(Qt::black);
  const int cw = charWidth();
  const int ascent = QFontMetrics(font_).ascent();
  for (int row = 1; row <= page_->rows(); ++row) {
    // drawText() takes the baseline, not the top of the line, hence the ascent.
    const int baseline = kMargin + (row - 1) * lineHeight() + ascent;
    for (const Segment& segment : page_->segments(row)) {
      QFont f = font_;
      f.setBold(segment.font.testFlag(FontAttr::Bold));
      f.setItalic(segment.font.testFlag(FontAttr::Italic));
      painter.setFont(f);
      // Qualified because the member charWidth() hides the free function. Expanded gives 2.0,
      // compressed 7/12.
      const double scale = textprint::charWidth(segment.font) / 12.0;
      const QByteArray text = transliterate(segment.text);
      // With cells 9 pixels wide, x = 24 is two cells in: 16 + 18 = 34.
      const double x0 = kMargin + segment.x / 12.0 * cw;
      for (int i = 0; i < text.size(); ++i) {
        // Each character is placed on its own, so the font's spacing cannot drift off the grid;
        // save and restore keep the shifts and scales from piling up.
        painter.save();
        painter.translate(x0 + i * cw * scale, baseline);
        painter.scale(scale, 1.0);
        painter.drawText(0, 0, QString(QLatin1Char(text[i])));
        painter.restore();
      }
    }
  }
}

}  // namespace textprint
