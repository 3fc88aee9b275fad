// The installment rules on their own: the value of one installment to the cent, the last one
// taking the difference only when rounding would charge more than the total, and the due dates.
#include "CaseNames.h"

#include "voucher/ValeFuncionarioParcelas.h"

#include <gtest/gtest.h>

namespace {

using namespace entrega::vale;

struct ValuesCase {
  const char* name;
  double total;
  int count;
  QList<double> values;
};

void PrintTo(const ValuesCase& c, std::ostream* os) {
  *os << c.name;
}

class InstallmentValues : public ::testing::TestWithParam<ValuesCase> {};

TEST_P(InstallmentValues, NeverMoreThanTheTotal) {
  const ValuesCase& c = GetParam();
  EXPECT_EQ(installmentValues(installmentValue(c.total, c.count), c.count, c.total), c.values);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstallmentValues,
    ::testing::Values(ValuesCase{"TwentyInThree", 20, 3, {6.67, 6.67, 6.66}},
                      ValuesCase{"HundredInThreeStaysBelow", 100, 3, {33.33, 33.33, 33.33}},
                      ValuesCase{"TenOhThreeInTwo", 10.03, 2, {5.02, 5.01}},
                      ValuesCase{"EvenSplit", 89.9, 2, {44.95, 44.95}},
                      ValuesCase{"OneInstallment", 116.9, 1, {116.9}},
                      // Fewer cents than installments: the later ones are left nothing.
                      ValuesCase{
                          "FewerCentsThanInstallments", 0.05, 6, {0.01, 0.01, 0.01, 0.01, 0.01, 0}},
                      ValuesCase{"NothingOwed", 0, 2, {0, 0}},
                      ValuesCase{"ACreditIsLeftAsItIs", -20, 3, {-6.67, -6.67, -6.67}},
                      ValuesCase{"NoInstallments", 20, 0, {}}),
    casenames::ByName());

TEST(InstallmentValuesTest, AValueBelowItsShareOfTheTotalStaysAsItIs) {
  // 2,5 installments typed: two vouchers of 40,00 out of 100,00, as the screen shows them.
  EXPECT_EQ(installmentValues(40, 2, 100), (QList<double>{40, 40}));
  EXPECT_EQ(installmentValue(100, 0), 0);
}

TEST(DueDatesTest, DayFiveOfEachFollowingMonthAcrossTheYear) {
  EXPECT_EQ(dueDates(QDate(2025, 11, 20), 3),
            (QList<QDate>{QDate(2025, 12, 5), QDate(2026, 1, 5), QDate(2026, 2, 5)}));
  EXPECT_EQ(dueDates(QDate(2026, 1, 31), 1), QList<QDate>{QDate(2026, 2, 5)});
  EXPECT_TRUE(dueDates(QDate(2026, 1, 31), 0).isEmpty());
}

}  // namespace
