// One connection of the ODBC driver: opened from the connection parameters, or adopted from a
// host. It keeps the dialect, the block size of fetches, the translator's catalog of a server file
// (sqlite dialect), and the savepoints it opened.
#pragma once

#include "Api.h"
#include "Errors.h"
#include "Plan.h"

#include "../Driver.h"
#include "../sqlite/FileCatalog.h"
#include "platform/settings/Settings.h"

#include <memory>
#include <vector>

namespace db::odbc {

class OdbcStatement;

class OdbcConnection : public DriverConnection {
 public:
  // Connects with SERVER NAME (a DSN name or a connection string), USER NAME and PASSWORD.
  OdbcConnection(const ConnectParams& params, const QVector<sqlite::RoutineInfo>& routines);
  // Works on a connected handle opened elsewhere; never disconnects or frees it.
  OdbcConnection(SQLHDBC adopted, const ConnectParams& params,
                 const QVector<sqlite::RoutineInfo>& routines);
  ~OdbcConnection() override;

  std::unique_ptr<DriverStatement> prepare(const QString& sql) override;
  ServerKind serverKind() const override;

  bool inTransaction() const override;
  void startTransaction() override;
  void commit() override;
  void rollback() override;
  void savepoint(const QString& name) override;
  void releaseSavepoint(const QString& name) override;
  void rollbackToSavepoint(const QString& name) override;
  void setRole(const QString& role, const QString& password) override;

  SQLHDBC handle() const { return dbc_; }
  Dialect dialect() const { return dialect_; }
  int rowsetSize() const { return rowsetSize_; }
  // Rows with columns of no bounded width are read into bound buffers, a longer value read again
  // with SQLGetData: on a server file, whose driver reads bound columns again (SQL_GD_BOUND).
  bool bindsUnboundedColumns() const { return bindsUnbounded_; }
  sqlite::FileCatalog* catalog() const { return catalog_.get(); }

  // Raises the error of a failed call on `handle` in this connection's dialect.
  [[noreturn]] void fail(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle) const;
  void check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle) const {
    if (!SQL_SUCCEEDED(rc)) fail(rc, type, handle);
  }
  // A new statement handle on the connection.
  Handle newStatement() const;
  // Runs text the server takes as it is, without parameters or rows.
  void execDirect(const QString& sql) const;

  // Statements prepared on this connection are told when it closes.
  void statementCreated(OdbcStatement* statement);
  void statementDestroyed(OdbcStatement* statement);

 private:
  void setUp(const ConnectParams& params, const QVector<sqlite::RoutineInfo>& routines, bool logIn);
  void logIn(const QString& user, const QString& password);
  void setAutocommit(bool on);
  void endTransaction(SQLSMALLINT completion);
  sqlite::CatalogReader catalogReader() const;

  Handle owned_;  // the connection this driver opened (disconnected in the destructor)
  SQLHDBC dbc_ = SQL_NULL_HDBC;
  Dialect dialect_ = Dialect::Oracle;
  int rowsetSize_ = 20;
  bool bindsUnbounded_ = false;
  std::unique_ptr<sqlite::FileCatalog> catalog_;
  sqlite::TranslationCache cache_{settings::translationCacheSize()};
  bool ownTransaction_ = false;   // autocommit was switched off here and comes back at its end
  bool savepointOpened_ = false;  // that transaction ends when its first savepoint is released
  QStringList savepoints_;
  std::vector<OdbcStatement*> statements_;
};

// The connection string for the parameters: SERVER NAME as a DSN or as a whole connection string,
// USER NAME and PASSWORD as UID and PWD.
QString connectionString(const ConnectParams& params, bool withLogin);

}  // namespace db::odbc
