// Test double: a data set over rows held in memory, with cached updates always on, for tests of
// views and forms that need no server.
#pragma once

#include "platform/db/DataSet.h"

namespace db {

class MemoryDataSet : public DataSet {
  Q_OBJECT
 public:
  explicit MemoryDataSet(QObject* parent = nullptr);
  // Defines the columns and rows returned by the next open.
  void setData(const QVector<ColumnInfo>& columns, const QVector<QVector<QVariant>>& rows);
  // Rows written by applyUpdates, for inspection: each with the status it was applied with.
  struct Applied {
    UpdateStatus status;
    QVector<QVariant> values;
    QVector<QVariant> original;
  };
  const QVector<Applied>& applied() const { return applied_; }
  // Makes the next applyRecord fail (to exercise all-or-none).
  int failOnApply = -1;

 protected:
  void openCursor(QVector<ColumnInfo>& columns) override;
  bool fetchRow(QVector<QVariant>& row) override;
  void closeCursor() override {}
  void applyRecord(UpdateStatus status, const QVector<QVariant>& values,
                   const QVector<QVariant>& original) override;
  void startApply() override;
  void finishApply(bool success) override;

 private:
  QVector<ColumnInfo> columns_;
  QVector<QVector<QVariant>> rows_;
  int next_ = 0;
  QVector<Applied> applied_;
  QVector<Applied> pending_;
};

}  // namespace db
