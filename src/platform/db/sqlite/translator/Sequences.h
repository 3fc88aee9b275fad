// Where sequences live: one row per sequence in a table of the dialect's own, keyed by the
// sequence's qualified Oracle name ("ORVEX_MAT.SQ_VALE_FUNCIONARIO"). NEXT_VALUE is the value
// the next NEXTVAL returns.
#pragma once

namespace db::sqlite::translator {

inline constexpr const char* kSequenceTable = "ORA_SEQUENCES";

}  // namespace db::sqlite::translator
