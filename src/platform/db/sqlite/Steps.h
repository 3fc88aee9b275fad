// Running the steps of a translated statement, the same on every connection that serves the
// dialect through the translator (the SQLite driver, the ODBC driver's sqlite dialect).
#pragma once

#include "translator/Translator.h"

#include "../Driver.h"

#include <functional>

namespace db::sqlite {

// Runs the steps of `translation` in order on `connection`. A block is atomic: it runs inside a
// savepoint, and its COMMIT and ROLLBACK steps end the connection's transaction (the savepoint is
// taken again after them). `runSql(i)` runs SQL step i and gives the rows it wrote. Returns the
// rows written by all steps.
qint64 runSteps(const Translation& translation, DriverConnection& connection,
                const std::function<qint64(int)>& runSql);

}  // namespace db::sqlite
