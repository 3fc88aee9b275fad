// A report's data pipeline: walks a data set from its first record and gives the texts of its
// fields. The data set is left where printing ended; nothing is restored.
#pragma once

#include "platform/db/DataSet.h"

#include <QPointer>
#include <QString>
#include <QVariant>

namespace report {

class Pipeline {
 public:
  explicit Pipeline(db::DataSet* dataSet = nullptr, QString name = {});

  QString name;

  db::DataSet* dataSet() const { return dataSet_; }
  void setDataSet(db::DataSet* dataSet) { dataSet_ = dataSet; }

  // A missing or closed data set counts as one without records.
  bool active() const;
  // Moves to the first record; false when there is none.
  bool first();
  // Moves to the next record; false (and eof) past the last one.
  bool next();
  bool eof() const;

  // The value of a field of the current record (null without a record). An unknown field
  // raises the data engine's "Field 'X' not found".
  QVariant value(const QString& field) const;
  // The text of a field as printed: the field's own display text, or `format` (a display format
  // such as "#,##0.00" or "dd/mm/yyyy") applied to numbers and dates. Null values print empty.
  QString text(const QString& field, const QString& format = {}) const;

 private:
  QPointer<db::DataSet> dataSet_;
};

}  // namespace report
