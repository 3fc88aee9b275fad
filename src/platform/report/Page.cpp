// Drawing of generated pages on any painter and look-ups over their items.
#include "Page.h"

#include <QPainter>
#include <QtMath>

namespace report {

// Looks up the texts on a page and draws its items. paintPage works in dots, a fixed unit scaled
// to the device, and paints the items in list order, so later ones cover earlier ones; small
// helpers convert rectangles, pens and alignments for it. renderPage wraps it to give an image of
// one page.
QStringList Page::texts() const {
  QStringList result;
  for (const Item& item : items)
    if (const auto* text = std::get_if<TextItem>(&item)) result << text->text;
  return result;
}

// Matches the whole text exactly, case included, and returns the first hit. The pointer goes into
// this page's items, so it lasts only while that list stays unchanged.
const TextItem* Page::findText(const QString& wanted) const {
  for (const Item& item : items)
    if (const auto* text = std::get_if<TextItem>(&item); text && text->text == wanted) return text;
  return nullptr;
}

namespace {

QRectF toDots(const QRectF& mm) {
  return {mmToDots(mm.x()), mmToDots(mm.y()), mmToDots(mm.width()), mmToDots(mm.height())};
}

QPen penOf(const QColor& color, double weightPt, double minDots) {
  QPen pen(color);
  // Ten dots make a point, so 0.75 pt becomes 7.5 dots. At a scale of 0.1 one pixel is 10 dots,
  // and the line is widened to that so it does not fade.
  pen.setWidthF(qMax(weightPt * 10.0, minDots));
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

Qt::Alignment qtAlign(Align align) {
  switch (align) {
    case Align::Right:
      return Qt::AlignRight;
    case Align::Center:
      return Qt::AlignHCenter;
    case Align::Left:
      break;
  }
  return Qt::AlignLeft;
}

}  // namespace

void paintPage(QPainter& painter, const Page& page, double pixelsPerMm) {
  if (pixelsPerMm <= 0) return;
  painter.save();
  // Work in dots: fonts are sized in dots, so text keeps its layout at every scale.
  const double scale = pixelsPerMm / kDotsPerMm;
  painter.scale(scale, scale);
  const double onePixel = 1.0 / scale;
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  for (const Item& item : page.items) {
    if (const auto* text = std::get_if<TextItem>(&item)) {
      painter.setFont(text->font.toQFont());
      painter.setPen(text->color);
      const QRectF rect = toDots(text->rect);
      // Each text item is drawn as a single line, so wrapped text has to arrive already split into
      // items.
      int flags = int(qtAlign(text->align)) | Qt::AlignTop | Qt::TextSingleLine;
      if (!text->clip) flags |= Qt::TextDontClip;
      painter.drawText(rect, flags, text->text);
    } else if (const auto* line = std::get_if<LineItem>(&item)) {
      painter.setPen(penOf(line->color, line->weight, onePixel));
      painter.drawLine(QLineF(mmToDots(line->line.x1()), mmToDots(line->line.y1()),
                              mmToDots(line->line.x2()), mmToDots(line->line.y2())));
    } else if (const auto* rect = std::get_if<RectItem>(&item)) {
      painter.setPen(rect->weight > 0 ? penOf(rect->pen, rect->weight, onePixel) : QPen(Qt::NoPen));
      painter.setBrush(rect->fill.alpha() ? QBrush(rect->fill) : QBrush(Qt::NoBrush));
      painter.drawRect(toDots(rect->rect));
      painter.setBrush(Qt::NoBrush);
    } else if (const auto* image = std::get_if<ImageItem>(&item)) {
      painter.drawImage(toDots(image->rect), image->image);
    }
  }
  painter.restore();
}

QImage renderPage(const Document& document, int index, double pixelsPerMm) {
  // Rounding up keeps a partly covered last pixel: 210 mm at 3.78 pixels per mm is 793.8, hence
  // 794.
  const QSize size(qCeil(document.sizeMm.width() * pixelsPerMm),
                   qCeil(document.sizeMm.height() * pixelsPerMm));
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  // An index out of range gives a blank white page of the usual size.
  if (index < 0 || index >= document.pageCount()) return image;
  QPainter painter(&image);
  paintPage(painter, document.pages[size_t(index)], pixelsPerMm);
  return image;
}

}  // namespace report
