// Ink in a screenshot: whether something is drawn where a text should be. A region's background
// is its most frequent colour; ink is every pixel that stands clearly apart from it. A blank
// picture, or a region left empty, has none.
#pragma once

#include <QHash>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace uitest {

// The pixels of `region` (clipped to the image) that differ from its background by more than
// `tolerance` in some colour channel.
inline int inkPixels(const QImage& image, const QRect& region, int tolerance = 96) {
  const QRect r = region & image.rect();
  QHash<QRgb, int> counts;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) ++counts[image.pixel(x, y)];
  if (counts.isEmpty()) return 0;
  const QRgb background =
      std::max_element(counts.begin(), counts.end(), [](int a, int b) { return a < b; }).key();
  auto apart = [&](QRgb c) {
    return std::abs(qRed(c) - qRed(background)) > tolerance ||
           std::abs(qGreen(c) - qGreen(background)) > tolerance ||
           std::abs(qBlue(c) - qBlue(background)) > tolerance;
  };
  int ink = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (apart(it.key())) ink += it.value();
  return ink;
}

// Where `widget` lies in a screenshot of `window`, in the screenshot's pixels.
inline QRect placeIn(const QWidget& window, const QWidget& widget) {
  return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
}

}  // namespace uitest
