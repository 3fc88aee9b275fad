// The server routines' plumbing: the catalog the translator sees, registration on a new
// connection, and the helpers every routine body uses to read arguments and raise errors.
#pragma once

#include "SessionState.h"

#include "platform/db/Error.h"
#include "platform/db/sqlite/OracleErrors.h"
#include "platform/db/sqlite/translator/Translator.h"

#include <sqlite3.h>
#include <QVector>
#include <optional>

namespace server {

// Every routine of the server contract, with the SQLite function that implements it.
const QVector<db::sqlite::RoutineInfo>& routineCatalog();

// Registration on one connection; `state` outlives the connection's functions.
void registerSessionRoutines(sqlite3* db, SessionState* state);     // RoutinesSession.cpp
void registerAccountingRoutines(sqlite3* db, SessionState* state);  // Accounting.cpp
void registerStockRoutines(sqlite3* db, SessionState* state);       // Stock.cpp
void registerDeliveryRoutines(sqlite3* db, SessionState* state);    // Delivery.cpp

// Raises the error a routine reports: "ORA-<code>: <text>", category Server for 20000-20999.
[[noreturn]] void raise(int oracleCode, const QString& text);

// What a server function is registered with: its session and its body.
struct RoutineEntry {
  SessionState* state;
  void (*body)(sqlite3_context*, int, sqlite3_value**);
};

inline SessionState& stateOf(sqlite3_context* context) {
  return *static_cast<RoutineEntry*>(sqlite3_user_data(context))->state;
}

// Runs a routine body, turning a raised error into the SQLite function's error.
template <class Body>
void guarded(sqlite3_context* context, Body&& body) noexcept {
  try {
    body();
  } catch (const db::DatabaseError& e) {
    db::sqlite::resultError(context, e.nativeCode(), e.message());
  } catch (const std::exception& e) {
    sqlite3_result_error(context, e.what(), -1);
  } catch (...) {
    db::sqlite::resultError(context, 6550, QStringLiteral("ORA-06550: internal error"));
  }
}

// Argument readers: null stays empty; a number written as text is accepted.
std::optional<double> argNumber(sqlite3_value* value);
std::optional<qint64> argInteger(sqlite3_value* value);  // rounded
QString argText(sqlite3_value* value);                   // null QString for NULL

void resultText(sqlite3_context* context, const QString& text);  // null QString gives NULL

// Registers one function; procedures return NULL. The body runs with the owner's rights, as an
// Oracle routine runs with its definer's: what it reads and writes is the server's own work.
void defineFunction(sqlite3* db, const char* name, int arguments, SessionState* state,
                    void (*body)(sqlite3_context*, int, sqlite3_value**),
                    bool deterministic = false);

}  // namespace server
