// ODBC handles, the environment and diagnostics.
#include "Api.h"

#include "../Error.h"

#include <mutex>

namespace db::odbc {

// Wraps the ODBC handle life cycle, creates the one environment on first use, and reads
// diagnostics and information texts back as QStrings. Ownership moves through release, which nulls
// the source, so that reset frees a handle once.
Handle& Handle::operator=(Handle&& other) noexcept {
  if (this != &other) {
    // The old handle is freed while type_ still describes it; SQLFreeHandle needs the matching
    // pair.
    reset();
    type_ = other.type_;
    handle_ = other.release();
  }
  return *this;
}

SQLHANDLE Handle::release() {
  SQLHANDLE h = handle_;
  handle_ = SQL_NULL_HANDLE;
  return h;
}

void Handle::reset() {
  if (handle_ != SQL_NULL_HANDLE) SQLFreeHandle(type_, handle_);
  handle_ = SQL_NULL_HANDLE;
}

SQLHENV environment() {
  static std::once_flag once;
  static SQLHENV env = SQL_NULL_HENV;
  std::call_once(once, [] {
    SQLHENV h = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h))) return;
    SQLSetEnvAttr(h, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    env = h;
  });
  // A failed allocation returns normally from the lambda, so call_once does not run it again and
  // later calls end here too.
  if (env == SQL_NULL_HENV)
    throw DatabaseError(QStringLiteral("Sem conexão com o banco de dados.\n"
                                       "The ODBC driver manager could not be started."),
                        0, ErrorCategory::Connection);
  return env;
}

QVector<Diagnostic> diagnosticsOf(SQLSMALLINT type, SQLHANDLE handle) {
  QVector<Diagnostic> records;
  for (SQLSMALLINT i = 1;; ++i) {
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    // Records count from 1. This first call passes no buffer and asks only for the length; the
    // first number without a record ends the loop.
    if (!SQL_SUCCEEDED(SQLGetDiagRecW(type, handle, i, state, &native, nullptr, 0, &length))) break;
    QVector<SQLWCHAR> text(length + 1);
    SQLGetDiagRecW(type, handle, i, state, &native, text.data(), SQLSMALLINT(text.size()), &length);
    records.append({fromWide(state, 5), int(native), fromWide(text.constData(), length)});
  }
  return records;
}

QString infoText(SQLHDBC dbc, SQLUSMALLINT item) {
  SQLWCHAR buffer[256] = {};
  SQLSMALLINT length = 0;
  if (!SQL_SUCCEEDED(SQLGetInfoW(dbc, item, buffer, sizeof buffer, &length))) return {};
  // SQLGetInfoW reports bytes, so 12 bytes are 6 characters. A cut text still reports its full
  // length, hence the cap at 255.
  return fromWide(buffer, qMin<qsizetype>(length / qsizetype(sizeof(SQLWCHAR)), 255));
}

}  // namespace db::odbc
