// The SQLite driver: serves the server's Oracle dialect from one SQLite file (WAL). Statements
// are translated once (cached per file), run on the connection, and their rows converted to the
// engine's values (dates from day numbers, numbers as doubles).
#pragma once

#include "ConnectionState.h"
#include "ServerExtension.h"

#include "../Driver.h"

#include <deque>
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
  // Reads every open cursor to its end into memory and releases it, so that a write that
  // follows commits at once in autocommit mode and a rollback cannot abort a reader.
  void drainCursors(const SqliteStatement* except = nullptr);
  void cursorOpened(SqliteStatement* statement);
  void cursorClosed(SqliteStatement* statement);
  void statementCreated(SqliteStatement* statement);
  void statementDestroyed(SqliteStatement* statement);

 private:
  ConnectionState state_;
  std::shared_ptr<ServerFile> file_;
  std::vector<SqliteStatement*> openCursors_;
  std::vector<SqliteStatement*> statements_;
};

// Raises the DatabaseError for the last failure on `db`, in the server's words.
[[noreturn]] void raiseSqliteError(sqlite3* db, int rc);

}  // namespace db::sqlite
