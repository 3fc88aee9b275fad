// Parked rows come back in order and unchanged, whether they stayed in memory or went to the
// temporary file.
#include "platform/db/sqlite/ParkedRows.h"

#include <gtest/gtest.h>
#include <QDateTime>

namespace {

// Each cell varies with i so that a swapped or damaged row shows: i = 6 gives a null text,
// 08:00:06 and one byte of value 6, while i = 5 gives an empty byte array.
QVector<QVariant> rowOf(int i) {
  return {double(i), i % 3 == 0 ? QVariant() : QVariant(QStringLiteral("MATERIAL %1").arg(i)),
          QDateTime(QDate(2026, 12, 15), QTime(8, 0, i % 60)), QByteArray(i % 5, char(i))};
}

TEST(ParkedRows, ComeBackInOrderAndUnchangedOnEitherSideOfTheBound) {
  // The bound is 3, so 0, 1 and 3 rows stay within it, 4 goes one past it and 50 far past.
  for (const int count : {0, 1, 3, 4, 50}) {
    db::sqlite::ParkedRows parked(3);
    for (int i = 0; i < count; ++i) parked.push(rowOf(i));
    QVector<QVariant> row;
    for (int i = 0; i < count; ++i) {
      ASSERT_TRUE(parked.pop(row)) << count << " rows, row " << i;
      EXPECT_EQ(row, rowOf(i)) << count << " rows, row " << i;
      EXPECT_EQ(row[1].isNull(), i % 3 == 0);
    }
    EXPECT_FALSE(parked.pop(row)) << count;
  }
}

TEST(ParkedRows, ClearedTheyAreEmptyAndTakeRowsAgain) {
  db::sqlite::ParkedRows parked(2);
  for (int i = 0; i < 10; ++i) parked.push(rowOf(i));
  QVector<QVariant> row;
  ASSERT_TRUE(parked.pop(row));
  // Nine of the ten rows are still parked here, more than the bound of 2.
  parked.clear();
  EXPECT_FALSE(parked.pop(row));
  for (int i = 20; i < 25; ++i) parked.push(rowOf(i));
  for (int i = 20; i < 25; ++i) {
    ASSERT_TRUE(parked.pop(row));
    EXPECT_EQ(row, rowOf(i));
  }
  EXPECT_FALSE(parked.pop(row));
}

}  // namespace
