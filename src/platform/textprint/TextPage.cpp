// The page grid: texts kept as written; what shows on paper is worked out per row.
#include "TextPage.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace textprint {

namespace {

// One character on paper.
struct Placed {
  // Left edge in 1/120 inch; the right edge follows from the font's width.
  int x;
  QChar ch;
  Fonts font;
};

}  // namespace

// The attributes combine: compressed and expanded together give 14.
int charWidth(Fonts font) {
  const int base = font.testFlag(FontAttr::Compressed) ? 7 : 12;
  return font.testFlag(FontAttr::Expanded) ? base * 2 : base;
}

void TextPage::write(int row, int column, const QString& text, Fonts font) {
  if (row < 1 || row > rows_ || column < 1 || column > columns_)
    throw std::out_of_range("text position " + std::to_string(row) + "," + std::to_string(column) +
                            " outside the page");
  // Only the start was checked. The whole text is stored, and segments() and rowText() each cut it
  // at the right edge by their own measure.
  runs_.push_back({row, column, text, font});
}

// Replays the runs in the order written, so later texts win, then sorts what survives and joins it
// into segments.
QList<Segment> TextPage::segments(int row) const {
  const int right = columns_ * 12;
  std::vector<Placed> placed;
  for (const TextRun& run : runs_) {
    if (run.row != row || run.text.isEmpty()) continue;
    const int w = charWidth(run.font);
    const int start = columnX(run.column);
    // Only whole characters that fit are kept: on 80 columns, a text at column 79 has 24 units
    // left, room for three compressed characters or one expanded.
    const int count = std::min(int(run.text.size()), (right - start) / w);
    const int end = start + count * w;
    // What lay under the new text is covered by it.
    std::erase_if(placed,
                  [&](const Placed& p) { return p.x < end && p.x + charWidth(p.font) > start; });
    // Added after the erase, so the new characters do not remove each other.
    for (int i = 0; i < count; ++i) placed.push_back({start + i * w, run.text[i], run.font});
  }
  // Runs may be written in any order across the row, but joining needs neighbours side by side.
  std::sort(placed.begin(), placed.end(),
            [](const Placed& a, const Placed& b) { return a.x < b.x; });

  QList<Segment> result;
  for (const Placed& p : placed) {
    if (!result.isEmpty()) {
      Segment& last = result.last();
      // Joins only on an exact touch in the same font; a gap of even one unit starts a new
      // segment.
      if (last.font == p.font && last.x + last.width() == p.x) {
        last.text += p.ch;
        continue;
      }
    }
    result.append({p.x, QString(p.ch), p.font});
  }
  return result;
}

QString TextPage::rowText(int row) const {
  QString cells;
  for (const TextRun& run : runs_) {
    if (run.row != row) continue;
    const int start = run.column - 1;
    const int count = std::min(int(run.text.size()), columns_ - start);
    // Pads with blanks up to the end of this run, so the indexed writes below stay inside the
    // string.
    if (cells.size() < start + count) cells = cells.leftJustified(start + count, QLatin1Char(' '));
    for (int i = 0; i < count; ++i) cells[start + i] = run.text[i];
  }
  return cells;
}

QStringList TextPage::lines() const {
  QStringList result;
  for (int row = 1; row <= rows_; ++row) result << rowText(row);
  return result;
}

}  // namespace textprint
