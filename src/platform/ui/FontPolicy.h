// The screen font policy: the designer fonts of the product's forms ("MS Sans Serif", "Tahoma")
// are drawn with a metric-compatible font that Debian ships, at the size whose average character
// width matches the original screen font, so that the pixel sizes the forms were laid out in hold.
#pragma once

#include <QFont>
#include <QString>

namespace ui {

// The family the designer fonts are drawn with.
QString screenFamily();

// The font of a control designed in `family` at `points`: a designer family becomes the screen
// family at 1.25 pixels a point (8 points: 10 pixels), any other family keeps its name and size.
QFont designerFont(const QString& family, double points, bool bold = false);

// The forms' own font: "MS Sans Serif", 8 points.
QFont formFont();

// Makes the designer families resolve to the screen family wherever a font names them directly
// (done once; every form does it on creation).
void installFontSubstitutes();

}  // namespace ui
