// One prepared statement of the ODBC driver: a statement handle per step of its plan, the values
// bound by name and passed to each "?" marker, and for a query the rows read lazily.
#pragma once

#include "Plan.h"
#include "Rows.h"

#include "../Driver.h"

#include <memory>
#include <optional>
#include <vector>

namespace db::odbc {

class OdbcConnection;

class OdbcStatement : public DriverStatement {
 public:
  OdbcStatement(OdbcConnection* connection, Plan plan);
  ~OdbcStatement() override;

  // The connection is going away: release the statement handles.
  void connectionClosed();

  const QStringList& parameterNames() const override { return plan_.parameters; }
  void bind(int index, const QVariant& value) override;
  void execute() override;
  bool isQuery() const override { return query_; }
  const QVector<ColumnInfo>& columns() const override { return columns_; }
  bool fetch(QVector<QVariant>& row) override;
  qint64 rowsAffected() const override { return changes_; }
  void finish() override;

 private:
  // Storage of the values bound to one execution's markers; it lives until the next execution.
  struct BoundValue {
    SQLLEN indicator = 0;
    double number = 0;
    SQL_TIMESTAMP_STRUCT timestamp{};
    QString text;
    QByteArray bytes;
  };

  void requireConnection() const;
  SQLHSTMT handleFor(int step);
  void bindMarkers(SQLHSTMT statement, const PlanStep& step);
  void bindValue(SQLHSTMT statement, SQLUSMALLINT number, const QVariant& value, BoundValue& slot);
  void describeColumns();
  void openCursor();
  qint64 runStep(int step);
  [[noreturn]] void fail(SQLRETURN rc, SQLHSTMT statement) const;

  OdbcConnection* connection_;
  Plan plan_;
  std::vector<Handle> handles_;  // per step, prepared on first use
  QVector<QVariant> binds_;
  std::vector<BoundValue> bound_;
  bool query_ = false;
  QVector<ColumnInfo> columns_;
  QVector<ColumnReading> readings_;
  std::unique_ptr<RowReader> reader_;
  std::optional<QVector<QVariant>> firstRow_;
  bool cursorOpen_ = false;
  qint64 changes_ = 0;
};

}  // namespace db::odbc
