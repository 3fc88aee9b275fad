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
  // No ligatures or kerning: every device spaces the letters alike, and a PDF keeps plain
  // letters ("fi", not its ligature) for searching and copying.
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

}  // namespace report
