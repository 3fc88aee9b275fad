// A database: an alias that data sets name, a parameter list of KEY=VALUE lines, a driver name,
// an after-connect event, and either its own connection or an adopted handle.
#pragma once

#include "Session.h"

#include <QObject>
#include <QStringList>
#include <functional>

namespace db {

class DataSet;

class Database : public QObject {
  Q_OBJECT
 public:
  explicit Database(QObject* parent = nullptr, Session* session = nullptr);
  ~Database() override;

  Session& session() const { return *session_; }

  QString databaseName() const { return databaseName_; }
  void setDatabaseName(const QString& alias);
  QString driverName() const { return driverName_; }
  void setDriverName(const QString& name) { driverName_ = name; }

  // The parameter list, one "KEY=VALUE" line each. Can be replaced only while not connected.
  QStringList params() const { return params_; }
  void setParams(const QStringList& lines);
  // The value of KEY (compared without case), empty when absent.
  QString paramValue(const QString& key) const;
  void setParamValue(const QString& key, const QString& value);
  ConnectParams connectParams() const;

  // Runs once after the database opened its own connection (not after attaching a handle).
  std::function<void(Database&)> afterConnect;

  bool connected() const { return handle_ != nullptr; }
  // Opens an own connection from the parameter list; does nothing when already connected.
  void open();
  // Closes every open data set, then the own connection, or detaches an adopted handle.
  void close();

  // Adopts a handle opened elsewhere in the same session, and takes its driver name (a later own
  // connection goes through the same driver). The after-connect event does not run.
  void attach(ConnectionHandle* handle);
  void detach();
  ConnectionHandle* handle() const { return handle_; }
  DriverConnection& connection();  // opens on demand

  // Transactions on the current connection.
  bool inTransaction();
  void startTransaction();
  void commit();
  void rollback();

  // Enables a password-protected role on the connection (SET ROLE ... IDENTIFIED BY). The
  // password is bound, so it never appears in a statement text, a cache or a log; a role name
  // that is not a plain identifier is refused (ORA-01919).
  void setRole(const QString& role, const QString& password);

  // Data sets open on this database.
  const QList<DataSet*>& dataSets() const { return dataSets_; }
  void closeDataSets();
  void registerDataSet(DataSet* dataSet);
  void unregisterDataSet(DataSet* dataSet);

 private:
  Session* session_;
  QString databaseName_;
  QString driverName_ = QStringLiteral("ORACLE");
  QStringList params_;
  std::unique_ptr<ConnectionHandle> ownHandle_;
  ConnectionHandle* handle_ = nullptr;
  QList<DataSet*> dataSets_;
};

// Finds the database of an alias in the default session or raises.
Database& databaseFor(const QString& alias);

}  // namespace db
