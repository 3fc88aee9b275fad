// Per-session state of the embedded server.
#include "SessionState.h"

#include "Rights.h"

#include "platform/db/Values.h"

#include <cmath>

namespace server {

SessionState::SessionState(db::sqlite::ConnectionState& connection) : connection_(connection) {}

// Statements must be finalized before the connection closes; the driver drops this state first.
SessionState::~SessionState() = default;

sqlite3* SessionState::handle() const {
  return connection_.db;
}
QString SessionState::user() const {
  return connection_.user;
}
bool SessionState::owner() const {
  return connection_.owner;
}

native::Statement& SessionState::cached(const char* sql) {
  auto it = statements_.find(sql);
  if (it != statements_.end()) return *it->second;
  InternalScope scope(*this);
  auto statement = std::make_unique<native::Statement>(handle(), sql);
  return *statements_.emplace(sql, std::move(statement)).first->second;
}

// Whole seconds, as the server's DATE keeps them: a moment written now is never later than a
// SYSDATE read after it.
double nowDayNumber() {
  const db::sqlite::ServerMoment now = db::sqlite::serverMoment();
  const double days = db::toDayNumber(now.date) + double(now.msOfDay) / 86400000.0;
  return std::floor(days * 86400.0 + 1e-6) / 86400.0;
}

double SessionState::now() const {
  return fixedNow ? *fixedNow : nowDayNumber();
}

}  // namespace server
