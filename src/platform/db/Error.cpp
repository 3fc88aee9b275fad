// The engine's error type.
#include "Error.h"

namespace db {

// The base class gets a UTF-8 copy for what(), while message() returns the QString unchanged.
DatabaseError::DatabaseError(const QString& message, int nativeCode, ErrorCategory category,
                             const QString& sqlState)
    : std::runtime_error(message.toStdString()),
      message_(message),
      nativeCode_(nativeCode),
      category_(category),
      sqlState_(sqlState) {}

}  // namespace db
