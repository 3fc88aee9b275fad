// In-memory data set.
#include "MemoryDataSet.h"

#include "platform/db/Error.h"

namespace db {

// Serves rows from memory through the cursor calls of DataSet and records what an apply writes.
// setData closes the set before replacing its contents; openCursor then rewinds and fetchRow hands
// out one row per call. Applied records wait in pending_ and reach applied_ only when finishApply
// reports success.
MemoryDataSet::MemoryDataSet(QObject* parent) : DataSet(parent) {
  setCachedUpdates(true);
}

void MemoryDataSet::setData(const QVector<ColumnInfo>& columns,
                            const QVector<QVector<QVariant>>& rows) {
  close();
  columns_ = columns;
  rows_ = rows;
}

void MemoryDataSet::openCursor(QVector<ColumnInfo>& columns) {
  columns = columns_;
  next_ = 0;
}

bool MemoryDataSet::fetchRow(QVector<QVariant>& row) {
  if (next_ >= rows_.size()) return false;
  row = rows_[next_++];
  return true;
}

void MemoryDataSet::startApply() {
  pending_.clear();
}

void MemoryDataSet::applyRecord(UpdateStatus status, const QVector<QVariant>& values,
                                const QVector<QVariant>& original) {
  // Compares with the number already accepted in this apply: 0 fails the first record, 2 the
  // third, and -1 none.
  if (failOnApply == pending_.size())
    throw DatabaseError(QStringLiteral("ORA-00001: unique constraint violated"), 1,
                        ErrorCategory::Constraint);
  pending_.append({status, values, original});
}

void MemoryDataSet::finishApply(bool success) {
  if (success) applied_ += pending_;
  pending_.clear();
}

}  // namespace db
