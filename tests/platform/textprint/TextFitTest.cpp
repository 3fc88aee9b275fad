// Fitting text into a page's room: characters of each pitch between two columns, and a long text
// broken at its blanks into lines of given lengths without losing a character.
#include "CaseNames.h"

#include "platform/textprint/TextFit.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using textprint::FontAttr;

// Widths are counted in 120ths of an inch: a column is 12, a compressed character 7, an expanded
// one 24. The end column is not included, so 22 to 65 gives 43 columns or 516 units, and 516 / 7
// rounds down to 73.
TEST(TextFitTest, CharactersOfEachPitchBetweenTwoColumns) {
  EXPECT_EQ(textprint::charsBefore(22, 65, {}), 43);                    // 10 per inch
  EXPECT_EQ(textprint::charsBefore(22, 65, FontAttr::Compressed), 73);  // 516 / 7
  EXPECT_EQ(textprint::charsBefore(3, 65, FontAttr::Compressed), 106);  // 744 / 7
  EXPECT_EQ(textprint::charsBefore(40, 62, FontAttr::Expanded), 11);    // 264 / 24
  EXPECT_EQ(textprint::charsBefore(10, 10, {}), 0);
  // A start past the end gives 0, not a negative count.
  EXPECT_EQ(textprint::charsBefore(12, 10, {}), 0);
}

struct WrapCase {
  const char* name;
  const char* text;
  QList<int> widths;
  QStringList lines;
};

// GoogleTest finds this overload by the argument's type and shows the case's name in its messages.
void PrintTo(const WrapCase& c, std::ostream* os) {
  *os << c.name;
}

class WrapWords : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapWords, BreaksAtBlanksAndKeepsEveryCharacter) {
  const WrapCase& c = GetParam();
  const QStringList lines = textprint::wrapWords(QString::fromUtf8(c.text), c.widths);
  EXPECT_EQ(lines, c.lines);
  // There may be more lines than widths, so the index stops at the last width: with {5, 2} the
  // third line is held to 2.
  for (qsizetype i = 0; i < lines.size(); ++i)
    EXPECT_LE(lines[i].size(), c.widths[std::min(i, c.widths.size() - 1)]) << i;
  // Blanks may vanish at the breaks, so they are taken out of both sides before the remaining
  // characters are compared.
  QString kept = lines.join(QString());
  kept.remove(QLatin1Char(' '));
  EXPECT_EQ(kept, QString::fromUtf8(c.text).remove(QLatin1Char(' ')));
}

// With a width of 10, "DOIS MIL R" would cut a word, so the line ends at the blank after "MIL". A
// word split for its length leaves a rest that shares its line with the next word, as in "IJ K".
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapWords,
    ::testing::Values(
        WrapCase{"FitsOnOneLine", "CEM REAIS", {9, 20}, {"CEM REAIS"}},
        WrapCase{"BreaksAtTheLastBlankThatFits",
                 "DOIS MIL REAIS E DEZ",
                 {10, 20},
                 {"DOIS MIL", "REAIS E DEZ"}},
        WrapCase{"ABlankRightAtTheWidth", "ABCDE FGH", {5, 5}, {"ABCDE", "FGH"}},
        WrapCase{"TheLastWidthServesFurtherLines", "AA BB CC DD", {5, 2}, {"AA BB", "CC", "DD"}},
        WrapCase{"AWordLongerThanItsLineIsSplit", "ABCDEFGHIJ K", {4, 4}, {"ABCD", "EFGH", "IJ K"}},
        WrapCase{"AccentsCountAsOneCharacter", "TRêS MIL", {5, 5}, {"TRêS", "MIL"}},
        WrapCase{"NothingForNothing", "   ", {5}, {}}),
    casenames::ByName());

TEST(TextFitTest, EveryLineNeedsRoom) {
  EXPECT_THROW(textprint::wrapWords("A", {}), std::invalid_argument);
  // A zero width is refused even though "A" already fits the first line.
  EXPECT_THROW(textprint::wrapWords("A", {3, 0}), std::invalid_argument);
}

}  // namespace
