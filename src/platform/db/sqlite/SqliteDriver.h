// The SQLite driver: serves the server's Oracle dialect from one SQLite file (WAL). Statements
// are translated once (cached per file), run on the connection, and their rows converted to the
// engine's values (dates from day numbers, numbers as doubles). Cursors are read lazily: with
// WAL, a pending reader neither holds back the commit of a write on the same connection nor is
// aborted by a rollback, so nothing has to be read ahead.
#pragma once

#include "ConnectionState.h"
#include "ServerExtension.h"

#include "../Driver.h"

#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace db::sqlite {

class ServerFile;
class SqliteStatement;

class SqliteConnection : public DriverConnection {
 public:
  SqliteConnection(const ConnectParams& params, ServerExtension* server);
  ~SqliteConnection() override;

  std::unique_ptr<DriverStatement> prepare(const QString& sql) override;
  // The translation of `sql` that prepare() runs (cached per server file). Raises what the
  // translator raises.
  std::shared_ptr<const Translation> translation(const QString& sql);
  bool inTransaction() const override;
  void startTransaction() override;
  void commit() override;
  void rollback() override;
  void savepoint(const QString& name) override;
  void releaseSavepoint(const QString& name) override;
  void rollbackToSavepoint(const QString& name) override;

  sqlite3* handle() const { return state_.db; }
  ConnectionState& state() { return state_; }
  ServerFile& file() const { return *file_; }

  // Runs native SQLite text (no translation); for the driver's own bookkeeping.
  void execNative(const QString& sql);
  // Statements prepared on this connection are told when it closes.
  void statementCreated(SqliteStatement* statement);
  void statementDestroyed(SqliteStatement* statement);

 private:
  ConnectionState state_;
  std::shared_ptr<ServerFile> file_;
  std::vector<SqliteStatement*> statements_;
};

// Raises the DatabaseError for the last failure on `db`, in the server's words.
[[noreturn]] void raiseSqliteError(sqlite3* db, int rc);

}  // namespace db::sqlite
