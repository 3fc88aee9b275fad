// The ESC/P stream of small pages, byte for byte; the whole voucher page is checked against its
// reviewed file in the voucher's tests.
#include "platform/textprint/EscP.h"

#include <gtest/gtest.h>

namespace {

using textprint::FontAttr;
using textprint::TextPage;

// A literal's bytes, NULs included.
template <size_t N>
QByteArray bytes(const char (&s)[N]) {
  // N counts the literal's closing NUL, so N - 1 drops just that one; giving the length keeps
  // embedded NULs, where a plain C string would end.
  return QByteArray(s, N - 1);
}

std::vector<TextPage> twoPages() {
  std::vector<TextPage> pages;
  pages.emplace_back(3, 10);
  pages[0].write(1, 1, "+--------+");
  pages[0].write(2, 1, "|        |");
  pages[0].write(2, 3, "AB", FontAttr::Bold);
  pages.emplace_back(3, 10);
  pages[1].write(1, 5, "x", FontAttr::Compressed);
  return pages;
}

// The literals are split because a hex escape swallows any hex digits that follow it: "\x1B2"
// would be read as one escape. The bytes are reset, 10 characters per inch, line spacing, and a
// page length of 3 lines.
const QByteArray kInit = bytes(
    "\x1B@\x1BP\x1B"
    "2\x1B"
    "C\x03");
// Row 3 is empty and sends no bytes; the form feed follows row 2 directly.
const QByteArray kPage1 = bytes(
    "+--------+\r\n| \x1B"
    "EAB\x1B"
    "F     |\r\n\x0C");
// Column 5 starts 4 columns in, 24 sixtieths of an inch at 10 per inch, hence 0x18 in the position
// command instead of leading blanks.
const QByteArray kPage2 = bytes("\x1B$\x18\x00\x0Fx\r\n\x12\x0C");

TEST(EscPTest, RowsFontsPositionsAndFormFeeds) {
  EXPECT_EQ(textprint::encode(twoPages()), kInit + kPage1 + kPage2);
}

TEST(EscPTest, PageRangeAndCopiesRepeatTheChosenPages) {
  textprint::EncodeOptions options;
  options.firstPage = 2;
  options.lastPage = 2;
  options.copies = 2;
  // The header goes out once, however many copies follow.
  EXPECT_EQ(textprint::encode(twoPages(), options), kInit + kPage2 + kPage2);
  options.firstPage = 1;
  options.lastPage = 0;
  options.copies = 1;
  options.linesPerInch = 8;
  // The first 9 bytes are the header. At 8 lines per inch the spacing code changes, but the page
  // length stays 3 since it is counted in lines.
  EXPECT_EQ(textprint::encode(twoPages(), options).left(9), bytes("\x1B@\x1BP\x1B"
                                                                  "0\x1B"
                                                                  "C\x03"));
}

TEST(EscPTest, EachAttributeHasItsCodesAndStaysOnAcrossRows) {
  std::vector<TextPage> pages;
  pages.emplace_back(2, 20);
  const auto big = FontAttr::Bold | FontAttr::Italic | FontAttr::Expanded;
  pages[0].write(1, 1, "1,00", big);
  pages[0].write(2, 1, "2,00", big);
  pages[0].write(2, 11, "n", FontAttr::Normal);
  // The first 8 header bytes stay and the page length becomes 2. The font codes are not repeated
  // for row 2. "2,00" covers 8 columns when expanded, so "n" at column 11 needs a position: 10
  // columns of 6 sixtieths make 60, or 0x3C.
  const QByteArray expected = kInit.left(8) + bytes("\x02") +
                              bytes(
                                  "\x1B"
                                  "E\x1B"
                                  "4\x1BW\x01"
                                  "1,00\r\n2,00\x1B$\x3C\x00\x1B"
                                  "F\x1B"
                                  "5\x1BW\x00n\r\n\x0C");
  EXPECT_EQ(textprint::encode(pages), expected);
}

TEST(EscPTest, PlainTextKeepsTheColumnsWithoutControlCodes) {
  textprint::EncodeOptions options;
  options.family = textprint::PrinterFamily::PlainText;
  EXPECT_EQ(textprint::encode(twoPages(), options),
            QByteArray("+--------+\r\n| AB     |\r\n\x0C    x\r\n\x0C"));
}

TEST(EscPTest, AccentsAndControlCharactersNeverReachThePrinter) {
  std::vector<TextPage> pages;
  pages.emplace_back(1, 20);
  pages[0].write(1, 1, QString::fromUtf8("João\x1B@"));
  // Past the 9 header bytes, the ESC has become a blank, so the "@" prints as text instead of
  // resetting the printer.
  EXPECT_EQ(textprint::encode(pages).mid(9), QByteArray("Joao @\r\n\x0C"));
}

}  // namespace
