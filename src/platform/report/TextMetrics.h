// Measuring and word-wrapping text in millimetres, the same way for layout and for drawing.
#pragma once

#include "Style.h"

#include <QStringList>

namespace report::text {

double widthMm(const Font& font, const QString& text);
// Height of one line of the font (ascent plus descent).
double lineHeightMm(const Font& font);
// Splits `text` into paragraphs at CR LF, CR or LF and wraps each at word boundaries (a word
// wider than the frame is broken anywhere). An empty paragraph gives one empty line.
QStringList wrap(const Font& font, const QString& text, double widthMm);
// The paragraphs of a text, separated by CR LF, CR or LF.
QStringList paragraphs(const QString& text);

}  // namespace report::text
