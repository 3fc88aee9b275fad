// Fitting text into the room of a page.
#include "TextFit.h"

#include <algorithm>
#include <stdexcept>

namespace textprint {

int charsBefore(int column, int beforeColumn, Fonts font) {
  return std::max(0, (columnX(beforeColumn) - columnX(column)) / charWidth(font));
}

QStringList wrapWords(const QString& text, const QList<int>& widths) {
  if (widths.isEmpty() || *std::min_element(widths.begin(), widths.end()) < 1)
    throw std::invalid_argument("every line needs room for a character");
  QStringList lines;
  QString rest = text.trimmed();
  while (!rest.isEmpty()) {
    const int width = widths[std::min(int(lines.size()), int(widths.size()) - 1)];
    if (rest.size() <= width) {
      lines << rest;
      break;
    }
    // The last blank that leaves the line within its width; none: the word is split.
    const qsizetype blank = rest.lastIndexOf(QLatin1Char(' '), width);
    const qsizetype end = blank > 0 ? blank : width;
    lines << rest.left(end).trimmed();
    rest = rest.mid(end).trimmed();
  }
  return lines;
}

}  // namespace textprint
