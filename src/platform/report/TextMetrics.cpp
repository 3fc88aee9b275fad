// Text measuring on Qt's font metrics, in layout dots converted to millimetres.
#include "TextMetrics.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextLayout>

namespace report::text {

// Measures and wraps text with the font from toQFont(), whose pixels are layout dots, while
// callers pass and receive millimetres. wrap() takes the pieces from paragraphs() and lets
// QTextLayout break each one to the width.
double widthMm(const Font& font, const QString& text) {
  return dotsToMm(QFontMetricsF(font.toQFont()).horizontalAdvance(text));
}

double lineHeightMm(const Font& font) {
  return dotsToMm(QFontMetricsF(font.toQFont()).height());
}

QStringList paragraphs(const QString& text) {
  // CR LF comes first so that the pair counts as one break; with CR tried first it would add an
  // empty paragraph.
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
  return text.split(breaks);
}

QStringList wrap(const Font& font, const QString& text, double widthMm) {
  const QFont qfont = font.toQFont();
  // At least one dot, so a zero or negative width still gives a usable line width; 25.4 mm gives
  // 720 dots.
  const double width = qMax(1.0, mmToDots(widthMm));
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  QStringList lines;
  for (const QString& paragraph : paragraphs(text)) {
    if (paragraph.isEmpty()) {
      lines << QString();
      continue;
    }
    QTextLayout layout(paragraph, qfont);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      // The width decides how much text the line takes, so it has to be set before textStart() and
      // textLength() are read.
      line.setLineWidth(width);
      // The blank where a line was broken belongs to no line.
      QString part = paragraph.mid(line.textStart(), line.textLength());
      while (part.endsWith(QLatin1Char(' '))) part.chop(1);
      lines << part;
    }
    layout.endLayout();
  }
  return lines;
}

}  // namespace report::text
