// The engine's error for a failed ODBC call: the server's text with its native code and SQLSTATE,
// and for the failures of the connection itself (no such data source, a refused login, a lost
// link) a first line that says plainly what happened, since no server is there to translate it.
#pragma once

#include "Api.h"

#include "../Error.h"

namespace db::odbc {

enum class Dialect { Oracle, Sqlite };

// `dataSource` is given for a failure to connect, and names the DSN (never with a password).
DatabaseError errorOf(const QVector<Diagnostic>& records, Dialect dialect,
                      const QString& dataSource = {});

// Raises the error of the failed call `rc` on `handle`.
[[noreturn]] void raise(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, Dialect dialect,
                        const QString& dataSource = {});

// Raises unless `rc` is a success (with or without information).
inline void check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, Dialect dialect) {
  if (!SQL_SUCCEEDED(rc)) raise(rc, type, handle, dialect);
}

}  // namespace db::odbc
