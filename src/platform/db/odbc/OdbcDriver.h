// The ODBC driver of the engine (unixODBC). It reaches a server through a DSN or a connection
// string, or works on a connection handle (SQLHDBC) that a host opened. The connection's dialect
// says what the server speaks: "oracle" (the site's Oracle server: statements go as written) or
// "sqlite" (a server file through the SQLite ODBC driver with the server extension loaded:
// statements go through the dialect's translator, as on the SQLite driver).
//
// Connection parameters it reads besides the engine's own:
//   SERVER NAME  a DSN name, or a whole connection string ("DSN=...;..." or "DRIVER=...;...")
//   USER NAME    the login; sent as UID and PWD (with PASSWORD) to an Oracle server, checked by
//   PASSWORD     the server extension on a server file
//   DIALECT      oracle or sqlite; when absent, sqlite for a SQLite data source, else oracle
//   ROWSET SIZE  rows fetched per block from an Oracle server (20 when absent)
#pragma once

#include "../Session.h"

namespace db::sqlite {
class ServerExtension;
}

namespace db::odbc {

inline constexpr const char* kDriverName = "ODBC";

// Registers the driver under `name`. `server` gives the routines of the server contract, which
// the translator needs in the sqlite dialect; null gives none.
void registerDriver(const QString& name, const sqlite::ServerExtension* server);

// A handle of `session` for the connected ODBC connection handle (SQLHDBC) at `pointer`, or null
// when the driver manager knows no connection there. The connection is used as it is: never
// disconnected or freed, and its commit mode left as the host set it. `params` may give DIALECT
// and ROWSET SIZE. Raises DatabaseError for a connection handle that is not connected.
std::unique_ptr<ConnectionHandle> adoptConnection(Session& session, void* pointer,
                                                  const ConnectParams& params = {});

// The SQLHDBC behind a handle of this driver (what a host hands over), or null for another driver.
void* nativeHandle(const ConnectionHandle& handle);

// A connection string without its password attributes (PWD, PASSWORD): fit to be shown or stored.
QString withoutPassword(const QString& connectionString);
// Whether a connection string carries a password attribute.
bool carriesPassword(const QString& connectionString);

}  // namespace db::odbc
