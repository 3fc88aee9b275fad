// The server's own state of one session: current company, enabled role and rights, the
// accounting inconsistencies waiting to be recorded, and the session's cached internal
// statements.
#pragma once

#include "platform/db/sqlite/ConnectionState.h"
#include "platform/db/sqlite/Native.h"

#include <QDateTime>
#include <QString>
#include <QVector>
#include <memory>
#include <optional>
#include <unordered_map>

namespace server {

class SessionRights;

// The server's internals run native SQLite through the driver's helpers.
namespace native = db::sqlite::native;

// One failure of the online accounting integration, kept in memory until
// PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia stores it: the failing statement is rolled
// back, so the record must survive outside the transaction (as a package variable would).
struct Inconsistency {
  qint64 company = 0;
  QDateTime when;
  qint64 key = 0;       // CHAVE: the id of the failing document
  QString kind;         // ESPECIE
  QString document;     // DOCUMENTO
  QString description;  // DESCRICAO_ERRO
};

class SessionState {
 public:
  explicit SessionState(db::sqlite::ConnectionState& connection);
  ~SessionState();

  db::sqlite::ConnectionState& connection() const { return connection_; }
  sqlite3* handle() const;
  QString user() const;
  bool owner() const;

  qint64 company = 1;
  QString role;  // the role enabled with SET ROLE, empty before
  // What a user's session may do (null for the owner's, who may do everything); see Rights.h.
  std::unique_ptr<SessionRights> rights;
  QVector<Inconsistency> pendingInconsistencies;

  // A statement prepared once per session; `sql` must be a string literal (its address is the
  // key). Prepared and run as the server's own work.
  native::Statement& cached(const char* sql);
  // Finalizes the cached statements (they are prepared again on use): a connection closes only
  // when none is left.
  void dropStatements() { statements_.clear(); }

  // The session's clock for the dates its routines write: SYSDATE, or a fixed moment while
  // the demo data replays past deliveries.
  std::optional<double> fixedNow;
  double now() const;

 private:
  db::sqlite::ConnectionState& connection_;
  std::unordered_map<const char*, std::unique_ptr<native::Statement>> statements_;
};

// Marks the server's own work on a session (its routines run with the owner's rights, as an
// Oracle routine runs with its definer's): the session's rights check lets it through.
class InternalScope : public db::sqlite::InternalWork {
 public:
  explicit InternalScope(SessionState& s) : InternalWork(s.connection()) {}
};

// The current server time as a day number (SYSDATE).
double nowDayNumber();

}  // namespace server
