// Thin helpers over the ODBC C API (unixODBC): handles freed on every path, texts passed as
// UTF-16 both ways, the process's environment, and the diagnostic records of a failed call.
#pragma once

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <QString>
#include <QVector>

namespace db::odbc {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager must use UTF-16");

// A QString as the wide text the API takes; valid while `text` lives unchanged.
inline SQLWCHAR* wide(const QString& text) {
  return reinterpret_cast<SQLWCHAR*>(const_cast<QChar*>(text.constData()));
}
inline QString fromWide(const SQLWCHAR* text, qsizetype length) {
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length);
}

// An ODBC handle, freed when it goes out of scope.
class Handle {
 public:
  Handle() = default;
  Handle(SQLSMALLINT type, SQLHANDLE handle) : type_(type), handle_(handle) {}
  ~Handle() { reset(); }
  Handle(Handle&& other) noexcept : type_(other.type_), handle_(other.release()) {}
  Handle& operator=(Handle&& other) noexcept;
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  SQLHANDLE get() const { return handle_; }
  explicit operator bool() const { return handle_ != SQL_NULL_HANDLE; }
  SQLHANDLE release();
  void reset();

 private:
  SQLSMALLINT type_ = SQL_HANDLE_STMT;
  SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

// The process's ODBC 3 environment, made on first use and kept for the process's life.
SQLHENV environment();

struct Diagnostic {
  QString sqlState;
  int nativeCode = 0;
  QString text;
};

// The diagnostic records of `handle` after a call that failed or gave a warning.
QVector<Diagnostic> diagnosticsOf(SQLSMALLINT type, SQLHANDLE handle);

// A text of up to 255 characters from SQLGetInfo.
QString infoText(SQLHDBC dbc, SQLUSMALLINT item);

}  // namespace db::odbc
