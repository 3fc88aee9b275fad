// The Oracle built-ins on a SQLite connection: the ora_* functions the translator calls, the
// server clock, case-sensitive LIKE, and the dialect's own objects (DUAL, the sequence table).
// The functions themselves live in translator/functions; this file converts SQLite values.
#include "ConnectionState.h"
#include "Native.h"
#include "OracleErrors.h"
#include "platform/db/Error.h"
#include "platform/db/Values.h"
#include "translator/Sequences.h"
#include "translator/functions/Oracle.h"

#include <sqlite3.h>

#include <array>
#include <cmath>
#include <ctime>
#include <mutex>
#include <optional>
#include <utility>

namespace db::sqlite {

namespace {

using oracle::Error;
using oracle::raise;

// Implements the ora_* SQL functions: kFunctions lists their names, argument counts and bodies,
// and registerDialectFunctions hands them to SQLite. A call runs inside guarded, which turns
// exceptions into SQLite errors, and for most rows it passes nullGuard first, which answers NULL
// without entering the body. Bodies read arguments with textOf and numberOf, compute through the
// oracle helpers and answer with resultText or resultNumber. Session data reaches them as SQLite
// user data. The clock override below is shared by the whole process, and clockMutex guards it.
std::mutex clockMutex;
std::function<QDateTime()> clockOverride;

bool null(sqlite3_value* v) {
  return sqlite3_value_type(v) == SQLITE_NULL;
}

// Gives the text of a value of whatever storage class. A blob becomes upper-case hex, so the bytes
// 0x0A 0xFF read as 0AFF, and NULL becomes a null QString.
QString textOf(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      return oracle::integerText(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
      return oracle::numberText(sqlite3_value_double(v));
    case SQLITE_BLOB:
      return QString::fromLatin1(
          QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v))
              .toHex()
              .toUpper());
    case SQLITE_NULL:
      return QString();
    default:
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                               sqlite3_value_bytes(v));
  }
}

// Text is parsed by oracle::toNumber. NULL and blobs raise 1722, so a body registered without the
// NULL guard must test for NULL before it calls this.
double numberOf(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
      return sqlite3_value_double(v);
    case SQLITE_TEXT:
      return oracle::toNumber(textOf(v));
    default:
      raise(1722, QStringLiteral("invalid number"));
  }
}

void resultText(sqlite3_context* ctx, const QString& s) {
  if (s.isEmpty()) {  // Oracle has no empty string: it is NULL
    sqlite3_result_null(ctx);
    return;
  }
  // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is gone once this function returns.
  const QByteArray utf8 = s.toUtf8();
  sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Whole numbers come back as integers, so that 10/5 reads 2 and not 2.0.
void resultNumber(sqlite3_context* ctx, double v) {
  // 9007199254740992 is 2^53: below it a double holds whole numbers exactly, so the cast loses
  // nothing. 2.5 and anything larger go out as REAL, and SQLite turns a NaN result into NULL.
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9007199254740992.0)
    sqlite3_result_int64(ctx, qint64(v));
  else
    sqlite3_result_double(ctx, v);
}

using Body = void (*)(sqlite3_context*, int, sqlite3_value**);

// One row of the registration table. The defaults fit a function without side effects that gives
// NULL for a NULL argument; rows that differ spell out the last fields.
struct Function {
  const char* name;
  int minArgs, maxArgs;  // maxArgs -1: variadic
  Body body;
  bool nullIn = true;  // any NULL argument gives NULL
  // Registration compares this with SQLITE_DIRECTONLY only; with any other value the function is
  // registered as kPure.
  int flags = SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
};

// Runs a body, turning Oracle errors into SQLite errors carrying the Oracle text.
template <Body F>
void guarded(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  // SQLite calls this from C code, which an exception must not cross, so the error becomes the
  // result of the call and fails the statement.
  try {
    F(ctx, argc, argv);
  } catch (const Error& e) {
    resultError(ctx, e.code, e.message);
  } catch (const DatabaseError& e) {
    resultError(ctx, e.nativeCode(), e.message());
  } catch (const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

// The pointer is the one given at registration and may be null, so callers test it before use.
ConnectionState* stateOf(sqlite3_context* ctx) {
  return static_cast<ConnectionState*>(sqlite3_user_data(ctx));
}

// ---- text ----

void concat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  // NULL arguments are skipped instead of making the whole result NULL: 'a', NULL, 'b' gives ab.
  // That is why this function is registered without the NULL guard.
  QString out;
  for (int i = 0; i < argc; ++i)
    if (!null(argv[i])) out += textOf(argv[i]);
  resultText(ctx, out);
}

// Upper and lower case of every letter, accented ones too; plain ASCII takes a short path.
template <bool Upper>
void changeCase(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
    const unsigned char* s = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    bool ascii = true;
    // In UTF-8 each byte of a non-ASCII character is 0x80 or above, so a single such byte is
    // enough to send the value to the QString path below.
    for (int i = 0; i < n && ascii; ++i) ascii = s[i] < 0x80;
    if (ascii) {
      if (n == 0) return sqlite3_result_null(ctx);
      // SQLite takes over this buffer and releases it with sqlite3_free, so it must come from
      // sqlite3_malloc. Writing into it directly saves the conversion to QString and back.
      char* out = static_cast<char*>(sqlite3_malloc(n + 1));
      if (!out) return sqlite3_result_error_nomem(ctx);
      for (int i = 0; i < n; ++i) {
        const char c = char(s[i]);
        // The two cases of an ASCII letter lie 32 apart: 'a' is 97 and 'A' is 65.
        out[i] = Upper ? (c >= 'a' && c <= 'z' ? char(c - 32) : c)
                       : (c >= 'A' && c <= 'Z' ? char(c + 32) : c);
      }
      out[n] = 0;
      sqlite3_result_text(ctx, out, n, sqlite3_free);
      return;
    }
  }
  const QString t = textOf(argv[0]);
  resultText(ctx, Upper ? t.toUpper() : t.toLower());
}

void initcap(sqlite3_context* ctx, int, sqlite3_value** argv) {
  resultText(ctx, oracle::initcap(textOf(argv[0])));
}

// ora_trim(s [, set [, single]]): `single` marks TRIM(c FROM s), where c must be one character.
template <bool Leading, bool Trailing>
void trim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const QString set = argc > 1 ? textOf(argv[1]) : QStringLiteral(" ");
  // The third argument's value is not read; its presence alone asks for the one-character check.
  if (argc > 2 && oracle::length(set) != 1)
    raise(30001, QStringLiteral("trim set should have only one character"));
  resultText(ctx, oracle::trimSet(textOf(argv[0]), set, Leading, Trailing));
}

void substr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  // Left unset when no length was given, so that oracle::substr can tell that case from a number.
  std::optional<double> len;
  if (argc > 2) len = numberOf(argv[2]);
  resultText(ctx, oracle::substr(textOf(argv[0]), numberOf(argv[1]), len));
}

void instr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  // Start position and occurrence both default to 1, that is, the first match from the beginning.
  sqlite3_result_int64(
      ctx, oracle::instr(textOf(argv[0]), textOf(argv[1]), argc > 2 ? numberOf(argv[2]) : 1,
                         argc > 3 ? numberOf(argv[3]) : 1));
}

void length(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const QString s = textOf(argv[0]);
  // Empty text counts as NULL, so the answer is NULL and not 0.
  if (s.isEmpty()) return sqlite3_result_null(ctx);
  sqlite3_result_int64(ctx, oracle::length(s));
}

void replace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  // Only a NULL subject gives NULL. A NULL search or replacement text is passed on as an empty
  // QString, which the NULL guard would have prevented, so this function is registered without it.
  if (null(argv[0])) return sqlite3_result_null(ctx);
  const QString to = argc > 2 && !null(argv[2]) ? textOf(argv[2]) : QString();
  resultText(ctx,
             oracle::replace(textOf(argv[0]), null(argv[1]) ? QString() : textOf(argv[1]), to));
}

void translate(sqlite3_context* ctx, int, sqlite3_value** argv) {
  resultText(ctx, oracle::translate(textOf(argv[0]), textOf(argv[1]), textOf(argv[2])));
}

template <bool Left>
void pad(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  resultText(ctx, oracle::pad(textOf(argv[0]), numberOf(argv[1]),
                              argc > 2 ? textOf(argv[2]) : QStringLiteral(" "), Left));
}

void chr(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // The code is cut toward zero before the conversion: 65.9 is looked up as 65.
  resultText(ctx, oracle::chr(qint64(std::trunc(numberOf(argv[0])))));
}

void ascii(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const QString s = textOf(argv[0]);
  if (s.isEmpty()) return sqlite3_result_null(ctx);
  sqlite3_result_int64(ctx, oracle::ascii(s));
}

// ---- conversions ----

double dateOf(sqlite3_value* v) {
  // Text is parsed with an empty mask, with today's date as the reference. A number is taken as
  // the date value itself.
  if (sqlite3_value_type(v) == SQLITE_TEXT)
    return oracle::toDate(textOf(v), QString(), serverNow().date());
  return numberOf(v);
}

void toChar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const int type = sqlite3_value_type(argv[0]);
  if (argc == 1) return resultText(ctx, textOf(argv[0]));
  const QString mask = textOf(argv[1]);
  if (type == SQLITE_TEXT) {
    // Text with a mask: Oracle reads it as a number first.
    return resultText(ctx, oracle::numberToChar(numberOf(argv[0]), mask));
  }
  // A date and a plain number are both numeric values here, so only the mask can tell which one is
  // meant.
  if (oracle::isDateMask(mask)) return resultText(ctx, oracle::dateToChar(numberOf(argv[0]), mask));
  resultText(ctx, oracle::numberToChar(numberOf(argv[0]), mask));
}

void numberToChar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const double v = numberOf(argv[0]);
  resultText(ctx, argc > 1 ? oracle::numberToChar(v, textOf(argv[1])) : oracle::numberText(v));
}

// Text is accepted as well and read as a date by dateOf, whereas toChar would read it as a number.
void dateToChar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  resultText(ctx, oracle::dateToChar(dateOf(argv[0]), argc > 1 ? textOf(argv[1]) : QString()));
}

void toNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const int type = sqlite3_value_type(argv[0]);
  // Integers return untouched, because a trip through double would round values above 2^53. A mask
  // has no effect on a value that is already numeric.
  if (type == SQLITE_INTEGER) return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
  if (type == SQLITE_FLOAT) return resultNumber(ctx, sqlite3_value_double(argv[0]));
  resultNumber(ctx, oracle::toNumber(textOf(argv[0]), argc > 1 ? textOf(argv[1]) : QString()));
}

void toDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const QDate today = serverNow().date();
  if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
    // A date given to TO_DATE goes through its text in the session format, as on Oracle.
    const double d = numberOf(argv[0]);
    // The round trip keeps only what the default format shows; the mask argument plays no part for
    // a numeric value.
    return sqlite3_result_double(
        ctx, oracle::toDate(oracle::dateToChar(d, QString()), QString(), today));
  }
  sqlite3_result_double(
      ctx, oracle::toDate(textOf(argv[0]), argc > 1 ? textOf(argv[1]) : QString(), today));
}

// ---- numbers ----

void divide(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // Two integers stay integers when they divide evenly: 10/5 gives 2. With a remainder, as in 7/2,
  // the floating division below gives 3.5.
  if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER &&
      sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
    const qint64 a = sqlite3_value_int64(argv[0]), b = sqlite3_value_int64(argv[1]);
    if (b == 0) raise(1476, QStringLiteral("divisor is equal to zero"));
    // A divisor of -1 must be ruled out before the modulo: the smallest qint64 overflows in both a
    // % -1 and a / -1. That case is left to the floating division.
    if (b != -1 && a % b == 0) return sqlite3_result_int64(ctx, a / b);
  }
  const double b = numberOf(argv[1]);
  // Tested again because the check above covers only pairs of integers; here either side may be
  // REAL or text.
  if (b == 0) raise(1476, QStringLiteral("divisor is equal to zero"));
  resultNumber(ctx, numberOf(argv[0]) / b);
}

void mod(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER &&
      sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
    const qint64 a = sqlite3_value_int64(argv[0]), b = sqlite3_value_int64(argv[1]);
    // A zero divisor gives back the dividend, as Oracle's MOD does. For -1 the remainder is 0
    // without computing it, since the smallest qint64 % -1 overflows. The sign follows the
    // dividend: -7 and 3 give -1.
    return sqlite3_result_int64(ctx, b == 0 ? a : (b == -1 ? 0 : a % b));
  }
  const double a = numberOf(argv[0]), b = numberOf(argv[1]);
  // Rounding to 12 places removes binary noise: the remainder of 5.3 by 1 comes out of fmod as
  // 0.2999999999999998 and is returned as 0.3.
  resultNumber(ctx, b == 0 ? a : oracle::roundDecimal(std::fmod(a, b), 12));
}

template <bool Round>
void roundOrTrunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  // A fractional number of places is cut toward zero, so 1.9 counts as 1.
  const int places = argc > 1 ? int(std::trunc(numberOf(argv[1]))) : 0;
  // An integer has no decimals to lose, so zero or more places leave it as it is. Negative places
  // still change it, as when 1234 is rounded to -2 places and becomes 1200, and go on to the
  // decimal helpers.
  if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && places >= 0)
    return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
  const double v = numberOf(argv[0]);
  resultNumber(ctx, Round ? oracle::roundDecimal(v, places) : oracle::truncDecimal(v, places));
}

template <bool Round>
void roundOrTruncDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const double d = dateOf(argv[0]);
  const QString unit = argc > 1 ? textOf(argv[1]) : QString();
  // Dates go out as REAL even when the value is whole; resultNumber would turn such a value into
  // an INTEGER.
  sqlite3_result_double(ctx, Round ? oracle::roundDate(d, unit) : oracle::truncDate(d, unit));
}

// ABS, SIGN, CEIL and FLOOR keep integers as integers.
template <int Op>
void wholeOrReal(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // Op is 0 for ABS, 1 for SIGN, 2 for CEIL and 3 for FLOOR, as the kFunctions rows set it. CEIL
  // and FLOOR have nothing to do for an integer.
  if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
    const qint64 v = sqlite3_value_int64(argv[0]);
    switch (Op) {
      case 0:
        return sqlite3_result_int64(ctx, v < 0 ? -v : v);
      case 1:
        return sqlite3_result_int64(ctx, v > 0 ? 1 : v < 0 ? -1 : 0);
      default:
        return sqlite3_result_int64(ctx, v);
    }
  }
  const double v = numberOf(argv[0]);
  switch (Op) {
    case 0:
      return resultNumber(ctx, std::fabs(v));
    case 1:
      return resultNumber(ctx, v > 0 ? 1 : v < 0 ? -1 : 0);
    case 2:
      // Rounding to 14 places first keeps binary noise from crossing to the next whole number:
      // 3.0000000000000004 would otherwise give 4 instead of 3. FLOOR needs the same for values
      // just below a whole number.
      return resultNumber(ctx, std::ceil(oracle::roundDecimal(v, 14)));
    default:
      return resultNumber(ctx, std::floor(oracle::roundDecimal(v, 14)));
  }
}

void sqrtOf(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const double v = numberOf(argv[0]);
  if (v < 0)
    raise(1428, QStringLiteral("argument '%1' is out of range").arg(oracle::numberText(v)));
  resultNumber(ctx, oracle::roundDecimal(std::sqrt(v), 14));
}

void power(sqlite3_context* ctx, int, sqlite3_value** argv) {
  resultNumber(ctx, std::pow(numberOf(argv[0]), numberOf(argv[1])));
}

// GREATEST/LEAST compare in the type of their first argument and give a value of that type.
template <bool Greatest>
void extreme(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const int type = sqlite3_value_type(argv[0]);
  // The first argument settles the comparison for the rest. GREATEST(2, '10') compares numbers and
  // gives 10, while GREATEST('2', 10) compares texts and gives 2.
  if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
    double best = numberOf(argv[0]);
    for (int i = 1; i < argc; ++i) {
      const double v = numberOf(argv[i]);
      if (Greatest ? v > best : v < best) best = v;
    }
    return resultNumber(ctx, best);
  }
  QString best = textOf(argv[0]);
  // Texts are ordered by their UTF-8 bytes and not by language rules, so 'Z' (0x5A) comes before
  // 'a' (0x61). The bytes of the best value are kept to avoid encoding it again for each
  // comparison.
  QByteArray bestBytes = best.toUtf8();
  for (int i = 1; i < argc; ++i) {
    const QString v = textOf(argv[i]);
    const QByteArray bytes = v.toUtf8();
    if (Greatest ? bytes > bestBytes : bytes < bestBytes) best = v, bestBytes = bytes;
  }
  resultText(ctx, best);
}

// ---- dates ----

void addMonths(sqlite3_context* ctx, int, sqlite3_value** argv) {
  sqlite3_result_double(ctx, oracle::addMonths(dateOf(argv[0]), numberOf(argv[1])));
}

void lastDay(sqlite3_context* ctx, int, sqlite3_value** argv) {
  sqlite3_result_double(ctx, oracle::lastDay(dateOf(argv[0])));
}

void monthsBetween(sqlite3_context* ctx, int, sqlite3_value** argv) {
  resultNumber(ctx,
               oracle::roundDecimal(oracle::monthsBetween(dateOf(argv[0]), dateOf(argv[1])), 13));
}

void sysdate(sqlite3_context* ctx, int, sqlite3_value**) {
  // Oracle's SYSDATE has whole seconds.
  const ServerMoment now = serverMoment();
  // The integer division drops the milliseconds: 45296789 becomes 45296000.
  sqlite3_result_double(ctx, oracle::toDays(now.date, now.msOfDay / 1000 * 1000));
}

void user(sqlite3_context* ctx, int, sqlite3_value**) {
  ConnectionState* state = stateOf(ctx);
  // With no state or an empty name the result is NULL, since resultText turns empty text into
  // NULL.
  resultText(ctx, state ? state->user : QString());
}

// ---- sequences ----

void nextval(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const QString name = textOf(argv[0]);
  sqlite3* db = sqlite3_context_db_handle(ctx);
  // One UPDATE both takes the value and advances the sequence. RETURNING sees the row after the
  // change, so the increment is subtracted again: with NEXT_VALUE 5 and INCREMENT_BY 1 the row
  // becomes 6 and the caller gets 5.
  const QByteArray sql =
      QStringLiteral(
          "UPDATE \"%1\" SET \"NEXT_VALUE\" = \"NEXT_VALUE\" + \"INCREMENT_BY\" WHERE "
          "\"NAME\" = ?1 RETURNING \"NEXT_VALUE\" - \"INCREMENT_BY\"")
          .arg(QLatin1String(translator::kSequenceTable))
          .toUtf8();
  ConnectionState* state = stateOf(ctx);
  // The right is checked before the internal work starts and before the row is touched, so a
  // refused session advances nothing.
  if (state && state->maySelectSequence && !state->maySelectSequence(name))
    raise(1031, QStringLiteral("insufficient privileges"));
  // The sequence table is the dialect's own: no session's rights reach it but through here.
  std::optional<InternalWork> own;
  // The mark lasts until the function returns or throws. It is declared before stmt and so
  // outlives it, covering preparation and every step.
  if (state) own.emplace(*state);
  // Without the sequence table there is no sequence at all.
  std::optional<native::Statement> stmt;
  try {
    stmt.emplace(db, sql);
  } catch (const DatabaseError&) {
    raise(2289, QStringLiteral("sequence does not exist"));
  }
  stmt->bind(1, name);
  // An UPDATE that matches no row returns none, which is how an unknown name shows.
  if (!stmt->step()) raise(2289, QStringLiteral("sequence does not exist"));
  const qint64 value = stmt->integer(0);
  // Steps on until the statement is done, so that the UPDATE ends normally instead of being
  // finalized halfway.
  while (stmt->step()) {
  }
  // This entry is what currval reads later; it is written only once the UPDATE has succeeded.
  if (state) state->currentValues.insert(name, value);
  sqlite3_result_int64(ctx, value);
}

void currval(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const QString name = textOf(argv[0]);
  ConnectionState* state = stateOf(ctx);
  // Only the session's own map is consulted, not the table, so numbers taken by other sessions do
  // not show. Until nextval has run here for this name, 8002 is raised.
  if (!state || !state->currentValues.contains(name))
    raise(8002, QStringLiteral("sequence %1.CURRVAL is not yet defined in this session").arg(name));
  sqlite3_result_int64(ctx, state->currentValues.value(name));
}

// LIMIT for ROWNUM <= v (strict: ROWNUM < v).
void rownumLimit(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // A comparison with NULL is never true, so no row qualifies. The case is answered here because
  // SQLite rejects a NULL LIMIT with an error.
  if (null(argv[0])) return sqlite3_result_int64(ctx, 0);
  const double v = numberOf(argv[0]);
  // For ROWNUM < 5 this is ceil(5) - 1 = 4, and for ROWNUM < 4.5 it is 5 - 1 = 4. For ROWNUM <=
  // 4.5 it is floor(4.5) = 4.
  const double rows = sqlite3_value_int(argv[1]) ? std::ceil(v) - 1 : std::floor(v);
  // The lower bound matters because SQLite reads a negative LIMIT as no limit at all. The upper
  // bound keeps the cast within qint64, whose maximum is about 9.22e18.
  sqlite3_result_int64(ctx, qint64(std::max(0.0, std::min(rows, 9e18))));
}

constexpr int kPure = SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;

// Rows are found by position: nullGuard<I> calls the body of row I, and registration pairs
// guards[i] with kFunctions[i]. The sequence functions carry SQLITE_DIRECTONLY, which bars them
// from views and triggers, and lack the deterministic flag, so SQLite may not reuse one call's
// result for another.
const Function kFunctions[] = {
    {"ora_concat", 0, -1, guarded<concat>, false},
    {"ora_upper", 1, 1, guarded<changeCase<true>>},
    {"ora_lower", 1, 1, guarded<changeCase<false>>},
    {"ora_initcap", 1, 1, guarded<initcap>},
    {"ora_trim", 1, 3, guarded<trim<true, true>>},
    {"ora_ltrim", 1, 3, guarded<trim<true, false>>},
    {"ora_rtrim", 1, 3, guarded<trim<false, true>>},
    {"ora_substr", 2, 3, guarded<substr>},
    {"ora_instr", 2, 4, guarded<instr>},
    {"ora_length", 1, 1, guarded<length>},
    {"ora_replace", 2, 3, guarded<replace>, false},
    {"ora_translate", 3, 3, guarded<translate>},
    {"ora_lpad", 2, 3, guarded<pad<true>>},
    {"ora_rpad", 2, 3, guarded<pad<false>>},
    {"ora_chr", 1, 1, guarded<chr>},
    {"ora_ascii", 1, 1, guarded<ascii>},
    {"ora_to_char", 1, 2, guarded<toChar>},
    {"ora_number_to_char", 1, 2, guarded<numberToChar>},
    {"ora_date_to_char", 1, 2, guarded<dateToChar>},
    {"ora_to_number", 1, 2, guarded<toNumber>},
    {"ora_to_date", 1, 2, guarded<toDate>},
    {"ora_div", 2, 2, guarded<divide>},
    {"ora_mod", 2, 2, guarded<mod>},
    {"ora_trunc", 1, 2, guarded<roundOrTrunc<false>>},
    {"ora_round", 1, 2, guarded<roundOrTrunc<true>>},
    {"ora_trunc_date", 1, 2, guarded<roundOrTruncDate<false>>},
    {"ora_round_date", 1, 2, guarded<roundOrTruncDate<true>>},
    {"ora_abs", 1, 1, guarded<wholeOrReal<0>>},
    {"ora_sign", 1, 1, guarded<wholeOrReal<1>>},
    {"ora_ceil", 1, 1, guarded<wholeOrReal<2>>},
    {"ora_floor", 1, 1, guarded<wholeOrReal<3>>},
    {"ora_sqrt", 1, 1, guarded<sqrtOf>},
    {"ora_power", 2, 2, guarded<power>},
    {"ora_greatest", 1, -1, guarded<extreme<true>>},
    {"ora_least", 1, -1, guarded<extreme<false>>},
    {"ora_add_months", 2, 2, guarded<addMonths>},
    {"ora_last_day", 1, 1, guarded<lastDay>},
    {"ora_months_between", 2, 2, guarded<monthsBetween>},
    // SYSDATE and USER do not change while one statement runs: deterministic in SQLite's sense.
    {"ora_sysdate", 0, 0, guarded<sysdate>, false},
    {"ora_user", 0, 0, guarded<user>, false},
    {"ora_nextval", 1, 1, guarded<nextval>, true, SQLITE_DIRECTONLY},
    {"ora_currval", 1, 1, guarded<currval>, true, SQLITE_DIRECTONLY},
    {"ora_rownum_limit", 2, 2, guarded<rownumLimit>, false, kPure},
};

// Calls the body only when no argument is NULL; otherwise the result is NULL.
template <size_t I>
void nullGuard(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i)
    if (null(argv[i])) return sqlite3_result_null(ctx);
  // The row number is a template argument because a Body is a plain function pointer and the user
  // data already holds the session.
  kFunctions[I].body(ctx, argc, argv);
}

// Expands to nullGuard<0>, nullGuard<1> and so on for every row; guards of rows with nullIn false
// are built too but not registered.
template <size_t... I>
constexpr std::array<Body, sizeof...(I)> nullGuards(std::index_sequence<I...>) {
  return {nullGuard<I>...};
}

// A failed query counts as missing. The caller then tries to create the object, and a lasting
// problem surfaces as the error of that attempt.
bool exists(sqlite3* db, const char* name) {
  try {
    native::Statement s(db, "SELECT 1 FROM sqlite_master WHERE name = ?1");
    s.bind(1, QString::fromUtf8(name));
    return s.step();
  } catch (const DatabaseError&) {
    return false;
  }
}

}  // namespace

QDateTime serverNow() {
  std::lock_guard lock(clockMutex);
  // The override runs while the mutex is held, so it must not call serverNow, serverMoment or
  // setServerClock itself: std::mutex is not recursive.
  return clockOverride ? clockOverride() : QDateTime::currentDateTime();
}

ServerMoment serverMoment() {
  std::lock_guard lock(clockMutex);
  if (clockOverride) {
    // One reading serves both fields; two readings around midnight could pair the old date with
    // the new time.
    const QDateTime now = clockOverride();
    return {now.date(), now.time().msecsSinceStartOfDay()};
  }
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  // The zone is read again once a second, not on every call as a local QDateTime does.
  static time_t zoneReadAt = -1;
  // zoneReadAt is shared by all threads and relies on clockMutex, held since the top. localtime_r
  // is not required to look at the zone setting again, hence the explicit tzset.
  if (ts.tv_sec != zoneReadAt) {
    tzset();
    zoneReadAt = ts.tv_sec;
  }
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  // tm counts years from 1900 and months from 0. A time of 12:34:56.789 gives (43200 + 2040 + 56)
  // * 1000 + 789 = 45296789.
  return {QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
          (qint64(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec) * 1000 +
              ts.tv_nsec / 1000000};
}

void setServerClock(std::function<QDateTime()> clock) {
  std::lock_guard lock(clockMutex);
  clockOverride = std::move(clock);
}

void registerDialectFunctions(sqlite3* db, ConnectionState* state) {
  constexpr size_t count = std::size(kFunctions);
  static const std::array<Body, count> guards = nullGuards(std::make_index_sequence<count>());
  for (size_t i = 0; i < count; ++i) {
    const Function& f = kFunctions[i];
    const int flags = SQLITE_UTF8 | (f.flags == SQLITE_DIRECTONLY ? SQLITE_DIRECTONLY : kPure);
    const Body body = f.nullIn ? guards[i] : f.body;
    // Each argument count gets its own registration: ora_substr is registered for 2 and for 3, and
    // SQLite itself refuses other counts. A variadic function is registered once with -1, which
    // stands for any number.
    for (int n = f.maxArgs < 0 ? -1 : f.minArgs; n <= f.maxArgs || (f.maxArgs < 0 && n == -1);
         ++n) {
      // No destructor is passed, so SQLite does not free state. The caller keeps ownership and
      // must keep it alive as long as the connection can call these functions.
      if (sqlite3_create_function_v2(db, f.name, n, flags, state, body, nullptr, nullptr,
                                     nullptr) != SQLITE_OK)
        throw DatabaseError(QStringLiteral("cannot register %1: %2")
                                .arg(QLatin1String(f.name), QString::fromUtf8(sqlite3_errmsg(db))));
      if (f.maxArgs < 0) break;
    }
  }
  // Oracle's LIKE tells upper from lower case.
  native::exec(db, QStringLiteral("PRAGMA case_sensitive_like = ON"));
  native::Statement like(db, "SELECT 'a' LIKE 'A'");
  if (!like.step() || like.integer(0) != 0)
    throw DatabaseError(QStringLiteral("this SQLite cannot make LIKE case-sensitive"));
}

void ensureDialectObjects(sqlite3* db) {
  // The two objects are tested separately, so a file that has only one of them gets the other, and
  // existing contents stay as they are.
  if (!exists(db, "DUAL"))
    native::exec(db, QStringLiteral("CREATE TABLE \"DUAL\" (\"DUMMY\" VARCHAR2(1)); "
                                    "INSERT INTO \"DUAL\" VALUES ('X')"));
  // The primary key on NAME ensures that the UPDATE in nextval touches at most one row.
  if (!exists(db, translator::kSequenceTable))
    native::exec(
        db, QStringLiteral("CREATE TABLE \"%1\" (\"NAME\" VARCHAR2(128) NOT NULL PRIMARY KEY, "
                           "\"NEXT_VALUE\" INTEGER NOT NULL, \"INCREMENT_BY\" INTEGER NOT NULL)")
                .arg(QLatin1String(translator::kSequenceTable)));
}

}  // namespace db::sqlite
