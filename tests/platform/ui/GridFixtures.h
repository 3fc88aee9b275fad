// Data sets for grid tests: a small editable list in memory, and a huge list generated on
// demand that counts the rows read.
#pragma once

#include "MemoryDataSet.h"
#include "platform/db/DataSet.h"

namespace gridtest {

// CODIGO, NOME, QTD with `rows` rows: i+1, "Item i+1", i.
inline void fillItems(db::MemoryDataSet& data, int rows) {
  QVector<QVector<QVariant>> values;
  for (int i = 0; i < rows; ++i)
    values.append({double(i + 1), QStringLiteral("Item %1").arg(i + 1), double(i)});
  data.setData({{"CODIGO", db::FieldType::Float},
                {"NOME", db::FieldType::String},
                {"QTD", db::FieldType::Float}},
               values);
}

class CountingDataSet : public db::DataSet {
 public:
  explicit CountingDataSet(int rows) : rows_(rows) {}
  int rowsRead = 0;

 protected:
  void openCursor(QVector<db::ColumnInfo>& columns) override {
    columns = {{"ID", db::FieldType::Float}, {"NOME", db::FieldType::String}};
    next_ = 0;
  }
  bool fetchRow(QVector<QVariant>& row) override {
    if (next_ >= rows_) return false;
    row = {double(next_), QStringLiteral("Linha %1").arg(next_)};
    ++next_;
    ++rowsRead;
    return true;
  }
  void closeCursor() override {}
  void applyRecord(UpdateStatus, const QVector<QVariant>&, const QVector<QVariant>&) override {}
  void startApply() override {}
  void finishApply(bool) override {}

 private:
  int rows_;
  int next_ = 0;
};

}  // namespace gridtest
