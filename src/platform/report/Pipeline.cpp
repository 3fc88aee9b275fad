// Data pipeline over a db::DataSet.
#include "Pipeline.h"

#include "platform/db/DataSet.h"
#include "platform/db/Format.h"

namespace report {

// Walks a data set's records and turns the current record's fields into values or printable text.
// Moves and reads first ask active(), so a null, destroyed or closed data set acts as an empty
// one: moves return false, eof() is true and reads come back empty. first() and next() return
// whether a record is current, so a loop can run on their result.
Pipeline::Pipeline(db::DataSet* dataSet, QString name) : name(std::move(name)), dataSet_(dataSet) {}

bool Pipeline::active() const {
  return dataSet_ && dataSet_->active();
}

bool Pipeline::first() {
  if (!active()) return false;
  dataSet_->first();
  return !dataSet_->eof();
}

bool Pipeline::next() {
  if (!active()) return false;
  dataSet_->next();
  return !dataSet_->eof();
}

bool Pipeline::eof() const {
  return !active() || dataSet_->eof();
}

QVariant Pipeline::value(const QString& field) const {
  if (!active()) return {};
  return dataSet_->fieldByName(field).value();
}

QString Pipeline::text(const QString& fieldName, const QString& format) const {
  if (!active()) return {};
  const db::Field& field = dataSet_->fieldByName(fieldName);
  if (format.isEmpty() || field.isNull()) return field.displayText();
  // Integers share the float formatter, so one numeric format serves both; types other than
  // numbers and dates ignore `format`.
  switch (field.dataType()) {
    case db::FieldType::Float:
    case db::FieldType::Integer:
      return db::formatFloat(format, field.asFloat());
    case db::FieldType::DateTime:
      return db::formatDateTime(format, field.asDateTime());
    default:
      return field.displayText();
  }
}

}  // namespace report
