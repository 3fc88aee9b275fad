// The embedded server as a SQLite loadable extension: a connection of any SQLite client that loads
// it (the sqlite3 shell, the SQLite ODBC driver with LoadExt) gets the dialect's built-ins and the
// server's routines, triggers' helpers and session tables, as the SQLite driver's connections do.
// The client starts as the server owner; ora_logon(user, password) makes it a user's session.
#include "OracleServer.h"
#include "Routines.h"
#include "Server.h"

#include "platform/db/sqlite/ConnectionState.h"

#include <sqlite3.h>
#include <memory>

namespace server {

namespace {

// What the extension keeps for one connection; SQLite frees it when the connection closes.
struct ExtensionSession {
  db::sqlite::ConnectionState connection;
  SessionState& state() { return *std::static_pointer_cast<SessionState>(connection.server); }
};

void destroySession(void* session) {
  delete static_cast<ExtensionSession*>(session);
}

// ora_logon(user, password): proves the password and makes the session the user's. A null user
// leaves the session as it is (a client checks that the extension is there). Only the owner's
// session can become a user's, once.
void logon(sqlite3_context* context, int, sqlite3_value** argv) {
  auto* session = static_cast<ExtensionSession*>(sqlite3_user_data(context));
  guarded(context, [&] {
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL) {
      if (!session->connection.owner) raise(1031, QStringLiteral("insufficient privileges"));
      logOn(session->state(), argText(argv[0]), argText(argv[1]));
    }
    sqlite3_result_null(context);
  });
}

// A connection closes only when all its statements are finalized: the session's cached ones go
// first (SQLite tells before it checks).
int onClose(unsigned type, void* session, void*, void*) {
  if (type == SQLITE_TRACE_CLOSE) static_cast<ExtensionSession*>(session)->state().dropStatements();
  return 0;
}

}  // namespace

int attachToConnection(sqlite3* db, char** error, char* (*allocate)(const char*, ...)) {
  auto* session = new ExtensionSession;
  session->connection.db = db;
  // From here SQLite owns the session: it frees it when the connection closes (or at once when
  // the function cannot be made).
  if (sqlite3_create_function_v2(db, "ora_logon", 2, SQLITE_UTF8 | SQLITE_DIRECTONLY, session,
                                 logon, nullptr, nullptr, destroySession) != SQLITE_OK) {
    *error = allocate("%s", sqlite3_errmsg(db));
    return SQLITE_ERROR;
  }
  try {
    // Double-quoted names are identifiers, never strings, as the translator writes them.
    int off = 0;
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, &off);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, &off);
    db::sqlite::registerDialectFunctions(db, &session->connection);
    embeddedServer().connectionOpened(session->connection, {});
    sqlite3_trace_v2(db, SQLITE_TRACE_CLOSE, onClose, session);
  } catch (const std::exception& e) {
    *error = allocate("%s", e.what());
    return SQLITE_ERROR;
  }
  return SQLITE_OK;
}

}  // namespace server
