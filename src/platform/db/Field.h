// A typed column of a data set: reads and writes the current record, knows its old value,
// its display format and an optional get-text handler.
#pragma once

#include "Values.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace db {

class DataSet;

class Field {
 public:
  Field(DataSet* dataSet, int index, const QString& name, FieldType type);

  DataSet& dataSet() const { return *dataSet_; }
  int index() const { return index_; }
  const QString& fieldName() const { return name_; }
  FieldType dataType() const { return type_; }
  bool isBlob() const { return type_ == FieldType::Blob || type_ == FieldType::Memo; }
  bool isNumeric() const { return type_ == FieldType::Float || type_ == FieldType::Integer; }

  // Presentation settings, kept until the data set is closed.
  bool readOnly = false;
  bool visible = true;
  QString displayLabel;   // empty: the field name
  QString displayFormat;  // numbers and dates
  // Replaces the text of the field; displayText says whether it is for showing (true) or
  // for editing (false).
  std::function<QString(const Field& field, bool displayText)> onGetText;

  // Values of the current record (the edit buffer while editing).
  QVariant value() const;
  void setValue(const QVariant& value);  // raises when not editing or read-only
  bool isNull() const;
  void clear() { setValue(QVariant()); }

  QString asString() const;
  double asFloat() const;    // null reads 0; text is converted or raises
  qint64 asInteger() const;  // rounded
  QDateTime asDateTime() const;
  void setAsString(const QString& text);  // converted to the field's type; empty gives null
  void setAsFloat(double v) { setValue(v); }
  void setAsInteger(qint64 v) { setValue(double(v)); }
  void setAsDateTime(const QDateTime& v) { setValue(v); }

  QVariant oldValue() const;  // as read from the server (null for an inserted record)
  QVariant newValue() const { return value(); }
  bool blobModified() const;  // a large binary field assigned while editing

  QString displayText() const;  // formatted for showing
  QString text() const;         // for editing

  // The plain text of a value of this field's type, without display format.
  QString textOf(const QVariant& v) const;

 private:
  QString formatted(const QVariant& v, bool display) const;
  DataSet* dataSet_;
  int index_;
  QString name_;
  FieldType type_;
};

}  // namespace db
