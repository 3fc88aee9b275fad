// Translates statements of the server's Oracle dialect into SQLite statements that give the
// results an Oracle server gives. A pipeline: tokenizer, parser, tree, ordered rewrite passes,
// printer. Translations are cached by statement text.
#pragma once

#include "platform/settings/Settings.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <list>
#include <memory>
#include <mutex>
#include <optional>

namespace db::sqlite {

enum class ValueKind { Unknown, Number, Text, Date, Blob };

// A routine of the server: a function used in expressions or a procedure called in a block.
struct RoutineInfo {
  QString name;        // qualified Oracle name in upper case, e.g. "ORVEX.PKG_ORVEX.GET_EMPRESA"
  QString sqliteName;  // the SQLite function that implements it
  bool procedure = false;  // called as a statement of a block
  QStringList paramNames;  // upper case, in order; lets calls use "NAME => value"
  ValueKind result = ValueKind::Unknown;
};

struct ColumnDef {
  QString name;  // upper case
  ValueKind kind = ValueKind::Unknown;
};

// What the translator needs to know about the server's objects.
class Catalog {
 public:
  virtual ~Catalog() = default;
  virtual bool isSchema(const QString& upperName) const = 0;
  virtual const RoutineInfo* routine(const QString& upperQualifiedName) const = 0;
  // Columns of a table or view ("ORVEX_MAT.REQUISICAO", "DUAL"); empty when unknown.
  virtual std::optional<QVector<ColumnDef>> columns(const QString& upperQualifiedName) const = 0;
  // Changes whenever objects are created or dropped, so cached translations are redone.
  virtual quint64 version() const = 0;
};

// How an Oracle object name is stored in the SQLite file: "ORVEX_MAT.REQUISICAO" becomes the
// quoted identifier "ORVEX_MAT.REQUISICAO".
QString storageName(const QString& upperQualifiedName);

struct Step {
  enum class Kind { Sql, Commit, Rollback };
  Kind kind = Kind::Sql;
  QString sql;          // SQLite text; parameters are ?N, N-1 indexing Translation::parameters
  bool writes = false;  // may change data (DML, DDL, procedure call)
};

struct ResultColumn {
  QString name;  // as Oracle reports it: unquoted identifiers upper-cased
  ValueKind kind = ValueKind::Unknown;
};

struct Translation {
  enum class Kind { Query, Dml, Ddl, Block, Other };
  Kind kind = Kind::Other;
  QVector<Step> steps;            // one for a plain statement, one per statement of a block
  QStringList parameters;         // distinct bind names in first-occurrence order, as written
  QVector<ResultColumn> columns;  // queries only
  // A password written into the statement (SET ROLE ... IDENTIFIED BY secret): such a
  // translation is never cached nor logged. Bind the password instead to keep it out of texts.
  bool holdsSecret = false;
};

// Translates one statement. Raises db::DatabaseError (category Syntax, native code the Oracle
// error number when there is one) for anything it cannot translate without changing its
// meaning; the message names the construct, never the whole statement.
Translation translate(const QString& oracleSql, const Catalog& catalog);

// A cache of translations keyed by text and catalog version, holding at most `capacity`
// statements: the least recently used one goes when a new one comes. Thread-safe.
class TranslationCache {
 public:
  explicit TranslationCache(int capacity = settings::kTranslationCacheDefault);
  std::shared_ptr<const Translation> get(const QString& oracleSql, const Catalog& catalog);
  void clear();
  int size() const;
  int capacity() const { return capacity_; }
  QStringList texts() const;  // every cached statement followed by its SQLite steps

 private:
  struct Entry {
    QString sql;
    std::shared_ptr<const Translation> translation;
  };
  mutable std::mutex mutex_;
  quint64 version_ = 0;
  int capacity_;
  std::list<Entry> recent_;  // the most recently used first
  QHash<QString, std::list<Entry>::iterator> entries_;
};

}  // namespace db::sqlite
