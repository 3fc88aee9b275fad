// Dialect facts as tables: the Oracle built-in functions this server knows, with the SQLite
// function that implements each and the kind of value it gives.
#pragma once

#include <QString>

namespace db::sqlite::translator {

// How the kind of a built-in's result follows from its arguments.
enum class KindRule {
  Number,
  Text,
  Date,
  FirstArg,   // the kind of the first argument (MIN, MAX, GREATEST...)
  ValueArgs,  // the first known kind among all arguments (NVL, COALESCE)
  Unknown,
};

// Built-ins whose translation is more than a renamed call.
enum class Special {
  None,
  Decode,  // CASE WHEN x IS s1 THEN r1 ...
  Nvl2,    // CASE WHEN x IS NOT NULL THEN a ELSE b END
  ToChar,  // picks the date, number or text variant from the argument's kind
  Trunc,   // date or number variant
  Round,   // date or number variant
  Trim,    // TRIM(LEADING|TRAILING|BOTH c FROM s)
  Concat,  // CONCAT(a, b) is a || b
};

struct Builtin {
  const char* name;  // Oracle name, upper case
  int minArgs;
  int maxArgs;         // -1: any number
  const char* sqlite;  // the SQLite function to call
  KindRule kind;
  Special special = Special::None;
  bool aggregate = false;
  bool windowOnly = false;  // ROW_NUMBER and friends need OVER
};

// The built-in named `upperName`, or null.
const Builtin* findBuiltin(const QString& upperName);

}  // namespace db::sqlite::translator
