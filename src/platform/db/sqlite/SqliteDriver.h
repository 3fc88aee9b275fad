// The SQLite driver: serves the server's Oracle dialect from one SQLite file (WAL). Statements
// are translated once (cached per file), run on the connection, and their rows converted to the
// engine's values (dates from day numbers, numbers as doubles). Cursors are read lazily: with
// WAL, a pending reader neither holds back the commit of a write on the same connection nor is
// aborted by a rollback. A pending reader does pin the file as it was when its reading began,
// though: a statement started meanwhile would read that old state, and a write could not start
// from it once another connection has changed the file. So before a statement runs, the
// connection's other open cursors read the rest of their rows ahead and let go (the first few
// thousand kept in memory, the rest in a temporary file): every statement sees the file as it
// stands when it starts, and every cursor the rows as they stood when it started, as the
// dialect's server gives them.
#pragma once

#include "ConnectionState.h"
#include "Native.h"
#include "OracleErrors.h"
#include "ServerExtension.h"

#include "../Driver.h"

#include <deque>
#include <optional>
#include <vector>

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
  // The statements whose translations this server file keeps, each followed by its steps.
  QStringList cachedTexts() const;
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
  // Reads the rest of every open cursor but `starting`'s ahead, releasing what they pin.
  void parkCursors(const SqliteStatement* starting);
  // Statements that were freed, kept whole for the next statement of the same text: a temporary
  // query run again and again (once per item of a list) is then translated, prepared and
  // described once.
  struct KeptStatement {
    QString sql;
    quint64 catalogVersion = 0;  // of the catalog it was translated against
    std::shared_ptr<const Translation> translation;
    std::vector<native::Statement> statements;  // one per step; empty where never run
    QVector<ColumnInfo> columns;
    QVector<ValueKind> kinds;
  };
  // Empty when none of that text is kept, or when objects were created or dropped since.
  std::optional<KeptStatement> takeKept(const QString& sql);
  void keep(KeptStatement statement);

 private:
  ConnectionState state_;
  std::shared_ptr<ServerFile> file_;
  std::vector<SqliteStatement*> statements_;
  // The savepoints open, the outermost first; the one that opened the transaction is the
  // transaction itself.
  struct OpenSavepoint {
    QString name;
    bool transaction = false;
  };
  std::vector<OpenSavepoint> savepoints_;
  int openSavepoint(const QString& name) const;  // the innermost of that name, -1 when none
  std::deque<KeptStatement> kept_;               // the most recently freed last
  static constexpr size_t kKeptMax = 32;
};

}  // namespace db::sqlite
