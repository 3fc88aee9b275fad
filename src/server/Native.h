// Thin RAII helpers over the SQLite C API for the server's internals (routine bodies, triggers,
// bulk demo data), which run native SQLite on the connection's own handle.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace server::native {

// One prepared statement, finalized on destruction. Failures raise db::DatabaseError with the
// server's wording.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& bind(int index, double value);
  Statement& bind(int index, qint64 value);
  Statement& bind(int index, int value) { return bind(index, qint64(value)); }
  Statement& bind(int index, const QString& value);  // null QString binds NULL
  Statement& bind(int index, const QByteArray& blob);
  Statement& bind(int index, const QVariant& value);  // null, number or text
  Statement& bindNull(int index);

  // Steps once: true with a row, false when done. Raises on failure.
  bool step();
  // Runs to the end and resets; returns the rows changed.
  int run();
  void reset();  // also clears the bindings

  bool isNull(int column) const;
  double real(int column) const;
  qint64 integer(int column) const;
  QString text(int column) const;
  QVariant value(int column) const;  // null, double or text

  sqlite3_stmt* handle() const { return stmt_; }

 private:
  sqlite3* db_;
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

// A transaction of its own when none is open, else a savepoint: all or nothing.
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

}  // namespace server::native
