// How the translator refuses a statement: one error type, Oracle's numbers and texts.
#pragma once

#include "platform/db/Error.h"

#include <QString>

namespace db::sqlite::translator {

// Raises the Oracle error `code` with its text, e.g. fail(933, "SQL command not properly ended").
[[noreturn]] inline void fail(int code, const QString& text) {
  throw DatabaseError(QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(text),
                      code, ErrorCategory::Syntax);
}

// A construct this server does not translate: refusing is better than changing its meaning.
[[noreturn]] inline void unsupported(const QString& construct) {
  fail(900, QStringLiteral("invalid SQL statement: %1 is not supported").arg(construct));
}

}  // namespace db::sqlite::translator
