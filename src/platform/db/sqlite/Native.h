// Thin RAII helpers over the SQLite C API: one prepared statement, a savepoint that rolls back
// unless committed, and native SQL text. The driver, the dialect built-ins and the embedded
// server all reach SQLite through them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace db::sqlite::native {

// One prepared statement, finalized on destruction; movable, so that a statement can be kept for
// reuse. An empty statement (default-constructed or moved from) holds nothing. Failures raise
// db::DatabaseError in the server's words.
class Statement {
 public:
  Statement() = default;
  Statement(sqlite3* db, const char* sql);
  Statement(sqlite3* db, const QByteArray& sql);
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  explicit operator bool() const { return stmt_ != nullptr; }

  Statement& bind(int index, double value);
  Statement& bind(int index, qint64 value);
  Statement& bind(int index, int value) { return bind(index, qint64(value)); }
  Statement& bind(int index, const QString& value);  // null QString binds NULL
  Statement& bind(int index, const QByteArray& blob);
  Statement& bind(int index, const QVariant& value);  // null, number or text
  Statement& bindNull(int index);
  int parameterCount() const;

  // Steps once: true with a row, false when done. Raises on failure (the statement is reset).
  bool step();
  // Runs to the end and resets; returns the rows changed.
  int run();
  void reset();  // also clears the bindings
  bool readOnly() const;

  int columnCount() const;
  QString columnName(int column) const;
  QString declaredType(int column) const;
  int type(
      int column) const;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL
  bool isNull(int column) const;
  double real(int column) const;
  qint64 integer(int column) const;
  QString text(int column) const;
  QByteArray blob(int column) const;
  QVariant value(int column) const;  // null, double or text

  sqlite3_stmt* handle() const { return stmt_; }

 private:
  void prepare(const char* sql, int bytes);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
};

// Resets a (cached) statement when the scope ends, whatever happens.
class Use {
 public:
  explicit Use(Statement& s) : s_(s) {}
  ~Use();
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  Statement* operator->() const { return &s_; }
  Statement& operator*() const { return s_; }

 private:
  Statement& s_;
};

// Runs native SQL text (several statements allowed). Raises on failure.
void exec(sqlite3* db, const QString& sql);

// A transaction of its own when none is open, else a savepoint: all or nothing. Rolls back when
// the scope ends without commit().
class Transaction {
 public:
  explicit Transaction(sqlite3* db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();

 private:
  sqlite3* db_;
  bool done_ = false;
};

}  // namespace db::sqlite::native
