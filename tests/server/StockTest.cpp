// ORVEX_MAT.ESTOQUE_ATUAL_ALMOXARIFADO: the stock of a material in a warehouse at a date, from
// the movements. Demo material 1 in warehouse 1: 100 in on 1 Dec 2025 08:00, 10 out on
// 20 Dec 2025 10:00, 20 in on 2 Jan 2026 09:00.
#include "ServerFixture.h"

namespace servertest {
namespace {

class StockTest : public ServerFixture {};

TEST_F(StockTest, StockAtPastDays) {
  withDemo();
  auto d = owner();
  struct Case {
    const char* day;
    double stock;
  };
  const Case cases[] = {
      {"2025-11-30", 0},  {"2025-12-01", 100}, {"2025-12-19", 100},
      {"2025-12-20", 90}, {"2026-01-01", 90},  {"2026-01-02", 110},
  };
  for (const Case& c : cases) {
    const QString sql =
        QStringLiteral("SELECT ORVEX_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(1, 1, DATE '%1') E FROM DUAL")
            .arg(QLatin1String(c.day));
    EXPECT_DOUBLE_EQ(scalar(*d, sql).toDouble(), c.stock) << c.day;
  }
}

TEST_F(StockTest, StockAtMomentCountsOnlyEarlierMovements) {
  withDemo();
  auto d = owner();
  const QString sql = "SELECT ORVEX_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(:M, :W, :D) E FROM DUAL";
  const QDate day(2025, 12, 20);
  EXPECT_DOUBLE_EQ(
      scalar(*d, sql, {{"M", 1}, {"W", 1}, {"D", QDateTime(day, QTime(9, 59))}}).toDouble(), 100);
  EXPECT_DOUBLE_EQ(
      scalar(*d, sql, {{"M", 1}, {"W", 1}, {"D", QDateTime(day, QTime(10, 0))}}).toDouble(), 90);
  EXPECT_DOUBLE_EQ(
      scalar(*d, sql, {{"M", 1}, {"W", 1}, {"D", QDateTime::currentDateTime()}}).toDouble(), 110);
  EXPECT_DOUBLE_EQ(
      scalar(*d, sql, {{"M", 1}, {"W", 2}, {"D", QDateTime::currentDateTime()}}).toDouble(), 0);
  EXPECT_TRUE(
      scalar(*d, sql, {{"M", QVariant()}, {"W", 1}, {"D", QDateTime::currentDateTime()}}).isNull());
}

// The screen's statement: one stock value per stock record, the first row is used.
TEST_F(StockTest, ScreenStockStatementGivesTheCurrentStock) {
  withDemo();
  auto d = owner();
  const QString sql =
      "SELECT /*PRG# 2067*/ "
      "ORVEX_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(:CODIGO_MATERIAL,:CODIGO_ALMOXARIFADO, "
      "SYSDATE) ESTOQUE_ATUAL\n FROM ORVEX_MAT.ESTOQUE ";
  EXPECT_DOUBLE_EQ(
      scalar(*d, sql, {{"CODIGO_MATERIAL", 1.0}, {"CODIGO_ALMOXARIFADO", 1.0}}).toDouble(), 110);
}

}  // namespace
}  // namespace servertest
