// entrega-admin's query output in process: each row is printed as soon as it is read, so a result
// of any size goes out with one row in memory.
#include "Output.h"

#include "platform/db/Driver.h"

#include <gtest/gtest.h>

namespace {

// A query of `count` rows made as they are asked for, counting the rows handed out.
class CountingStatement : public db::DriverStatement {
 public:
  explicit CountingStatement(int count) : count_(count) {
    columns_ = {{QStringLiteral("N"), db::FieldType::Float},
                {QStringLiteral("NOME"), db::FieldType::String}};
  }
  const QStringList& parameterNames() const override { return names_; }
  void bind(int, const QVariant&) override {}
  void execute() override {}
  bool isQuery() const override { return true; }
  const QVector<db::ColumnInfo>& columns() const override { return columns_; }
  bool fetch(QVector<QVariant>& row) override {
    if (fetched == count_) return false;
    ++fetched;
    row = {double(fetched), QStringLiteral("linha %1").arg(fetched)};
    return true;
  }
  qint64 rowsAffected() const override { return 0; }
  void finish() override {}

  int fetched = 0;

 private:
  int count_;
  QStringList names_;
  QVector<db::ColumnInfo> columns_;
};

TEST(AdminOutput, EveryRowIsPrintedAsSoonAsItIsRead) {
  CountingStatement statement(100000);
  int lines = 0;
  admin::printRows(statement, [&](const QString& line) {
    if (lines == 0) {
      EXPECT_EQ(line, "N|NOME");
      EXPECT_EQ(statement.fetched, 0) << "the header comes before any row is read";
    } else {
      ASSERT_EQ(statement.fetched, lines) << "row " << lines << " waited for rows after it";
      if (lines == 3) {
        EXPECT_EQ(line, "3|linha 3");
      }
    }
    ++lines;
  });
  EXPECT_EQ(lines, 100001);
}

}  // namespace
