// RAII helpers over the SQLite C API for the server's internals.
#include "Native.h"

#include "platform/db/Error.h"
#include "platform/db/sqlite/SqliteDriver.h"

#include <sqlite3.h>

namespace server::native {

namespace {

// Wraps prepared statements, savepoints and direct SQL so that a failing SQLite call becomes an
// exception and resources are released when a scope ends. A Statement is bound, stepped and reset;
// Use guarantees the reset for statements that outlive the scope, and Transaction rolls back
// unless commit was reached. Result codes for success, a row and the end of the rows pass, and
// anything else is raised.
void check(sqlite3* db, int rc) {
  if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
    db::sqlite::raiseSqliteError(db, rc);
}

}  // namespace

Statement::Statement(sqlite3* db, const char* sql) : db_(db) {
  const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
  if (rc != SQLITE_OK) {
    // The destructor does not run for an object whose constructor throws, so the cleanup has to
    // happen here.
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    db::sqlite::raiseSqliteError(db, rc);
  }
}

Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

Statement& Statement::bind(int index, double value) {
  check(db_, sqlite3_bind_double(stmt_, index, value));
  return *this;
}

Statement& Statement::bind(int index, qint64 value) {
  check(db_, sqlite3_bind_int64(stmt_, index, value));
  return *this;
}

Statement& Statement::bind(int index, const QString& value) {
  if (value.isNull()) return bindNull(index);
  const QByteArray utf8 = value.toUtf8();
  // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed because utf8 is gone
  // when this method returns.
  check(db_, sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
  return *this;
}

Statement& Statement::bind(int index, const QByteArray& blob) {
  check(db_, sqlite3_bind_blob(stmt_, index, blob.constData(), int(blob.size()), SQLITE_TRANSIENT));
  return *this;
}

Statement& Statement::bind(int index, const QVariant& value) {
  if (!value.isValid() || value.isNull()) return bindNull(index);
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      return bind(index, value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      return bind(index, value.toLongLong());
    case QMetaType::QByteArray:
      return bind(index, value.toByteArray());
    // Types without a case of their own are bound as text, so a bool goes in as "true" or "false".
    default:
      return bind(index, value.toString());
  }
}

Statement& Statement::bindNull(int index) {
  check(db_, sqlite3_bind_null(stmt_, index));
  return *this;
}

bool Statement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // The reset leaves the statement usable after a failure; the error raised is still the one from
  // the step, kept in rc.
  sqlite3_reset(stmt_);
  db::sqlite::raiseSqliteError(db_, rc);
}

int Statement::run() {
  while (step()) {
  }
  // Read before anything else runs on the connection. SQLite counts only the rows the statement
  // changed itself, not those its triggers changed.
  const int changed = sqlite3_changes(db_);
  reset();
  return changed;
}

void Statement::reset() {
  // A reset alone keeps the bound values, and a later use that skips a parameter would then run
  // with the old one.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

bool Statement::isNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}
double Statement::real(int column) const {
  return sqlite3_column_double(stmt_, column);
}
qint64 Statement::integer(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

QString Statement::text(int column) const {
  if (isNull(column)) return {};
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)),
                           sqlite3_column_bytes(stmt_, column));
}

QVariant Statement::value(int column) const {
  switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL:
      return {};
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      // Integers come back as doubles too, so whole numbers are exact only up to 2^53.
      return real(column);
    default:
      return text(column);
  }
}

Use::~Use() {
  s_.reset();
}

void exec(sqlite3* db, const QString& sql) {
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
  sqlite3_free(error);
  if (rc != SQLITE_OK) db::sqlite::raiseSqliteError(db, rc);
}

Transaction::Transaction(sqlite3* db) : db_(db) {
  exec(db_, QStringLiteral("SAVEPOINT orvex_internal"));
}

Transaction::~Transaction() {
  if (done_) return;
  // ROLLBACK TO undoes the work but leaves the savepoint open, so RELEASE must follow. Errors are
  // ignored because a destructor must not throw.
  sqlite3_exec(db_, "ROLLBACK TO orvex_internal; RELEASE orvex_internal", nullptr, nullptr,
               nullptr);
}

void Transaction::commit() {
  exec(db_, QStringLiteral("RELEASE orvex_internal"));
  // Set only after the release has succeeded, so a commit that fails is still rolled back by the
  // destructor.
  done_ = true;
}

}  // namespace server::native
