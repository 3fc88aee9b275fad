// One page of a text-mode (dot-matrix) report: a grid of rows and columns counted from 1 where
// texts are written at a row and a column, each with its font attributes. A text written later
// replaces what lay under it on paper; a wider or narrower pitch changes how far a text runs on
// paper, never where it starts.
#pragma once

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace textprint {

enum class FontAttr {
  Bold = 0x01,
  Italic = 0x02,
  Expanded = 0x04,    // double width
  Compressed = 0x08,  // condensed, 17 characters per inch
  Normal = 0x10,      // normal pitch, 10 characters per inch
};
Q_DECLARE_FLAGS(Fonts, FontAttr)
Q_DECLARE_OPERATORS_FOR_FLAGS(Fonts)

// Horizontal positions on paper are counted in 1/120 inch from the left margin.
constexpr int kUnitsPerInch = 120;
// The width of one character in a font, in 1/120 inch: 12 at 10 characters per inch, 7 at 17,
// twice as much when expanded.
int charWidth(Fonts font);
// Where column `column` (from 1) starts, at 10 characters per inch.
inline int columnX(int column) {
  return (column - 1) * 12;
}

// A text as it was written.
struct TextRun {
  int row = 0;
  int column = 0;
  QString text;
  Fonts font;
};

// Characters of one row that stand next to each other on paper in the same font.
struct Segment {
  int x = 0;  // in 1/120 inch
  QString text;
  Fonts font;
  int width() const { return int(text.size()) * charWidth(font); }
};

class TextPage {
 public:
  TextPage(int rows, int columns) : rows_(rows), columns_(columns) {}

  int rows() const { return rows_; }
  int columns() const { return columns_; }

  // Writes `text` at (row, column). Raises std::out_of_range for a position outside the page;
  // characters that would run past the right edge on paper are dropped.
  void write(int row, int column, const QString& text, Fonts font = {});
  const std::vector<TextRun>& runs() const { return runs_; }
  bool isEmpty() const { return runs_.empty(); }

  // What is left on paper of row `row` (from 1), left to right, after every text written over it.
  QList<Segment> segments(int row) const;

  // The row as a grid of characters, one per column, every text at its own column whatever its
  // pitch (later texts over earlier ones), trailing blanks kept up to the last character.
  QString rowText(int row) const;
  // rowText of every row, for a preview in plain text and for tests.
  QStringList lines() const;

 private:
  int rows_;
  int columns_;
  std::vector<TextRun> runs_;
};

}  // namespace textprint
