// What the translator knows of one server file (its schemas, the columns of its tables and views,
// the server's routines), read once through whatever reaches the file: the SQLite driver on its
// own handle, or the ODBC driver through the SQLite ODBC driver.
#pragma once

#include "translator/Translator.h"

#include "../Values.h"

#include <QHash>
#include <QSet>
#include <atomic>
#include <functional>
#include <mutex>

namespace db::sqlite {

// Runs a native SQLite query with at most one text parameter ("?") and gives its rows as texts
// (null as a null QString). A failure gives no rows.
using CatalogReader = std::function<QVector<QStringList>(const char* sql, const QString& param)>;

class FileCatalog {
 public:
  explicit FileCatalog(const QVector<RoutineInfo>& routines);

  quint64 version() const { return version_.load(); }
  // Tables or views were created or dropped: forget what was read, and redo cached translations.
  void objectsChanged();

  const RoutineInfo* routine(const QString& upperName) const;
  bool isSchema(const QString& upperName, const CatalogReader& read);
  std::optional<QVector<ColumnDef>> columns(const QString& upperName, const CatalogReader& read);

 private:
  QHash<QString, RoutineInfo> routines_;
  std::atomic<quint64> version_;
  std::mutex mutex_;
  QHash<QString, std::optional<QVector<ColumnDef>>> columns_;
  QSet<QString> schemas_;
};

// The catalog as one connection sees it.
class CatalogView : public Catalog {
 public:
  CatalogView(FileCatalog& file, CatalogReader read) : file_(file), read_(std::move(read)) {}
  bool isSchema(const QString& upperName) const override {
    return file_.isSchema(upperName, read_);
  }
  const RoutineInfo* routine(const QString& name) const override { return file_.routine(name); }
  std::optional<QVector<ColumnDef>> columns(const QString& name) const override {
    return file_.columns(name, read_);
  }
  quint64 version() const override { return file_.version(); }

 private:
  FileCatalog& file_;
  CatalogReader read_;
};

// The kind of value a column holds, from its declared type ("NUMBER(4)", "VARCHAR2(60)", "DATE").
ValueKind kindOfDeclaredType(const QString& declared);
// The engine's field type of such a column.
FieldType fieldTypeOf(ValueKind kind, const QString& declared);

}  // namespace db::sqlite
