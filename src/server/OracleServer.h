// The embedded server as the SQLite driver's extension: logs sessions in, creates their
// private tables and registers the server's routines on each new connection.
#pragma once

#include "SessionState.h"

#include "platform/db/sqlite/ServerExtension.h"

namespace server {

class OracleServer : public db::sqlite::ServerExtension {
 public:
  void connectionOpened(db::sqlite::ConnectionState& state,
                        const db::ConnectParams& params) override;
  const QVector<db::sqlite::RoutineInfo>& routines() const override;
};

// The server every connection of the process reaches (the drivers and the SQLite extension).
OracleServer& embeddedServer();

// Creates the tables private to one session (TEMP tables shadow main ones of the same name).
void createSessionTables(sqlite3* db);

// Authenticates USER NAME / PASSWORD on a fresh connection; raises ORA-01017 on any failure.
// Passwords.cpp.
QString authenticate(SessionState& state, const QString& user, const QString& password);

// Makes the session the user's, once the password is proved: from then on it cannot read the
// server's password table.
void logOn(SessionState& state, const QString& user, const QString& password);

// Makes a connection of any SQLite client a session of the server, as the server owner (the
// SQLite extension's work; SqliteExtension.cpp). Returns a SQLite result code; on failure
// `error` receives the reason, allocated with `allocate`.
int attachToConnection(sqlite3* db, char** error, char* (*allocate)(const char*, ...));

}  // namespace server
