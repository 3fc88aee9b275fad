// Named statement parameters. One name stands for one value wherever it occurs.
#pragma once

#include "Values.h"

#include <QString>
#include <QVariant>
#include <QVector>

namespace db {

class Param {
 public:
  explicit Param(const QString& name = {}) : name_(name) {}

  const QString& name() const { return name_; }
  FieldType dataType() const { return type_; }
  QVariant value() const { return value_; }
  bool isNull() const { return db::isNull(value_); }

  // Typed assignment; the empty text binds as null.
  void setAsString(const QString& v);
  void setAsFloat(double v);
  void setAsInteger(qint64 v);
  void setAsDateTime(const QDateTime& v);
  void setAsDate(const QDate& v);
  // Untyped assignment: the type follows the variant.
  void setValue(const QVariant& v);
  void clear();

  // The value as the driver binds it (null for the empty text).
  QVariant bindValue() const;

 private:
  QString name_;
  FieldType type_ = FieldType::Unknown;
  QVariant value_;
};

class Params {
 public:
  int count() const { return int(items_.size()); }
  bool isEmpty() const { return items_.isEmpty(); }
  Param& operator[](int i) { return items_[i]; }
  const Param& operator[](int i) const { return items_[i]; }
  Param* find(const QString& name);  // without regard to case
  const Param* find(const QString& name) const;
  int indexOf(const QString& name) const;  // of find's parameter; -1 when none
  Param& byName(const QString& name);      // raises "Parameter 'X' not found"
  void add(const QString& name);           // no-op when present
  void clear() { items_.clear(); }
  // Replaces the list by `names`, keeping the values of names present before.
  void rebuild(const QStringList& names);

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  QVector<Param> items_;
};

// One :NAME marker in a statement's text.
struct ParameterMarker {
  QString name;  // as written, without the colon
  int start;     // offset of the colon
  int length;    // the colon and the name
};

// Every :NAME marker of a statement in the server's dialect, in order, skipping strings, quoted
// identifiers, comments and the ":=" of blocks.
QVector<ParameterMarker> scanParameterMarkers(const QString& sql);

// Names of the :NAME parameters of a statement, in order of first occurrence; a name used
// several times (compared without case) is listed once.
QStringList scanParameterNames(const QString& sql);

}  // namespace db
