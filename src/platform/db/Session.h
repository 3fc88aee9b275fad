// Sessions own database connections (handles) and know the databases by alias. The process has
// one default session; a handle can only be adopted by a database of the session that opened it.
#pragma once

#include "Driver.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace db {

class Database;
class Session;

// An open server connection, owned by the session that opened it. Hosts pass it around as an
// opaque pointer.
class ConnectionHandle {
 public:
  ~ConnectionHandle();
  ConnectionHandle(const ConnectionHandle&) = delete;
  ConnectionHandle& operator=(const ConnectionHandle&) = delete;

  Session* session() const { return session_; }
  DriverConnection& connection() const { return *connection_; }
  const QString& driverName() const { return driverName_; }
  const ConnectParams& params() const { return params_; }
  // Unique for the life of the process, so a reused address is never taken for the same handle.
  quint64 serial() const { return serial_; }

  // The live handle at `pointer`, or null when no handle of this process lives there (an opaque
  // pointer from a host may be anything).
  static ConnectionHandle* find(const void* pointer);

 private:
  friend class Session;
  ConnectionHandle(Session* session, const QString& driverName,
                   std::unique_ptr<DriverConnection> connection, ConnectParams params);
  Session* session_;
  QString driverName_;
  std::unique_ptr<DriverConnection> connection_;
  ConnectParams params_;
  quint64 serial_;
};

using DriverFactory = std::function<std::unique_ptr<Driver>()>;

class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  static Session& defaultSession();

  // Drivers are registered once per process under a name ("ORACLE"), compared without case.
  static void registerDriver(const QString& name, DriverFactory factory);

  // Opens a connection with the named driver. The caller owns the handle.
  std::unique_ptr<ConnectionHandle> connect(const QString& driverName, const ConnectParams& params);
  // A handle of this session for a connection a driver made from something opened elsewhere
  // (a host's ODBC connection). The caller owns the handle.
  std::unique_ptr<ConnectionHandle> adopt(const QString& driverName,
                                          std::unique_ptr<DriverConnection> connection,
                                          const ConnectParams& params = {});

  // Databases register themselves while they live; aliases compare without regard to case.
  Database* findDatabase(const QString& alias) const;
  Database& database(const QString& alias) const;  // raises when unknown
  void addDatabase(Database* database);
  void removeDatabase(Database* database);

 private:
  QList<Database*> databases_;
};

}  // namespace db
