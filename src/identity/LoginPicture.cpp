// A padlock drawn at any size: a shackle over a golden body with a keyhole.
#include "LoginPicture.h"

#include <QPainter>
#include <QPainterPath>

namespace entrega::identity {

// Paints the padlock with coordinates that are fractions of the requested size, so the proportions
// hold at any scale. The shackle goes first and the body over it, hiding the ends of its legs.
QPixmap loginPicture(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  QPen shackle(QColor(110, 110, 120), s * 0.09);
  p.setPen(shackle);
  p.setBrush(Qt::NoBrush);
  // Qt counts angles in sixteenths of a degree, so this is the upper half of the ellipse, ending
  // at 0.33, where the legs start.
  p.drawArc(QRectF(s * 0.28, s * 0.08, s * 0.44, s * 0.5), 0, 180 * 16);
  p.drawLine(QPointF(s * 0.28, s * 0.33), QPointF(s * 0.28, s * 0.45));
  p.drawLine(QPointF(s * 0.72, s * 0.33), QPointF(s * 0.72, s * 0.45));
  QLinearGradient gold(0, s * 0.42, 0, s * 0.95);
  gold.setColorAt(0, QColor(250, 215, 90));
  gold.setColorAt(1, QColor(200, 150, 30));
  p.setPen(QPen(QColor(150, 110, 20), s * 0.03));
  p.setBrush(gold);
  p.drawRoundedRect(QRectF(s * 0.16, s * 0.42, s * 0.68, s * 0.52), s * 0.08, s * 0.08);
  QPainterPath hole;
  hole.addEllipse(QPointF(s * 0.5, s * 0.62), s * 0.07, s * 0.07);
  hole.addRect(QRectF(s * 0.475, s * 0.64, s * 0.05, s * 0.16));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 45, 10));
  // Merged first, because the default odd-even fill would leave the overlap of circle and slot
  // unpainted.
  p.drawPath(hole.simplified());
  return pixmap;
}

}  // namespace entrega::identity
