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

// Creates the tables private to one session (TEMP tables shadow main ones of the same name).
void createSessionTables(sqlite3* db);

// Authenticates USER NAME / PASSWORD on a fresh connection; raises ORA-01017 on any failure.
// Passwords.cpp.
QString authenticate(SessionState& state, const QString& user, const QString& password);

}  // namespace server
