// How each kind of element turns into page items within its band.
#include "ElementLayout.h"

#include "TextMetrics.h"

namespace report {

namespace {

// textFrame and anchorOf both decide by this test, so an element framed by its text is also the
// one whose width refit may change.
bool sizesToText(const TextElement& e) {
  return e.autoSize || e.width <= 0;
}

TextItem makeText(const TextElement& e, const QRectF& rect, const QString& text, bool clip) {
  TextItem item;
  item.rect = rect;
  item.text = text;
  item.font = e.font;
  item.color = e.color;
  item.align = e.alignment;
  item.clip = clip;
  return item;
}

}  // namespace

// An alignment to the band overrides `left` and `rightEdge`. In a band 190 wide, a text 30 wide
// starts at 160 when aligned right and at 80 when centred.
QRectF textFrame(const TextElement& e, double textWidth, double lineHeight, double bandWidth) {
  const double w = sizesToText(e) ? textWidth : e.width;
  const double h = e.height > 0 ? e.height : lineHeight;
  double x = e.left;
  switch (e.bandAlign) {
    case BandAlign::Left:
      x = 0;
      break;
    case BandAlign::Right:
      x = bandWidth - w;
      break;
    case BandAlign::Center:
      x = (bandWidth - w) / 2;
      break;
    case BandAlign::None:
      if (e.rightEdge) x = *e.rightEdge - w;
      break;
  }
  return {x, e.top, w, h};
}

// Names the edge of the frame that stays put when the text changes. The cases must follow those of
// textFrame, or a late text would move away from where the frame was placed.
Anchor anchorOf(const TextElement& e) {
  if (!sizesToText(e)) return Anchor::Fixed;
  if (e.bandAlign == BandAlign::Right) return Anchor::Right;
  if (e.bandAlign == BandAlign::Center) return Anchor::Center;
  if (e.bandAlign == BandAlign::None && e.rightEdge) return Anchor::Right;
  return Anchor::Left;
}

void refit(TextItem& item, Anchor anchor, const QString& text) {
  item.text = text;
  if (anchor == Anchor::Fixed) return;
  const double w = text::widthMm(item.font, text);
  QRectF& r = item.rect;
  switch (anchor) {
    case Anchor::Left:
      r.setWidth(w);
      break;
    case Anchor::Right:
      // setLeft keeps the right edge and changes the width. A frame of width 0 at 190 that
      // receives a text 12 wide then runs from 178 to 190.
      r.setLeft(r.right() - w);
      break;
    case Anchor::Center: {
      // The centre is read first because setLeft, by changing the width, also moves it.
      const double centre = r.center().x();
      r.setLeft(centre - w / 2);
      r.setWidth(w);
      break;
    }
    case Anchor::Fixed:
      break;
  }
}

void TextElement::layout(BandBuilder& band) const {
  const QString content = printText(band.context);
  const double lineHeight = text::lineHeightMm(font);
  if (!wordWrap) {
    // One line; line breaks in a caption print as blanks.
    QString line = content;
    // The pair goes first, otherwise a Windows line break would print as two blanks.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const double textWidth = text::widthMm(font, line);
    const QRectF frame = textFrame(*this, textWidth, lineHeight, band.width);
    // Only a text that does not fit is cut: on screen, glyphs may come out a little wider than
    // measured, and a text that fits must not lose its last letter there.
    band.add(makeText(*this, frame, line, clip && textWidth > frame.width()));
    return;
  }
  // Wrapped: the frame is the element's width, or reaches the band's right edge.
  const double frameWidth = width > 0 ? width : std::max(1.0, band.width - left);
  const QRectF frame = textFrame(*this, frameWidth, lineHeight, band.width);
  const QStringList lines = text::wrap(font, content, frameWidth);
  for (int i = 0; i < lines.size(); ++i) {
    const QRectF rect(frame.left(), top + i * lineHeight, frameWidth, lineHeight);
    band.add(makeText(*this, rect, lines[i], false));
  }
  // The element's own height is the least it takes up: three lines of 4 mm at top 10 with height 8
  // ask for a band of 22 mm.
  if (stretch) band.grow(top + std::max(height, lines.size() * lineHeight));
}

void SystemVariable::layout(BandBuilder& band) const {
  if (!dependsOnPages()) {
    TextElement::layout(band);
    return;
  }
  // An empty frame for now; the text and its width come once the page count is known.
  const double lineHeight = text::lineHeightMm(font);
  // The text width of 0 matters only when the frame sizes to its text; it then marks the point
  // from which refit opens the frame.
  const QRectF frame = textFrame(*this, 0, lineHeight, band.width);
  PendingText pending;
  // This is read before the empty text is added below, so it is the index that text will get.
  pending.item = band.items.size();
  pending.anchor = anchorOf(*this);
  // Kind, format and print time are copied into the function, which runs after this call has
  // returned and must not depend on the element or the band.
  pending.text = [kind = kind, format = displayFormat, time = band.context.printTime](
                     int page, int pageCount) {
    return textOf(kind, format, time, page, pageCount);
  };
  band.add(makeText(*this, frame, QString(), false));
  band.pending.push_back(std::move(pending));
}

void Image::layout(BandBuilder& band) const {
  if (picture.isNull() || width <= 0 || height <= 0) return;
  QRectF rect(left, top, width, height);
  if (!stretch) {
    // A picture of 400 x 200 in a 50 x 50 frame is scaled to 50 x 25 and centred, leaving 12.5
    // free above and below.
    QSizeF size = QSizeF(picture.size()).scaled(rect.size(), Qt::KeepAspectRatio);
    rect = QRectF(rect.center().x() - size.width() / 2, rect.center().y() - size.height() / 2,
                  size.width(), size.height());
  }
  band.add(ImageItem{rect, picture});
}

void Line::layout(BandBuilder& band) const {
  QLineF line;
  if (orientation == Orientation::Horizontal)
    line = QLineF(left, top, acrossBand ? band.width : left + width, top);
  else
    line = QLineF(left, top, left, top + height);
  band.add(LineItem{line, weight, color});
}

void Shape::layout(BandBuilder& band) const {
  // Across the band, the shape still begins at `left` and its width is what remains up to the
  // band's right edge. The line kinds run through the middle of this rectangle: top 10 and height
  // 4 put a horizontal line at 12.
  const QRectF rect(left, top, acrossBand ? band.width - left : width, height);
  switch (kind) {
    case Kind::Rectangle:
      band.add(RectItem{rect, weight, pen, fill});
      break;
    case Kind::HorizontalLine:
      band.add(LineItem{QLineF(rect.left(), rect.center().y(), rect.right(), rect.center().y()),
                        weight, pen});
      break;
    case Kind::VerticalLine:
      band.add(LineItem{QLineF(rect.center().x(), rect.top(), rect.center().x(), rect.bottom()),
                        weight, pen});
      break;
  }
}

}  // namespace report
