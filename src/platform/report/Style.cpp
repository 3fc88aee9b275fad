// Conversion of the engine's font description to a Qt font in layout dots.
#include "Style.h"

#include "Fonts.h"

#include <QtMath>

namespace report {

QFont Font::toQFont() const {
  QFont font(printFamily(family));
  font.setPixelSize(qMax(1, qRound(pointSize * 10.0)));
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

}  // namespace report
