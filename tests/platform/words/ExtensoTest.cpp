// Amounts in words: one case per rule of the grammar (units, teens, tens, "cem" and "cento",
// thousands without "um", millions and billions with "de" before the unit, "e" between the
// groups and before the hundredths, the singular of one).
#include "platform/words/Extenso.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

// Writes amounts as Portuguese words with words::TExtenso and compares them with a table, one test
// per row. Currency must be filled before GetExtenso is called: it holds the singular and plural
// of the unit, then the singular and plural of the hundredth. The separate tests change those
// words and check which inputs are refused with an exception.
struct Case {
  double value;
  const char* words;
};

// The last group takes "e" when it is below a hundred or a whole hundred: 1001 is "mil e um" and
// 1200 "mil e duzentos", but 1234 is "mil duzentos e trinta e quatro". "de" appears when nothing
// follows the millions or billions, so 1000000.5 has it and 1000001 has not. 0.004 rounds to no
// hundredths and reads as zero.
const Case kCases[] = {
    {0, "zero reais"},
    {0.004, "zero reais"},
    {0.01, "um centavo"},
    {0.5, "cinquenta centavos"},
    {1, "um real"},
    {1.01, "um real e um centavo"},
    {2, "dois reais"},
    {3.1, "três reais e dez centavos"},
    {10, "dez reais"},
    {11, "onze reais"},
    {14, "quatorze reais"},
    {16, "dezesseis reais"},
    {19, "dezenove reais"},
    {20, "vinte reais"},
    {21, "vinte e um reais"},
    {33.33, "trinta e três reais e trinta e três centavos"},
    {99.99, "noventa e nove reais e noventa e nove centavos"},
    {100, "cem reais"},
    {101, "cento e um reais"},
    {115, "cento e quinze reais"},
    {199, "cento e noventa e nove reais"},
    {200, "duzentos reais"},
    {555.55, "quinhentos e cinquenta e cinco reais e cinquenta e cinco centavos"},
    {1000, "mil reais"},
    {1001, "mil e um reais"},
    {1100, "mil e cem reais"},
    {1200, "mil e duzentos reais"},
    {1234.5, "mil duzentos e trinta e quatro reais e cinquenta centavos"},
    {2000, "dois mil reais"},
    {10000, "dez mil reais"},
    {100000, "cem mil reais"},
    {101000, "cento e um mil reais"},
    {999999.99,
     "novecentos e noventa e nove mil novecentos e noventa e nove reais e noventa e nove "
     "centavos"},
    {1000000, "um milhão de reais"},
    {1000000.5, "um milhão de reais e cinquenta centavos"},
    {1000001, "um milhão e um reais"},
    {1100000, "um milhão e cem mil reais"},
    {1250000, "um milhão duzentos e cinquenta mil reais"},
    {2000000, "dois milhões de reais"},
    {2500000, "dois milhões e quinhentos mil reais"},
    {1000000000, "um bilhão de reais"},
    {1500000000, "um bilhão e quinhentos milhões de reais"},
    {3000000001, "três bilhões e um reais"},
    {-5, "menos cinco reais"},
};

class AmountInWords : public ::testing::TestWithParam<Case> {};

TEST_P(AmountInWords, FollowsThePortugueseRules) {
  const Case& c = GetParam();
  words::TExtenso extenso;
  extenso.Currency = {"real", "reais", "centavo", "centavos"};
  // Comparing as a standard string matches the UTF-8 bytes of the table's literals.
  EXPECT_EQ(extenso.GetExtenso(c.value).toStdString(), c.words) << c.value;
}

INSTANTIATE_TEST_SUITE_P(Table, AmountInWords, ::testing::ValuesIn(kCases));

TEST(AmountInWordsTest, TheUnitWordsComeFromTheCurrencyList) {
  words::TExtenso extenso;
  extenso.Currency = {QString::fromUtf8("dólar"), QString::fromUtf8("dólares"), "cent", "cents"};
  EXPECT_EQ(extenso.GetExtenso(1.01), QString::fromUtf8("um dólar e um cent"));
  // Both plurals and the "de" after whole millions have to work with words other than the usual
  // ones.
  EXPECT_EQ(extenso.GetExtenso(2000000.02),
            QString::fromUtf8("dois milhões de dólares e dois cents"));
}

TEST(AmountInWordsTest, RefusesWhatItCannotWrite) {
  words::TExtenso extenso;
  // Currency is still empty here, so even a valid amount is refused; the line has to stay before
  // the assignment.
  EXPECT_THROW(extenso.GetExtenso(1), std::invalid_argument);
  extenso.Currency = {"real", "reais", "centavo", "centavos"};
  EXPECT_THROW(extenso.GetExtenso(1e15), std::out_of_range);
  // NaN compares false with any limit, so a plain "too large" test would let it through.
  EXPECT_THROW(extenso.GetExtenso(std::numeric_limits<double>::quiet_NaN()), std::out_of_range);
  // The largest number below 1e15 is still written; 30 characters reach just past the start of the
  // word for trillions.
  EXPECT_EQ(words::cardinal(999'999'999'999'999).left(30),
            QString::fromUtf8("novecentos e noventa e nove tr"));
  // GetExtenso writes "menos" for a negative amount, but cardinal itself takes none.
  EXPECT_THROW(words::cardinal(-1), std::out_of_range);
}

}  // namespace
