// State of one server session on the SQLite driver: who is connected and what the session has
// set. Dialect built-ins and server routines read and write it through the SQLite user data.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>

struct sqlite3;

namespace db::sqlite {

struct ConnectionState {
  sqlite3* db = nullptr;
  QString user;        // upper case; the owner's name when no user was given
  bool owner = false;  // opened without USER NAME: the server owner (admin tool, host)
  QHash<QString, qint64> currentValues;  // CURRVAL per sequence
  // Session formats (ALTER SESSION / the server's NLS set-up): TO_CHAR and TO_DATE without a
  // mask use the date format; the numeric characters are the decimal and group separators.
  QString nlsDateFormat = QStringLiteral("DD/MM/RR");
  QString nlsNumericCharacters = QStringLiteral(",.");
  std::shared_ptr<void> server;  // the embedded server's own per-session state
  // While positive, what the connection prepares is the engine's or the server's own work (the
  // catalog it reads, a sequence's next value, a server routine's statements), which the
  // session's rights do not concern.
  int internal = 0;
  // Whether the session may take values of a sequence (qualified name in upper case); unset,
  // every session may.
  std::function<bool(const QString&)> maySelectSequence;
};

// Marks the connection's own work for the session's rights check while it lives.
class InternalWork {
 public:
  explicit InternalWork(ConnectionState& state) : state_(state) { ++state_.internal; }
  ~InternalWork() { --state_.internal; }
  InternalWork(const InternalWork&) = delete;
  InternalWork& operator=(const InternalWork&) = delete;

 private:
  ConnectionState& state_;
};

// The server clock (SYSDATE). Local time by default; tests may fix it.
QDateTime serverNow();
// The same moment as its date and the milliseconds since that date's midnight. Cheaper than
// serverNow(), whose local QDateTime reads the time zone again each time: statements read the
// clock once per row.
struct ServerMoment {
  QDate date;
  qint64 msOfDay = 0;
};
ServerMoment serverMoment();
void setServerClock(std::function<QDateTime()> clock);  // empty function restores local time

// Registers the Oracle built-ins (NVL, DECODE helpers, ||, exact division, UPPER, LOWER, TRIM,
// SUBSTR, SYSDATE, USER, sequences, case-sensitive LIKE...) on a connection.
void registerDialectFunctions(sqlite3* db, ConnectionState* state);

// Creates the dialect's own objects (DUAL, the sequence table) when missing.
void ensureDialectObjects(sqlite3* db);

}  // namespace db::sqlite
