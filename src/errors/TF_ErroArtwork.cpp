// Pictures of the error dialog.
#include "TF_ErroArtwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>

namespace entrega {

namespace {

// Draws the error dialog's two pictures with QPainter at the size the caller asks for. Both
// functions start from a transparent image and paint back to front, so later shapes hide parts of
// earlier ones. The constants here colour the background, while the icon carries its own reds.
const QColor kNavy(11, 42, 91);
const QColor kBlue(31, 95, 168);
const QColor kAmber(243, 156, 18);

// A new QImage has undefined pixels, so the fill must come before any painting.
QImage transparentImage(const QSize& size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

}  // namespace

QImage erroBackground(const QSize& size) {
  QImage image = transparentImage(size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const int band = 148;
  QLinearGradient fill(0, 0, 0, size.height());
  fill.setColorAt(0, kBlue);
  fill.setColorAt(1, kNavy);
  p.fillRect(0, 0, band, size.height(), fill);
  // Rings that fade into the band.
  p.setBrush(Qt::NoBrush);
  // Each ring is fainter, thinner and larger than the last: alpha 46, 37, 28, 19, pen width 10, 8,
  // 6, 4, radius 38, 68, 98, 128. The centre is at x = 56, so the last two pass the band's edge at
  // 148.
  for (int i = 0; i < 4; ++i) {
    p.setPen(QPen(QColor(255, 255, 255, 46 - i * 9), 10 - i * 2));
    const int r = 38 + i * 30;
    p.drawEllipse(QPoint(band / 2 - 18, size.height() - 46), r, r);
  }
  p.fillRect(band, 0, 4, size.height(), kAmber);
  // What the rings drew beyond the band is covered by the white card.
  p.fillRect(band + 4, 0, size.width() - band - 4, size.height(), Qt::white);
  p.setPen(QPen(QColor(216, 222, 233), 1));
  p.drawLine(QPointF(165, 163.5), QPointF(size.width() - 15, 163.5));
  p.setPen(QPen(kNavy, 1));
  // The half-pixel offsets keep the 1-pixel pen on whole pixels under antialiasing, so the frame
  // stays sharp.
  p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
  return image;
}

QImage erroIcon(const QSize& size) {
  QImage image = transparentImage(size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Leaves room for the shadow and margins: at 48 by 48, d is 42 - 4 = 38, the disc spans 2 to 40
  // vertically and the shadow 38 to 44.
  const double d = std::min(size.width(), size.height() - 6) - 4;
  const QRectF disc((size.width() - d) / 2, 2, d, d);
  // A soft shadow under the disc.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 40));
  p.drawEllipse(QRectF(disc.left() + 6, disc.bottom() - 2, d - 12, 6));
  QRadialGradient fill(disc.center() - QPointF(d / 6, d / 6), d * 0.75);
  fill.setColorAt(0, QColor(255, 138, 101));
  fill.setColorAt(1, QColor(198, 40, 40));
  p.setBrush(fill);
  p.setPen(QPen(QColor(150, 25, 25), 1));
  p.drawEllipse(disc);
  // The exclamation mark: a tapering bar and a dot.
  const double cx = disc.center().x();
  QPainterPath bar;
  bar.moveTo(cx - d * 0.085, disc.top() + d * 0.20);
  bar.lineTo(cx + d * 0.085, disc.top() + d * 0.20);
  bar.lineTo(cx + d * 0.045, disc.top() + d * 0.62);
  bar.lineTo(cx - d * 0.045, disc.top() + d * 0.62);
  bar.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPath(bar);
  p.drawEllipse(QPointF(cx, disc.top() + d * 0.77), d * 0.07, d * 0.07);
  return image;
}

}  // namespace entrega
