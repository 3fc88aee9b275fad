// The ODBC driver's registration, the adoption of a host's connection handle.
#include "OdbcDriver.h"

#include "OdbcConnection.h"

#include "../sqlite/ServerExtension.h"

#include <atomic>

namespace db::odbc {

namespace {

// Registers the driver and connects the engine to connections it opens or a host hands in. The
// extension given at registration is kept for the whole process, and its routines go to each
// connection made here, opened or adopted. It must therefore outlive its use.
std::atomic<const sqlite::ServerExtension*> registeredServer{nullptr};

const QVector<sqlite::RoutineInfo>& routines() {
  // The function returns a reference, so the empty list needs static life.
  static const QVector<sqlite::RoutineInfo> none;
  const sqlite::ServerExtension* server = registeredServer.load();
  return server ? server->routines() : none;
}

class OdbcDriver : public Driver {
 public:
  std::unique_ptr<DriverConnection> connect(const ConnectParams& params) override {
    return std::make_unique<OdbcConnection>(params, routines());
  }
};

}  // namespace

void registerDriver(const QString& name, const sqlite::ServerExtension* server) {
  // There is one slot for all names: a later registration replaces the extension for those made
  // before.
  registeredServer = server;
  Session::registerDriver(name, [] { return std::make_unique<OdbcDriver>(); });
}

std::unique_ptr<ConnectionHandle> adoptConnection(Session& session, void* pointer,
                                                  const ConnectParams& params) {
  if (!pointer) return nullptr;
  // The driver manager checks the handle against the ones it made before it uses it.
  SQLWCHAR name[64];
  SQLSMALLINT length = 0;
  const SQLRETURN rc =
      SQLGetInfoW(static_cast<SQLHDBC>(pointer), SQL_DBMS_NAME, name, sizeof name, &length);
  // An unknown handle gives null, while a known one that fails, such as one not connected, raises
  // with its own diagnostics.
  if (rc == SQL_INVALID_HANDLE) return nullptr;
  if (!SQL_SUCCEEDED(rc)) raise(rc, SQL_HANDLE_DBC, pointer, Dialect::Oracle);
  auto connection =
      std::make_unique<OdbcConnection>(static_cast<SQLHDBC>(pointer), params, routines());
  return session.adopt(QString::fromLatin1(kDriverName), std::move(connection), params);
}

void* nativeHandle(const ConnectionHandle& handle) {
  // The cast yields null for another driver's connection.
  auto* connection = dynamic_cast<OdbcConnection*>(&handle.connection());
  return connection ? connection->handle() : nullptr;
}

}  // namespace db::odbc
