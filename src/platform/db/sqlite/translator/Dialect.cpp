// The table of Oracle built-in functions. Every function that can give an empty string goes to
// an ora_* implementation (DialectFunctions.cpp) that gives NULL instead, as Oracle does.
#include "Dialect.h"

#include <QHash>

namespace db::sqlite::translator {

namespace {

using R = KindRule;
using S = Special;

// Each row gives the Oracle name, the least and greatest argument count, the SQLite function, the
// rule for the result's kind and, where needed, the special translation and the two flags.
// Left-out trailing fields take the defaults of Builtin, so the ranking rows must spell out
// S::None and false to reach windowOnly. NVL2 and DECODE have no function of their own: their
// sqlite pointer is null, so look at `special` before using it. COUNT accepts zero arguments
// because the parser stores COUNT(*) as a flag on the call with an empty argument list.
const Builtin kBuiltins[] = {
    // Nulls and choices
    {"NVL", 2, 2, "coalesce", R::ValueArgs},
    {"NVL2", 3, 3, nullptr, R::Unknown, S::Nvl2},
    {"COALESCE", 2, -1, "coalesce", R::ValueArgs},
    {"NULLIF", 2, 2, "nullif", R::FirstArg},
    {"DECODE", 3, -1, nullptr, R::Unknown, S::Decode},
    {"GREATEST", 1, -1, "ora_greatest", R::FirstArg},
    {"LEAST", 1, -1, "ora_least", R::FirstArg},
    // Text
    {"UPPER", 1, 1, "ora_upper", R::Text},
    {"LOWER", 1, 1, "ora_lower", R::Text},
    {"INITCAP", 1, 1, "ora_initcap", R::Text},
    {"TRIM", 1, 2, "ora_trim", R::Text, S::Trim},
    {"LTRIM", 1, 2, "ora_ltrim", R::Text},
    {"RTRIM", 1, 2, "ora_rtrim", R::Text},
    {"SUBSTR", 2, 3, "ora_substr", R::Text},
    {"INSTR", 2, 4, "ora_instr", R::Number},
    {"LENGTH", 1, 1, "ora_length", R::Number},
    {"REPLACE", 2, 3, "ora_replace", R::Text},
    {"TRANSLATE", 3, 3, "ora_translate", R::Text},
    {"LPAD", 2, 3, "ora_lpad", R::Text},
    {"RPAD", 2, 3, "ora_rpad", R::Text},
    {"CHR", 1, 1, "ora_chr", R::Text},
    {"ASCII", 1, 1, "ora_ascii", R::Number},
    {"CONCAT", 2, 2, "ora_concat", R::Text, S::Concat},
    // Conversions
    {"TO_CHAR", 1, 2, "ora_to_char", R::Text, S::ToChar},
    {"TO_NUMBER", 1, 2, "ora_to_number", R::Number},
    {"TO_DATE", 1, 2, "ora_to_date", R::Date},
    // Numbers
    {"TRUNC", 1, 2, "ora_trunc", R::FirstArg, S::Trunc},
    {"ROUND", 1, 2, "ora_round", R::FirstArg, S::Round},
    {"MOD", 2, 2, "ora_mod", R::Number},
    {"ABS", 1, 1, "ora_abs", R::Number},
    {"SIGN", 1, 1, "ora_sign", R::Number},
    {"CEIL", 1, 1, "ora_ceil", R::Number},
    {"FLOOR", 1, 1, "ora_floor", R::Number},
    {"POWER", 2, 2, "ora_power", R::Number},
    {"SQRT", 1, 1, "ora_sqrt", R::Number},
    // Dates
    {"ADD_MONTHS", 2, 2, "ora_add_months", R::Date},
    {"LAST_DAY", 1, 1, "ora_last_day", R::Date},
    {"MONTHS_BETWEEN", 2, 2, "ora_months_between", R::Number},
    // Aggregates
    {"COUNT", 0, 1, "count", R::Number, S::None, true},
    {"SUM", 1, 1, "sum", R::Number, S::None, true},
    {"AVG", 1, 1, "avg", R::Number, S::None, true},
    {"MIN", 1, 1, "min", R::FirstArg, S::None, true},
    {"MAX", 1, 1, "max", R::FirstArg, S::None, true},
    // Ranking, only with OVER
    {"ROW_NUMBER", 0, 0, "row_number", R::Number, S::None, false, true},
    {"RANK", 0, 0, "rank", R::Number, S::None, false, true},
    {"DENSE_RANK", 0, 0, "dense_rank", R::Number, S::None, false, true},
};

}  // namespace

// The lookup is exact and case-sensitive, so the name must already be upper case; words from the
// lexer are, while a quoted name keeps its letters and "nvl" finds nothing.
const Builtin* findBuiltin(const QString& upperName) {
  // Built on the first call, and C++ guarantees that this happens once even with several threads.
  // The stored pointers lead into kBuiltins, which lives as long as the program, so callers may
  // keep them and must not delete them.
  static const QHash<QString, const Builtin*> index = [] {
    QHash<QString, const Builtin*> h;
    for (const Builtin& b : kBuiltins) h.insert(QString::fromLatin1(b.name), &b);
    return h;
  }();
  // An unknown name gives null, so test the result before reading it.
  return index.value(upperName, nullptr);
}

}  // namespace db::sqlite::translator
