// The one error type of the data engine, and the silent abort that cancels an action quietly.
#pragma once

#include <QString>
#include <stdexcept>

namespace db {

enum class ErrorCategory {
  Other,
  Syntax,      // the statement could not be understood or translated
  Constraint,  // a key, not-null or check rule of the server refused the change
  NotFound,    // an object named by the statement does not exist
  Auth,        // login or role refused
  Connection,  // the server could not be reached or the connection is closed
  Conversion,  // a value could not be converted (text to number, date...)
  State,       // the data set or database is not in a state that allows the call
  Server,      // raised by a server routine on purpose
};

// Every failure of the engine, the driver or the server reaches callers as this exception.
// The message is the server's text, never a statement or a connection parameter. The native
// code is the server's own error number (the ORA- number on an Oracle server); a driver that
// speaks ODBC also gives the SQLSTATE of the failure.
class DatabaseError : public std::runtime_error {
 public:
  explicit DatabaseError(const QString& message, int nativeCode = 0,
                         ErrorCategory category = ErrorCategory::Other,
                         const QString& sqlState = {});

  QString message() const { return message_; }
  int nativeCode() const { return nativeCode_; }
  ErrorCategory category() const { return category_; }
  QString sqlState() const { return sqlState_; }  // five characters, empty when none

 private:
  QString message_;
  int nativeCode_;
  ErrorCategory category_;
  QString sqlState_;
};

// Raised after a validation has shown its own message: ends the current action without any
// further message. A before-event that raises it cancels the operation and leaves the row as
// it was.
class SilentAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void abortSilently() {
  throw SilentAbort();
}

}  // namespace db
