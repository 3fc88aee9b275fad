// The entry point of libentrega_server.so, the embedded server as a SQLite loadable extension.
// The server's code calls the system's SQLite library directly, so the loading program must use
// that same library (the sqlite3 shell and the SQLite ODBC driver of the distribution do).
#define SQLITE_CORE 1  // only the API table's type is needed here
#include <sqlite3ext.h>

#include "server/OracleServer.h"

extern "C" __attribute__((visibility("default"))) int sqlite3_extension_init(
    sqlite3* db, char** error, const sqlite3_api_routines* api) {
  if (api->libversion_number != &sqlite3_libversion_number) {
    *error = api->mprintf(
        "the server extension needs a program that uses the system's SQLite library (%s)",
        sqlite3_libversion());
    return SQLITE_ERROR;
  }
  return server::attachToConnection(db, error, api->mprintf);
}
