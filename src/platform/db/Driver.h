// The driver interface: what a database server connection must offer the engine. The engine
// speaks the server's SQL dialect; translating it for a storage engine is the driver's business.
#pragma once

#include "Values.h"

#include <QMap>
#include <QStringList>
#include <QVector>
#include <memory>

namespace db {

struct ColumnInfo {
  QString name;  // as the server reports it (unquoted identifiers in upper case)
  FieldType type = FieldType::Unknown;
};

// One prepared statement. Parameters are named; a name used several times takes one value.
class DriverStatement {
 public:
  virtual ~DriverStatement() = default;

  // Distinct parameter names in order of first occurrence, as written in the statement.
  virtual const QStringList& parameterNames() const = 0;
  // Binds the parameter at `index` of parameterNames(). A null QVariant binds NULL; a QDate or
  // QDateTime binds a date; an empty text binds NULL, as the server treats it.
  virtual void bind(int index, const QVariant& value) = 0;

  // Runs the statement. A query is then positioned before its first row.
  virtual void execute() = 0;
  virtual bool isQuery() const = 0;
  virtual const QVector<ColumnInfo>& columns() const = 0;
  // Reads the next row into `row` (one value per column); false when there is none left.
  virtual bool fetch(QVector<QVariant>& row) = 0;
  // Rows written by the last execution of a write statement.
  virtual qint64 rowsAffected() const = 0;
  // Releases the cursor of a query; the statement stays prepared.
  virtual void finish() = 0;
};

// What kind of server a connection reaches. The embedded server keeps a private copy of the
// session tables (orvex.orvex_session) for every connection; a shared server (the site's Oracle
// server) keeps one table for all sessions, whose rows tell the sessions apart.
enum class ServerKind { Embedded, Shared };

// One open connection (a server session).
class DriverConnection {
 public:
  virtual ~DriverConnection() = default;

  virtual ServerKind serverKind() const { return ServerKind::Embedded; }

  virtual std::unique_ptr<DriverStatement> prepare(const QString& sql) = 0;

  virtual bool inTransaction() const = 0;
  virtual void startTransaction() = 0;
  virtual void commit() = 0;
  virtual void rollback() = 0;
  virtual void savepoint(const QString& name) = 0;
  virtual void releaseSavepoint(const QString& name) = 0;
  virtual void rollbackToSavepoint(const QString& name) = 0;

  // The statement setRole sends: the password is its one parameter, :password.
  static QString setRoleSql(const QString& role) {
    return QStringLiteral("SET ROLE %1 IDENTIFIED BY :password").arg(role);
  }
  // Enables the password-protected `role` (a checked name). The password goes to the server as
  // a bound value, never inside a statement text.
  virtual void setRole(const QString& role, const QString& password) {
    auto statement = prepare(setRoleSql(role));
    statement->bind(0, password);
    statement->execute();
  }
};

using ConnectParams = QMap<QString, QString>;  // keys in upper case, e.g. "SERVER NAME"

class Driver {
 public:
  virtual ~Driver() = default;
  // Opens a connection; an authentication failure, an unreachable server or a missing file
  // raises DatabaseError.
  virtual std::unique_ptr<DriverConnection> connect(const ConnectParams& params) = 0;
};

}  // namespace db
