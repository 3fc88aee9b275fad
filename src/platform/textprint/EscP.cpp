// The ESC/P encoder: per row, the pieces left on paper (TextPage::segments) with the least
// switching of fonts and positions.
#include "EscP.h"

#include "Transliterate.h"

#include <algorithm>
#include <stdexcept>

namespace textprint {

namespace {

// Turns the chosen pages into one byte stream that a caller can send as it is. encode() writes the
// setup once through Writer::start, then hands each page to Writer::page, which passes its
// segments to segment() for ESC/P or plainSegment() for text. The Writer remembers the font state
// and the head position across these calls, so that codes go out only when something changes. This
// works only if start() comes first: its reset brings the printer to the all-off state that
// PrinterState begins with.
constexpr char ESC = '\x1B';
constexpr char SI = '\x0F';
constexpr char DC2 = '\x12';
constexpr char FF = '\x0C';

// What the printer is set to now.
struct PrinterState {
  bool bold = false;
  bool italic = false;
  bool expanded = false;
  bool condensed = false;
};

// Holds a reference to the output buffer, which must outlive it.
class Writer {
 public:
  Writer(QByteArray& out, PrinterFamily family)
      : out_(out), escp_(family == PrinterFamily::EpsonEscP) {}

  void start(int rows, int linesPerInch) {
    if (!escp_) return;
    out_ += ESC;
    out_ += '@';
    out_ += ESC;
    out_ += 'P';
    out_ += ESC;
    out_ += linesPerInch == 8 ? '0' : '2';
    out_ += ESC;
    out_ += 'C';
    // The length is a single byte and must not be zero: ESC C followed by 0 announces a length in
    // inches instead of rows.
    out_ += char(std::clamp(rows, 1, 127));
  }

  void page(const TextPage& page) {
    QList<QList<Segment>> rows;
    int last = 0;
    for (int row = 1; row <= page.rows(); ++row) {
      rows.append(page.segments(row));
      if (!rows.last().isEmpty()) last = row;
    }
    // Blank rows before the last text still give a CR LF, so the text keeps its row; those after
    // it are left to the form feed.
    for (int row = 1; row <= last; ++row) {
      // The CR of the row before took the head back to the margin, so a segment at x = 0 needs no
      // positioning.
      head_ = 0;
      for (const Segment& s : rows[row - 1]) escp_ ? segment(s) : plainSegment(s);
      out_ += "\r\n";
    }
    setFont({});
    out_ += FF;
  }

 private:
  void segment(const Segment& s) {
    if (s.x != head_) {
      // Converts from 1/120 to 1/60 inch, rounding odd positions up: x = 7 gives 4. The low byte
      // goes first, so x = 1200 gives 600, sent as 88 and 2.
      const int at = (s.x + 1) / 2;  // ESC $ counts in 1/60 inch
      out_ += ESC;
      out_ += '$';
      out_ += char(at % 256);
      out_ += char(at / 256);
    }
    setFont(s.font);
    out_ += transliterate(s.text);
    head_ = s.x + s.width();
  }

  // Text only: each piece at its column of the 10-pitch grid, blanks in between.
  void plainSegment(const Segment& s) {
    const int column = s.x / 12;
    const int at = head_ / 12;
    // Blanks are added only when moving right: with the head at 24 and a segment at x = 60, the
    // columns are 2 and 5, so three blanks go out.
    if (column > at) out_ += QByteArray(column - at, ' ');
    const QByteArray text = transliterate(s.text);
    out_ += text;
    head_ = std::max(head_, (column + int(text.size())) * 12);
  }

  void setFont(Fonts font) {
    if (!escp_) return;
    switchTo(state_.bold, font.testFlag(FontAttr::Bold),
             "\x1B"
             "E",
             "\x1B"
             "F");
    switchTo(state_.italic, font.testFlag(FontAttr::Italic),
             "\x1B"
             "4",
             "\x1B"
             "5");
    switchTo(state_.expanded, font.testFlag(FontAttr::Expanded),
             "\x1B"
             "W\x01",
             "\x1B"
             "W\x00");
    // Normal pitch is the document's 10 characters per inch: it only cancels condensed.
    const bool condensed = font.testFlag(FontAttr::Compressed) && !font.testFlag(FontAttr::Normal);
    if (condensed != state_.condensed) {
      out_ += condensed ? SI : DC2;
      state_.condensed = condensed;
    }
  }

  // Takes the flag by reference, so that the bytes sent and the remembered state change together.
  void switchTo(bool& current, bool wanted, const char* on, const char* off) {
    if (current == wanted) return;
    // "ESC W 0" holds a NUL byte: append by length.
    const char* code = wanted ? on : off;
    out_.append(code, code[1] == 'W' ? 3 : 2);
    current = wanted;
  }

  QByteArray& out_;
  bool escp_;
  PrinterState state_;
  int head_ = 0;
};

}  // namespace

QByteArray encode(const std::vector<TextPage>& pages, const EncodeOptions& options) {
  if (options.copies < 1) throw std::invalid_argument("at least one copy");
  QByteArray out;
  // No pages means no bytes at all, not even the reset; it also protects the front() call below.
  if (pages.empty()) return out;
  // Out-of-range limits are pulled in: with 5 pages, a request for 0 to 9 encodes 1 to 5.
  const int first = std::max(options.firstPage, 1);
  const int last =
      options.lastPage > 0 ? std::min(options.lastPage, int(pages.size())) : int(pages.size());
  Writer writer(out, options.family);
  // The first page of the whole list, not of the selection, sets the form length for the entire
  // stream.
  writer.start(pages.front().rows(), options.linesPerInch);
  // A first page beyond the last gives a total of 0, and the loop below then adds nothing after
  // the setup codes.
  const int total = std::max(0, last - first + 1) * options.copies;
  int done = 0;
  for (int copy = 0; copy < options.copies; ++copy)
    for (int p = first; p <= last; ++p) {
      writer.page(pages[size_t(p - 1)]);
      if (options.onPage) options.onPage(++done, total);
    }
  return out;
}

}  // namespace textprint
