// SQLite failures in the words an Oracle server uses for the same fault, so that callers and the
// server's message translation see one set of error numbers whichever way the file is reached
// (the SQLite driver, or the SQLite ODBC driver with the server extension).
#pragma once

#include "../Error.h"

#include <QString>

struct sqlite3;

namespace db::sqlite {

struct OracleMessage {
  int code = 0;  // the ORA- number, 0 when the failure has none
  QString text;
};

// The Oracle form of a SQLite error message; `resultCode` is SQLite's result code (primary or
// extended). A message that already starts with "ORA-" (raised by a server routine) is kept.
OracleMessage oracleMessageOf(const QString& sqliteMessage, int resultCode);

// The engine's category of an Oracle error number.
ErrorCategory categoryOfOracleCode(int code);

// Raises the DatabaseError for the last failure on `db`, in the server's words.
[[noreturn]] void raiseSqliteError(sqlite3* db, int rc);

}  // namespace db::sqlite
