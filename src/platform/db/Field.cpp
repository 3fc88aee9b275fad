// Field values, conversions and texts.
#include "Field.h"

#include "DataSet.h"
#include "Error.h"
#include "Format.h"

#include <cmath>

namespace db {

Field::Field(DataSet* dataSet, int index, const QString& name, FieldType type)
    : dataSet_(dataSet), index_(index), name_(name), type_(type) {}

// Without a current record there are no values and the result is null. An index beyond the row's
// values also gives null rather than failing.
QVariant Field::value() const {
  const QVector<QVariant>* values = dataSet_->currentValues();
  return values ? values->value(index_) : QVariant();
}

bool Field::isNull() const {
  return db::isNull(value());
}

// Brings the value to the storage form of the field type, then hands it to the data set.
// Conversion comes first, so text that cannot be converted raises before the record is touched.
// Null input skips the switch and stores null.
void Field::setValue(const QVariant& v) {
  QVariant stored;
  if (!db::isNull(v)) {
    switch (type_) {
      case FieldType::Float:
      case FieldType::Integer:
        // Integer fields are stored as doubles too, which is why both types share this branch.
        // Blank text means null, not zero.
        if (v.typeId() == QMetaType::QString)
          stored =
              v.toString().trimmed().isEmpty() ? QVariant() : QVariant(strToFloat(v.toString()));
        else
          stored = v.toDouble();
        break;
      case FieldType::DateTime:
        // A date alone gets midnight as its time, and so does text, since strToDate() reads no
        // time. A double is taken as a day number.
        if (v.typeId() == QMetaType::QDate)
          stored = QDateTime(v.toDate(), QTime(0, 0));
        else if (v.typeId() == QMetaType::QString)
          stored = v.toString().trimmed().isEmpty()
                       ? QVariant()
                       : QVariant(QDateTime(strToDate(v.toString()), QTime(0, 0)));
        else if (v.typeId() == QMetaType::Double)
          stored = fromDayNumber(v.toDouble());
        else
          stored = v.toDateTime();
        break;
      case FieldType::Blob:
        stored = v.toByteArray();
        break;
      // Text types, Memo included, end here. An empty string leaves `stored` null, so an empty
      // text and a null are the same value in a record.
      default: {
        const QString s = v.typeId() == QMetaType::Double ? floatToStr(v.toDouble()) : v.toString();
        if (!s.isEmpty()) stored = s;
        break;
      }
    }
  }
  dataSet_->setFieldValue(index_, stored);
}

// Chooses by the type the value actually holds, not by the field's type, so it also works for
// values that were not stored through setValue().
QString Field::textOf(const QVariant& v) const {
  if (db::isNull(v)) return {};
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      return floatToStr(v.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
      return QString::number(v.toLongLong());
    case QMetaType::QDateTime:
      return dateTimeToStr(v.toDateTime());
    case QMetaType::QDate:
      return dateToStr(v.toDate());
    default:
      return v.toString();
  }
}

QString Field::asString() const {
  return textOf(value());
}

double Field::asFloat() const {
  const QVariant v = value();
  if (db::isNull(v)) return 0;
  switch (v.typeId()) {
    case QMetaType::QString:
      return strToFloat(v.toString());
    case QMetaType::QDateTime:
      return toDayNumber(v.toDateTime());
    default:
      return v.toDouble();
  }
}

// Text must be a whole number: "12.5" raises here although asFloat() would accept it. Other values
// go through asFloat() and are rounded in the current floating-point mode, by default half to
// even, so 2.5 gives 2 and 3.5 gives 4.
qint64 Field::asInteger() const {
  const QVariant v = value();
  if (db::isNull(v)) return 0;
  if (v.typeId() == QMetaType::QString) return strToInt(v.toString());
  return qint64(std::nearbyint(asFloat()));
}

QDateTime Field::asDateTime() const {
  const QVariant v = value();
  if (db::isNull(v)) return {};
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
  if (v.typeId() == QMetaType::QString) return QDateTime(strToDate(v.toString()), QTime(0, 0));
  return fromDayNumber(v.toDouble());
}

void Field::setAsString(const QString& text) {
  setValue(text.isEmpty() ? QVariant() : QVariant(text));
}

QVariant Field::oldValue() const {
  // A view row, when set, takes precedence over the current row, and an index outside the records
  // gives null.
  const int row = dataSet_->viewRow_ >= 0 ? dataSet_->viewRow_ : dataSet_->current_;
  if (row < 0 || row >= int(dataSet_->records_.size())) return {};
  const auto& r = dataSet_->records_[size_t(row)];
  switch (r.status) {
    case DataSet::UpdateStatus::Inserted:
      return {};
    // An unmodified record answers from its live values; `original` is read only for the remaining
    // statuses.
    case DataSet::UpdateStatus::Unmodified:
      return r.values.value(index_);
    default:
      return r.original.value(index_);
  }
}

// The flag counts only while the data set is editing or inserting; in other states the answer is
// false even if the flag is still set.
bool Field::blobModified() const {
  return isBlob() && dataSet_->blobModified_.value(index_, false) &&
         (dataSet_->state() == DataSet::State::Edit || dataSet_->state() == DataSet::State::Insert);
}

QString Field::formatted(const QVariant& v, bool display) const {
  if (db::isNull(v)) return {};
  if (display && !displayFormat.isEmpty()) {
    if (type_ == FieldType::Float || type_ == FieldType::Integer) {
      // A value that does not convert to a number skips the display format and falls through to
      // its plain text.
      bool ok = false;
      const double d = v.toDouble(&ok);
      if (ok) return formatFloat(displayFormat, d);
    } else if (type_ == FieldType::DateTime) {
      return formatDateTime(displayFormat, v.toDateTime());
    }
  }
  return textOf(v);
}

QString Field::displayText() const {
  // The handler replaces the whole text, display format included. It must not call displayText()
  // or text() on the same field, which would call the handler again; asString() does not.
  if (onGetText) return onGetText(*this, true);
  return formatted(value(), true);
}

QString Field::text() const {
  if (onGetText) return onGetText(*this, false);
  return formatted(value(), false);
}

}  // namespace db
