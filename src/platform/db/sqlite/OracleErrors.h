// SQLite failures in the words an Oracle server uses for the same fault, so that callers and the
// server's message translation see one set of error numbers whichever way the file is reached
// (the SQLite driver, or the SQLite ODBC driver with the server extension).
#pragma once

#include "../Error.h"

#include <QString>

struct sqlite3;
struct sqlite3_context;

namespace db::sqlite {

struct OracleMessage {
  int code = 0;  // the ORA- number, 0 when the failure has none
  QString text;
};

// The Oracle form of a SQLite error message; `resultCode` is SQLite's result code (primary or
// extended). `raisedCode` is the Oracle number a built-in or server routine raised with the
// message (see resultError); such a message is kept as it is. A trigger's RAISE() can give
// SQLite only a text, so a trigger abort whose text starts with "ORA-nnnnn" keeps that number.
OracleMessage oracleMessageOf(const QString& sqliteMessage, int resultCode, int raisedCode = 0);

// Fails the SQL function call `context` with an Oracle error. SQLite carries only the text of a
// function's failure; the number travels beside it (per thread, for the connection), and
// raiseSqliteError gives it back when that statement's failure is raised.
void resultError(sqlite3_context* context, int oracleCode, const QString& message);

// The engine's category of an Oracle error number.
ErrorCategory categoryOfOracleCode(int code);

// Raises the DatabaseError for the last failure on `db`, in the server's words.
[[noreturn]] void raiseSqliteError(sqlite3* db, int rc);

}  // namespace db::sqlite
