// What a statement of the server's dialect becomes on an ODBC connection: its steps in the text
// the server takes, with "?" markers (the only markers ODBC knows), and the parameter each marker
// takes. A name used several times takes one value: each of its markers points at it.
#pragma once

#include "../sqlite/translator/Translator.h"

#include <QStringList>
#include <QVector>
#include <memory>

namespace db::odbc {

struct PlanStep {
  QString sql;           // with "?" markers
  QVector<int> markers;  // for each marker in order, its index in Plan::parameters
};

struct Plan {
  // The sqlite dialect's translation (kind, commit steps, result columns); null for the oracle
  // dialect, whose one step is the statement as written.
  std::shared_ptr<const sqlite::Translation> translation;
  QVector<PlanStep> steps;  // one per step of the translation (empty for commit steps)
  QStringList parameters;   // distinct names in order of first occurrence
};

// The statement as written, its :NAME markers turned into "?".
Plan oraclePlan(const QString& sql);

// The translated statement, its "?N" markers turned into "?".
Plan sqlitePlan(std::shared_ptr<const sqlite::Translation> translation);

}  // namespace db::odbc
