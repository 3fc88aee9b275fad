// Screen font policy.
//
// Measured with Qt's font metrics at 96 dots an inch, the width of the 52 letters A-Z a-z:
// the original 8-point screen font has a dialog unit of 6 pixels (its mean rounds to 6) and a
// bitmap of its TrueType twin in a 13-pixel cell gives 316 pixels (6.08); Liberation Sans gives
// 303 at 10 pixels (5.83) and 333 at 11 (6.41), DejaVu Sans 322 at 10 and 359 at 11. Liberation
// Sans is metric-compatible with the Arial family the original was drawn after; at 10 pixels its
// mean width is the nearest to the original's, while 11 pixels cut captions that fitted.
#include "FontPolicy.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double kPixelsPerPoint = 1.25;

bool isDesignerFamily(const QString& family) {
  return family.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0 ||
         family.compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) == 0 ||
         family.compare(QLatin1String("MS Shell Dlg"), Qt::CaseInsensitive) == 0 ||
         family.compare(QLatin1String("MS Shell Dlg 2"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString screenFamily() {
  return QStringLiteral("Liberation Sans");
}

QFont designerFont(const QString& family, double points, bool bold) {
  QFont font;
  if (isDesignerFamily(family)) {
    font.setFamilies({screenFamily(), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(std::max(1, int(std::lround(points * kPixelsPerPoint))));
  } else {
    font.setFamily(family);
    font.setPointSizeF(points);
  }
  font.setBold(bold);
  return font;
}

QFont formFont() {
  return designerFont(QStringLiteral("MS Sans Serif"), 8);
}

void installFontSubstitutes() {
  static const bool installed = [] {
    for (const char* family : {"MS Sans Serif", "Tahoma", "MS Shell Dlg", "MS Shell Dlg 2"})
      QFont::insertSubstitution(QString::fromLatin1(family), screenFamily());
    return true;
  }();
  (void)installed;
}

}  // namespace ui
