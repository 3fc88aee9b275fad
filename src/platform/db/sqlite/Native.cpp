// RAII helpers over the SQLite C API.
#include "Native.h"

#include "OracleErrors.h"

#include <sqlite3.h>
#include <utility>

namespace db::sqlite::native {

namespace {

// Wraps SQLite statements, plain SQL and a savepoint in objects that release what they hold, and
// turns failing result codes into exceptions through raiseSqliteError. A Statement is prepared on
// construction, bound by indexes from 1, stepped, and read by columns from 0 while step returns
// true. It must be reset before it is bound again, which run does itself and Use does at the end
// of its scope. A Transaction rolls back unless commit succeeded.
void check(sqlite3* db, int rc) {
  if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) raiseSqliteError(db, rc);
}

}  // namespace

Statement::Statement(sqlite3* db, const char* sql) : db_(db) {
  prepare(sql, -1);
}

Statement::Statement(sqlite3* db, const QByteArray& sql) : db_(db) {
  prepare(sql.constData(), int(sql.size()));
}

void Statement::prepare(const char* sql, int bytes) {
  // The persistent flag tells SQLite that the statement will be kept and reused. No tail pointer
  // is passed, so only the first statement in sql is compiled; exec is the way to run several.
  const int rc = sqlite3_prepare_v3(db_, sql, bytes, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
  if (rc != SQLITE_OK) {
    // The destructor does not run when a constructor throws, so the cleanup happens here.
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    raiseSqliteError(db_, rc);
  }
}

Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

// The source is left with a null statement, which sqlite3_finalize accepts, so its destructor does
// nothing.
Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    db_ = other.db_;
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

int Statement::parameterCount() const {
  return sqlite3_bind_parameter_count(stmt_);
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
  // A null QString binds NULL, while an empty one that is not null binds empty text.
  if (value.isNull()) return bindNull(index);
  const QByteArray utf8 = value.toUtf8();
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
    default:
      // Types not listed above are bound as their QVariant text; a bool true becomes the text
      // true.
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
  // Resets before raising, so that a failed statement is not left in the middle of its run.
  sqlite3_reset(stmt_);
  raiseSqliteError(db_, rc);
}

int Statement::run() {
  while (step()) {
  }
  // Must be read right after the run. SQLite keeps the count of the connection's last INSERT,
  // UPDATE or DELETE, so after a SELECT it still shows an earlier statement's number.
  const int changed = sqlite3_changes(db_);
  reset();
  return changed;
}

void Statement::reset() {
  sqlite3_reset(stmt_);
  // sqlite3_reset keeps the bindings. Clearing them makes a parameter that is not bound next time
  // read as NULL instead of the previous value.
  sqlite3_clear_bindings(stmt_);
}

bool Statement::readOnly() const {
  return sqlite3_stmt_readonly(stmt_) != 0;
}

int Statement::columnCount() const {
  return sqlite3_column_count(stmt_);
}

QString Statement::columnName(int column) const {
  return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

QString Statement::declaredType(int column) const {
  // SQLite gives a null pointer for a column computed by an expression, which becomes a null
  // QString.
  return QString::fromUtf8(sqlite3_column_decltype(stmt_, column));
}

int Statement::type(int column) const {
  return sqlite3_column_type(stmt_, column);
}

bool Statement::isNull(int column) const {
  return type(column) == SQLITE_NULL;
}
double Statement::real(int column) const {
  return sqlite3_column_double(stmt_, column);
}
qint64 Statement::integer(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

QString Statement::text(int column) const {
  // Keeps NULL apart from empty text: the first gives a null QString, the second an empty one that
  // is not null.
  if (isNull(column)) return {};
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)),
                           sqlite3_column_bytes(stmt_, column));
}

QByteArray Statement::blob(int column) const {
  return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, column)),
                    sqlite3_column_bytes(stmt_, column));
}

QVariant Statement::value(int column) const {
  switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL:
      return {};
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      // Integers are widened to double too, so callers see one numeric type; integer() reads the
      // exact 64-bit value.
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
  if (rc != SQLITE_OK) raiseSqliteError(db, rc);
}

Transaction::Transaction(sqlite3* db) : db_(db) {
  // Unlike BEGIN, a savepoint also works inside an open transaction. The fixed name can nest,
  // because RELEASE and ROLLBACK TO act on the innermost savepoint of that name.
  exec(db_, QStringLiteral("SAVEPOINT orvex_internal"));
}

Transaction::~Transaction() {
  if (done_) return;
  // ROLLBACK TO undoes the work but leaves the savepoint open, so RELEASE must follow. The result
  // is ignored because a destructor must not throw.
  sqlite3_exec(db_, "ROLLBACK TO orvex_internal; RELEASE orvex_internal", nullptr, nullptr,
               nullptr);
}

void Transaction::commit() {
  exec(db_, QStringLiteral("RELEASE orvex_internal"));
  // Set only after RELEASE has succeeded; if it throws, the destructor still rolls back.
  done_ = true;
}

}  // namespace db::sqlite::native
