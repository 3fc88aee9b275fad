// Number and date texts under the Brazilian separators.
#include "CaseNames.h"
#include "platform/db/Error.h"
#include "platform/db/Format.h"
#include "platform/db/Values.h"

#include <gtest/gtest.h>

namespace {

// One format, one value and the expected text; format and text are read as UTF-8.
struct FloatCase {
  const char* name;
  const char* format;
  double value;
  const char* text;
};

// GoogleTest finds this overload through the namespace of FloatCase, so it must stay beside the
// type. Without it a failure would print the raw bytes of the struct.
void PrintTo(const FloatCase& c, std::ostream* os) {
  *os << c.name << " (\"" << c.format << "\", " << c.value << ")";
}

class FormatFloat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FormatFloat, FollowsTheDisplayFormat) {
  const FloatCase& c = GetParam();
  EXPECT_EQ(db::formatFloat(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.text))
      << c.format << " " << c.value;
}

// In a format the comma asks for grouping and the dot places the decimals, whatever marks the
// output uses: 1234.5 under ",0.0000" gives "1.234,5000". A 0 forces a digit and a # drops it when
// not needed. Semicolons part the positive, negative and zero sections, so -2 takes the second and
// loses its sign to the brackets. 0.125 is exact in binary, hence a true tie, and goes to 0,13
// rather than the even 0,12.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFloat,
    ::testing::Values(FloatCase{"Thousands", ",0.0000", 1234.5, "1.234,5000"},
                      FloatCase{"ThousandsZero", ",0.0000", 0, "0,0000"},
                      FloatCase{"Grouped", "#,##0.00", 1234.5, "1.234,50"},
                      FloatCase{"GroupedZero", "#,##0.00", 0, "0,00"},
                      FloatCase{"Millions", "###,##0.00", 1234567.891, "1.234.567,89"},
                      FloatCase{"RoundedDown", "###,##0.00", 33.333333, "33,33"},
                      FloatCase{"FiveDecimals", ",0.00000", 2.5, "2,50000"},
                      FloatCase{"LiteralPrefix", "Total:,0", 1234, "Total:1.234"},
                      FloatCase{"NoDecimalsRoundsUp", "0", 7.6, "8"},
                      FloatCase{"HalfAwayFromZero", "0.00", 0.125, "0,13"},
                      FloatCase{"Negative", "#,##0.00", -1234.5, "-1.234,50"},
                      FloatCase{"NegativeRoundedToZero", "0.00", -0.001, "0,00"},
                      FloatCase{"OptionalDecimals", "0.##", 2.5, "2,5"},
                      FloatCase{"ZeroWithOptionalDigitIsEmpty", "#", 0, ""},
                      FloatCase{"NegativeSection", "0.00;(0.00);zero", -2, "(2,00)"},
                      FloatCase{"ZeroSection", "0.00;(0.00);zero", 0, "zero"}),
    casenames::ByName());

TEST(Format, FloatToStrIsShortestWithTheDecimalSeparator) {
  EXPECT_EQ(db::floatToStr(10), "10");
  EXPECT_EQ(db::floatToStr(2.5), "2,5");
  EXPECT_EQ(db::floatToStr(-0.001), "-0,001");
  // The sum is 0.30000000000000004 as a double, so the text must be cut to fewer than 17 digits to
  // give 0,3.
  EXPECT_EQ(db::floatToStr(0.1 + 0.2), "0,3");
  EXPECT_EQ(db::floatToStr(1234567), "1234567");
}

TEST(Format, ReadsNumbersWithEitherDecimalMark) {
  EXPECT_DOUBLE_EQ(db::strToFloat(" 2,5 "), 2.5);
  EXPECT_DOUBLE_EQ(db::strToFloat("2.5"), 2.5);
  EXPECT_EQ(db::strToInt(" 2026 "), 2026);
  // Bad input throws instead of turning into 0, and so do a number with trailing letters and an
  // empty text.
  EXPECT_THROW(db::strToFloat("abc"), db::DatabaseError);
  EXPECT_THROW(db::strToInt("12a"), db::DatabaseError);
  EXPECT_THROW(db::strToFloat(""), db::DatabaseError);
}

TEST(Format, DatesUseTheShortDateFormat) {
  EXPECT_EQ(db::dateToStr(QDate(2026, 3, 5)), "05/03/2026");
  EXPECT_EQ(db::dateTimeToStr(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9))),
            "05/03/2026 14:07:09");
  // At midnight the time part is left out, so such a value looks like a plain date.
  EXPECT_EQ(db::dateTimeToStr(QDateTime(QDate(2026, 3, 5), QTime(0, 0))), "05/03/2026");
  EXPECT_EQ(db::strToDate("5/3/2026"), QDate(2026, 3, 5));
  // A day that does not exist is refused, not carried over into March. The blank date mask below
  // is an error as well, not an empty date.
  EXPECT_THROW(db::strToDate("31/02/2026"), db::DatabaseError);
  EXPECT_THROW(db::strToDate("  /  /    "), db::DatabaseError);
}

// Accented letters pass unchanged in both directions: in "ação" the a and o change while ç and ã
// stay.
TEST(Format, ClientCaseConversionTouchesOnlyAsciiLetters) {
  EXPECT_EQ(db::upperAscii(QStringLiteral("ação é")), QStringLiteral("AçãO é"));
  EXPECT_EQ(db::lowerAscii(QStringLiteral("AÇÃO")), QStringLiteral("aÇÃo"));
}

TEST(Format, DayNumbersFollowTheHostDateScale) {
  // Day 0 is 30 December 1899 and the fraction is the part of the day gone by, so noon on day
  // 36526 is 36526.5.
  EXPECT_EQ(db::toDayNumber(QDate(1899, 12, 30)), 0);
  EXPECT_EQ(db::toDayNumber(QDate(2000, 1, 1)), 36526);
  const QDateTime noon(QDate(2000, 1, 1), QTime(12, 0));
  EXPECT_DOUBLE_EQ(db::toDayNumber(noon), 36526.5);
  EXPECT_EQ(db::fromDayNumber(36526.5), noon);
  // 86399/86400 has no exact binary form, so the way back must round to the second; cutting off
  // could lose one.
  EXPECT_EQ(db::fromDayNumber(db::toDayNumber(QDateTime(QDate(2026, 12, 15), QTime(23, 59, 59)))),
            QDateTime(QDate(2026, 12, 15), QTime(23, 59, 59)));
}

}  // namespace
