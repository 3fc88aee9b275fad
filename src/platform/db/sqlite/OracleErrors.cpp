// SQLite failures mapped to the Oracle error numbers and texts.
#include "OracleErrors.h"

#include <sqlite3.h>

namespace db::sqlite {

namespace {

// The Oracle error a function call failed with last on this thread.
struct RaisedError {
  sqlite3* db = nullptr;
  int code = 0;
  QString message;
};
thread_local RaisedError raised;

// The code a trigger wrote at the head of its RAISE() text, 0 when there is none.
int triggerCode(const QString& raw) {
  if (!raw.startsWith(QLatin1String("ORA-")) || raw.size() < 9) return 0;
  for (int i = 4; i < 9; ++i)
    if (!raw.at(i).isDigit()) return 0;
  return QStringView(raw).mid(4, 5).toInt();
}

}  // namespace

void resultError(sqlite3_context* context, int oracleCode, const QString& message) {
  raised = {sqlite3_context_db_handle(context), oracleCode, message};
  const QByteArray text = message.toUtf8();
  sqlite3_result_error(context, text.constData(), int(text.size()));
}

OracleMessage oracleMessageOf(const QString& raw, int resultCode, int raisedCode) {
  if (raisedCode != 0) return {raisedCode, raw};
  if (resultCode == SQLITE_CONSTRAINT_TRIGGER)
    if (const int code = triggerCode(raw)) return {code, raw};
  auto detail = [&](const QString& prefix) {
    const int at = int(raw.indexOf(prefix));
    return at < 0 ? QString() : raw.mid(at + prefix.size()).trimmed();
  };
  auto startsWith = [&](const char* prefix) { return raw.startsWith(QLatin1String(prefix)); };
  if (startsWith("UNIQUE constraint failed"))
    return {1, QStringLiteral("ORA-00001: unique constraint (%1) violated")
                   .arg(detail(QStringLiteral("failed:")))};
  if (startsWith("NOT NULL constraint failed"))
    return {1400, QStringLiteral("ORA-01400: cannot insert NULL into (%1)")
                      .arg(detail(QStringLiteral("failed:")))};
  if (startsWith("FOREIGN KEY constraint failed"))
    return {2291,
            QStringLiteral("ORA-02291: integrity constraint violated - parent key not found")};
  if (startsWith("CHECK constraint failed"))
    return {2290, QStringLiteral("ORA-02290: check constraint (%1) violated")
                      .arg(detail(QStringLiteral("failed:")))};
  if (startsWith("no such table:") || startsWith("no such view:"))
    return {942, QStringLiteral("ORA-00942: table or view does not exist (%1)")
                     .arg(detail(QStringLiteral(":")))};
  if (startsWith("no such column:"))
    return {904, QStringLiteral("ORA-00904: \"%1\": invalid identifier")
                     .arg(detail(QStringLiteral("column:")))};
  if (startsWith("no such function:"))
    return {904, QStringLiteral("ORA-00904: \"%1\": invalid identifier")
                     .arg(detail(QStringLiteral("function:")))};
  const int primary = resultCode & 0xff;
  // The session's rights refused the statement as it was prepared: nothing of it ran.
  if (primary == SQLITE_AUTH || startsWith("not authorized") ||
      (startsWith("access to ") && raw.endsWith(QLatin1String(" is prohibited"))))
    return {1031, QStringLiteral("ORA-01031: insufficient privileges")};
  // The busy timeout ran out (or waiting could only deadlock): nothing was written, and the same
  // action succeeds once the other session has committed.
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
    return {54,
            QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout "
                           "expired (another session is writing to the server file; try again)")};
  if (primary == SQLITE_READONLY)
    return {16000, QStringLiteral("ORA-16000: database open for read-only access")};
  return {0, raw};
}

void raiseSqliteError(sqlite3* db, int rc) {
  const QString raw = QString::fromUtf8(sqlite3_errmsg(db));
  int code = 0;
  if (raised.db == db) {
    if (raised.message == raw) code = raised.code;  // else an older failure, already handled
    raised = {};
  }
  const OracleMessage m = oracleMessageOf(raw, rc, code);
  throw DatabaseError(m.text, m.code, categoryOfOracleCode(m.code));
}

ErrorCategory categoryOfOracleCode(int code) {
  switch (code) {
    case 1:
    case 1400:
    case 2290:
    case 2291:
    case 2292:
      return ErrorCategory::Constraint;
    case 904:
    case 942:
      return ErrorCategory::NotFound;
    case 54:
    case 28:     // session killed
    case 1012:   // not logged on
    case 3113:   // end-of-file on communication channel
    case 3114:   // not connected
    case 3135:   // connection lost contact
    case 12154:  // could not resolve the connect identifier
    case 12162:
    case 12170:  // connect timeout
    case 12514:  // listener does not know the service
    case 12541:  // no listener
      return ErrorCategory::Connection;
    case 1017:
    case 1979:
      return ErrorCategory::Auth;
    default:
      return code >= 20000 && code < 21000 ? ErrorCategory::Server : ErrorCategory::Other;
  }
}

}  // namespace db::sqlite
