// Date edit (empty mask text, dates in and out) and currency edit (empty reads 0, values read
// back rounded to their decimals, display format of the shown face).
#include "UiTestSupport.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DateEdit.h"

#include <QClipboard>

namespace {

// Sets values, text or keystrokes on the date and currency edits and reads them back, both as text
// and as typed values. Each test builds its own edit and needs no shared fixture; the last one
// checks the rounding function directly.
TEST(DateEdit, AnEmptyEditReadsTheBlankMask) {
  ui::DateEdit edit;
  EXPECT_EQ(edit.Text(), QStringLiteral("  /  /    "));
  EXPECT_TRUE(edit.isEmpty());
  EXPECT_FALSE(edit.Date().isValid());
}

TEST(DateEdit, DatesGoInAndOutAsDayMonthYear) {
  ui::DateEdit edit;
  edit.setDate(QDate(2024, 3, 5));
  EXPECT_EQ(edit.Text(), QStringLiteral("05/03/2024"));
  EXPECT_EQ(edit.Date(), QDate(2024, 3, 5));
  EXPECT_FALSE(edit.isEmpty());
  // Each mask position is filled, but February 2024 has 29 days, so Date() gives an invalid date
  // instead of rolling over into March.
  edit.setText(QStringLiteral("31/02/2024"));
  EXPECT_FALSE(edit.Date().isValid()) << "not a date";
  edit.setDate(QDate());
  EXPECT_EQ(edit.Text(), ui::DateEdit::emptyText());
}

TEST(DateEdit, TypingFillsTheMask) {
  ui::DateEdit edit;
  edit.resize(100, 24);
  // Typing must start at the first mask position: "1503" then fills day and month, and the cursor
  // passes over the slashes.
  edit.setCursorPosition(0);
  QTest::keyClicks(&edit, QStringLiteral("1503"));
  EXPECT_EQ(edit.Text(), QStringLiteral("15/03/    "));
  EXPECT_FALSE(edit.Date().isValid());
  QTest::keyClicks(&edit, QStringLiteral("2024"));
  EXPECT_EQ(edit.Date(), QDate(2024, 3, 15));
}

TEST(CurrencyEdit, EmptyReadsZeroAndValuesReadBackRounded) {
  ui::CurrencyEdit edit;
  EXPECT_EQ(edit.Value(), 0);
  // Halves move away from zero as written in decimal: -1.005 gives -1.01 even though its nearest
  // double lies slightly closer to zero.
  const QList<QPair<double, double>> cases = {
      {2.345, 2.35}, {10.0 / 3, 3.33}, {-1.005, -1.01}, {0.125, 0.13}, {1234.5, 1234.5}};
  for (const auto& c : cases) {
    edit.setValue(c.first);
    EXPECT_DOUBLE_EQ(edit.Value(), c.second) << c.first;
  }
  edit.setText(QStringLiteral("1,239"));  // pasted with one decimal too many
  EXPECT_DOUBLE_EQ(edit.Value(), 1.24);
  edit.setDecimals(0);
  edit.setValue(7.5);
  EXPECT_DOUBLE_EQ(edit.Value(), 8);
}

TEST(CurrencyEdit, TheShownFaceUsesTheDisplayFormat) {
  ui::CurrencyEdit edit;
  edit.setValue(1234.5);
  EXPECT_EQ(edit.ShownText(), QStringLiteral("1.234,50"));
  // The pattern is written with a comma for groups and a point for decimals, while the shown text
  // swaps them: 0.5 appears as "0,50".
  edit.setDisplayFormat(QStringLiteral("###,##0.00"));
  edit.setValue(0.5);
  EXPECT_EQ(edit.ShownText(), QStringLiteral("0,50"));
  edit.setDisplayFormat(QStringLiteral("0"));
  edit.setDecimals(0);
  edit.setValue(42);
  EXPECT_EQ(edit.ShownText(), QStringLiteral("42"));
}

TEST(RoundTo, HalfAwayFromZeroOnTheDecimalDigits) {
  EXPECT_DOUBLE_EQ(ui::roundTo(2.345, 2), 2.35);
  EXPECT_DOUBLE_EQ(ui::roundTo(-2.345, 2), -2.35);
  EXPECT_DOUBLE_EQ(ui::roundTo(2.5, 0), 3);
  // Rounded in one step: the third decimal is 4, so the result is 1.00. Going through 1.005 first
  // would give 1.01.
  EXPECT_DOUBLE_EQ(ui::roundTo(1.0049, 2), 1.0);
}

}  // namespace
