// The page grid: where texts land, what a later text covers on paper, and transliteration.
#include "platform/textprint/TextPage.h"
#include "platform/textprint/Transliterate.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using textprint::FontAttr;
using textprint::Fonts;
using textprint::TextPage;

TEST(TextPageTest, ALaterTextReplacesTheCharactersUnderIt) {
  TextPage page(3, 20);
  page.write(1, 1, "|" + QString(18, ' ') + "|");
  page.write(1, 4, "Valor: ");
  EXPECT_EQ(page.rowText(1), "|  Valor:          |");
  EXPECT_EQ(page.rowText(2), "");
  const auto segments = page.segments(1);
  ASSERT_EQ(segments.size(), 1);  // one font, nothing apart: one piece
  EXPECT_EQ(segments[0].text, page.rowText(1));
}

TEST(TextPageTest, PitchChangesHowFarATextRunsNotWhereItStarts) {
  TextPage page(1, 20);
  page.write(1, 1, "|" + QString(18, ' ') + "|");
  page.write(1, 5, "12,50", FontAttr::Bold | FontAttr::Expanded);  // 5 x 24: columns 5 to 14
  page.write(1, 16, "ABCDEFGHIJ", FontAttr::Compressed);           // 7 each from column 16
  // The grid keeps one character per column whatever the pitch...
  EXPECT_EQ(page.rowText(1), "|   12,50      ABCDE");
  // ...while on paper the wide text covers ten columns, and the condensed one covers the bar at
  // column 20 with the 8 characters that fit before the page's edge (5 columns: 60 / 7).
  const auto s = page.segments(1);
  ASSERT_EQ(s.size(), 4);
  EXPECT_EQ(s[0].x, 0);
  EXPECT_EQ(s[0].text, "|   ");
  EXPECT_EQ(s[1].x, 48);
  EXPECT_EQ(s[1].text, "12,50");
  EXPECT_EQ(s[1].width(), 120);
  EXPECT_EQ(s[2].x, 168);
  EXPECT_EQ(s[2].text, " ");  // column 15: the frame's blank between the two
  EXPECT_EQ(s[3].x, 180);
  EXPECT_EQ(s[3].text, "ABCDEFGH");
}

TEST(TextPageTest, TextsPastTheRightEdgeAreCut) {
  TextPage page(1, 10);
  page.write(1, 8, "abcdef");
  EXPECT_EQ(page.rowText(1), "       abc");
  page.write(1, 6, "WIDE", FontAttr::Expanded);  // 2 fit in columns 6 to 9
  const auto s = page.segments(1);
  ASSERT_EQ(s.size(), 2);
  EXPECT_EQ(s[0].text, "WI");
  EXPECT_EQ(s[1].text, "c");
}

TEST(TextPageTest, RefusesPositionsOutsideThePage) {
  TextPage page(22, 65);
  EXPECT_THROW(page.write(23, 1, "x"), std::out_of_range);
  EXPECT_THROW(page.write(1, 66, "x"), std::out_of_range);
  EXPECT_THROW(page.write(0, 1, "x"), std::out_of_range);
  EXPECT_NO_THROW(page.write(22, 65, "x"));
}

TEST(TransliterateTest, AccentedLettersBecomePlainAndControlCodesBlanks) {
  struct Case {
    const char* text;
    const char* plain;
  } cases[] = {
      {"Funcionário", "Funcionario"},
      {"AÇÃO é três", "ACAO e tres"},
      {"TRêS REAIS", "TReS REAIS"},
      {"àâäèëîïôöùûüÿñ ÀÉÍÓÚ", "aaaeeiioouuuyn AEIOU"},
      {"nº 5, 1ª", "no 5, 1a"},
      {"a\x1B"
       "Eb\tc",
       "a Eb c"},
      {"€ 5 — ok", "? 5 ? ok"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(textprint::transliterate(QString::fromUtf8(c.text)), QByteArray(c.plain)) << c.text;
}

}  // namespace
