// The SQLite driver: connections, statements, cursors, the catalog the translator consults and
// the mapping of SQLite failures to the server's messages.
#include "SqliteDriver.h"

#include "FileCatalog.h"
#include "OracleErrors.h"
#include "ParkedRows.h"
#include "Steps.h"

#include "../Error.h"
#include "../RecentTexts.h"
#include "../Session.h"
#include "platform/settings/Settings.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <atomic>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>

namespace db::sqlite {

namespace {

const QVector<RoutineInfo>& routinesOf(ServerExtension* server) {
  static const QVector<RoutineInfo> none;
  return server ? server->routines() : none;
}

}  // namespace

// What connections to one server file share: the catalog facts and the translation cache.
class ServerFile {
 public:
  explicit ServerFile(ServerExtension* server)
      : catalog_(routinesOf(server)), cache_(settings::translationCacheSize()) {}

  FileCatalog& catalog() { return catalog_; }
  void objectsChanged() { catalog_.objectsChanged(); }
  TranslationCache& cache() { return cache_; }

 private:
  FileCatalog catalog_;
  TranslationCache cache_;
};

namespace {

// Reads the catalog on the connection's own handle, as the engine's own work (whatever the
// session may read). A catalog statement that fails gives the rows read so far: the translator
// then treats the object as unknown.
CatalogReader readerOn(ConnectionState& state) {
  return [&state](const char* sql, const QString& param) {
    sqlite3* db = state.db;
    InternalWork own(state);
    QVector<QStringList> rows;
    try {
      native::Statement s(db, sql);
      if (s.parameterCount() > 0) s.bind(1, param);
      while (s.step()) {
        QStringList row;
        for (int i = 0; i < s.columnCount(); ++i) row << s.text(i);
        rows.append(row);
      }
    } catch (const DatabaseError&) {
    }
    return rows;
  };
}

// A new server file gets the site's permissions (owner only unless the site shares it) before
// SQLite opens it; its journals take the same.
void createPrivately(const QString& path) {
  if (path == QLatin1String(":memory:") || QFileInfo::exists(path)) return;
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return;  // SQLite says why it cannot make the file
  ::fchmod(fd, mode_t(settings::serverFileMode()));
  ::close(fd);
}

std::shared_ptr<ServerFile> serverFileFor(const QString& path, ServerExtension* server) {
  static std::mutex mutex;
  static QHash<QString, std::weak_ptr<ServerFile>> files;
  if (path == QLatin1String(":memory:") || path.isEmpty())
    return std::make_shared<ServerFile>(server);
  const QString key = QFileInfo(path).canonicalFilePath();
  std::lock_guard lock(mutex);
  if (auto existing = files.value(key).lock()) return existing;
  auto file = std::make_shared<ServerFile>(server);
  files.insert(key, file);
  return file;
}

}  // namespace

// One prepared statement: its translation, one SQLite statement per step, the bound values
// and, for a query, the open cursor.
class SqliteStatement : public DriverStatement {
 public:
  SqliteStatement(SqliteConnection* connection, const QString& sql,
                  std::shared_ptr<const Translation> translation, quint64 catalogVersion)
      : connection_(connection),
        sql_(sql),
        catalogVersion_(catalogVersion),
        translation_(std::move(translation)) {
    stmts_.resize(size_t(translation_->steps.size()));
    binds_.resize(translation_->parameters.size());
    if (isQuery()) describeColumns();
    connection_->statementCreated(this);  // only once nothing can fail any more
  }

  // A statement of the same text freed before: translated, prepared and described already.
  SqliteStatement(SqliteConnection* connection, SqliteConnection::KeptStatement kept)
      : connection_(connection),
        sql_(std::move(kept.sql)),
        catalogVersion_(kept.catalogVersion),
        translation_(std::move(kept.translation)),
        stmts_(std::move(kept.statements)),
        columns_(std::move(kept.columns)),
        kinds_(std::move(kept.kinds)) {
    binds_.resize(translation_->parameters.size());
    connection_->statementCreated(this);
  }

  ~SqliteStatement() override {
    if (!connection_) return;  // its statements went with the connection
    finish();
    connection_->statementDestroyed(this);
    if (translation_->holdsSecret) return;  // its texts are never kept
    connection_->keep({std::move(sql_), catalogVersion_, std::move(translation_), std::move(stmts_),
                       std::move(columns_), std::move(kinds_)});
  }

  // The connection is going away: release everything that points into it.
  void connectionClosed() {
    firstRow_.reset();
    parked_.clear();
    parkError_ = nullptr;
    stepping_ = false;
    for (native::Statement& s : stmts_) s = native::Statement();
    connection_ = nullptr;
  }

  const QStringList& parameterNames() const override { return translation_->parameters; }

  void bind(int index, const QVariant& value) override {
    if (index < 0 || index >= binds_.size())
      throw DatabaseError(QStringLiteral("Parameter index %1 out of range").arg(index), 0,
                          ErrorCategory::State);
    binds_[index] = value;
  }

  bool isQuery() const override { return translation_->kind == Translation::Kind::Query; }
  const QVector<ColumnInfo>& columns() const override { return columns_; }
  qint64 rowsAffected() const override { return changes_; }

  void execute() override {
    requireConnection();
    connection_->parkCursors(this);  // this statement sees the file as it stands now
    finish();
    changes_ = 0;
    if (isQuery()) {
      bindAll(statementFor(0));
      stepping_ = true;
      QVector<QVariant> first;
      if (stepRow(first)) firstRow_ = std::move(first);  // surfaces errors at execution
      return;
    }
    runSteps();
  }

  bool fetch(QVector<QVariant>& row) override {
    if (firstRow_) {
      row = std::move(*firstRow_);
      firstRow_.reset();
      return true;
    }
    if (parked_.pop(row)) return true;
    if (parkError_) std::rethrow_exception(std::exchange(parkError_, nullptr));
    return stepping_ && stepRow(row);
  }

  // An open cursor reads its remaining rows ahead (beyond a few thousand into a temporary file)
  // and resets its statement, so that the connection no longer reads the file as it was when
  // the cursor began.
  void park() {
    if (!stepping_ || !connection_) return;
    QVector<QVariant> row;
    try {
      while (stepRow(row)) parked_.push(row);
    } catch (...) {
      parkError_ = std::current_exception();  // the cursor's own failure, met after its rows
    }
  }

  void finish() override {
    firstRow_.reset();
    parked_.clear();
    parkError_ = nullptr;
    if (stepping_ && connection_) {
      stepping_ = false;
      stmts_[0].reset();
    }
  }

 private:
  void requireConnection() const {
    if (!connection_)
      throw DatabaseError(QStringLiteral("ORA-03114: not connected to ORACLE"), 3114,
                          ErrorCategory::Connection);
  }

  native::Statement& statementFor(int step) {
    native::Statement& s = stmts_[size_t(step)];
    if (!s) s = native::Statement(connection_->handle(), translation_->steps[step].sql.toUtf8());
    return s;
  }

  void bindAll(native::Statement& s) {
    s.reset();
    const int count = s.parameterCount();
    for (int i = 0; i < binds_.size() && i < count; ++i) bindValue(s, i + 1, binds_[i]);
  }

  // The engine's values as the server file keeps them: dates as day numbers, booleans as 0/1,
  // the empty text as NULL.
  static void bindValue(native::Statement& s, int index, const QVariant& v) {
    if (db::isNull(v)) {
      s.bindNull(index);
      return;
    }
    switch (v.typeId()) {
      case QMetaType::Double:
      case QMetaType::Float:
        s.bind(index, v.toDouble());
        break;
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
        s.bind(index, v.toLongLong());
        break;
      case QMetaType::Bool:
        s.bind(index, v.toBool() ? 1 : 0);
        break;
      case QMetaType::QDateTime:
        s.bind(index, toDayNumber(v.toDateTime()));
        break;
      case QMetaType::QDate:
        s.bind(index, toDayNumber(v.toDate()));
        break;
      case QMetaType::QByteArray:
        s.bind(index, v.toByteArray());
        break;
      default: {
        const QString t = v.toString();
        if (t.isEmpty())
          s.bindNull(index);  // the empty text is NULL on this server
        else
          s.bind(index, t);
      }
    }
  }

  void describeColumns() {
    native::Statement& s = statementFor(0);
    const int n = s.columnCount();
    const bool named = translation_->columns.size() == n;
    columns_.clear();
    kinds_.clear();
    for (int i = 0; i < n; ++i) {
      const QString declared = s.declaredType(i);
      ValueKind kind = named ? translation_->columns[i].kind : ValueKind::Unknown;
      if (kind == ValueKind::Unknown) kind = kindOfDeclaredType(declared);
      ColumnInfo c;
      c.name = named ? translation_->columns[i].name : s.columnName(i);
      c.type = fieldTypeOf(kind, declared);
      columns_.append(c);
      kinds_.append(kind);
    }
  }

  bool stepRow(QVector<QVariant>& row) {
    native::Statement& s = stmts_[0];
    bool more = false;
    try {
      more = s.step();
    } catch (...) {
      stepping_ = false;
      throw;
    }
    if (!more) {
      stepping_ = false;
      s.reset();
      return false;
    }
    const int n = s.columnCount();
    if (int(recent_.size()) != n) recent_.assign(size_t(n), Recent());
    // Each value is made in its place in the row: no temporaries to move and destroy per cell.
    row.clear();
    row.reserve(n);
    for (int i = 0; i < n; ++i)
      appendValue(row, s.handle(), i, kinds_.value(i), recent_[size_t(i)]);
    return true;
  }

  // The values a column gave lately: a text or a date equal to one of them is shared, not decoded
  // again. Texts are compared as the UTF-8 bytes SQLite holds.
  struct Recent {
    RecentTexts texts;
    bool hasDate = false;
    QDateTime date;  // the last date, and its day number as stored
    double days = 0;
  };

  // The cell is read through its sqlite3_value: one call into the statement per cell, not one per
  // property. The connection is opened without a mutex (one thread uses it at a time), so the
  // value needs none.
  static void appendValue(QVector<QVariant>& row, sqlite3_stmt* s, int i, ValueKind kind,
                          Recent& recent) {
    sqlite3_value* v = sqlite3_column_value(s, i);
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL) {
      row.emplaceBack();
      return;
    }
    const bool number = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    if (kind == ValueKind::Date && number) {
      const double days = sqlite3_value_double(v);
      if (!recent.hasDate || recent.days != days) {
        recent.date = fromDayNumber(days);
        recent.days = days;
        recent.hasDate = true;
      }
      row.emplaceBack(recent.date);
      return;
    }
    if (number) {
      row.emplaceBack(sqlite3_value_double(v));
      return;
    }
    if (type == SQLITE_BLOB) {
      const char* bytes = static_cast<const char*>(sqlite3_value_blob(v));
      row.emplaceBack(QByteArray(bytes, sqlite3_value_bytes(v)));
      return;
    }
    const char* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const size_t size = size_t(sqlite3_value_bytes(v));
    if (const QString* seen = recent.texts.find(utf8, size))
      row.emplaceBack(*seen);
    else
      row.emplaceBack(recent.texts.keep(utf8, size, QString::fromUtf8(utf8, qsizetype(size))));
  }

  // Runs every step to its end.
  void runSteps() {
    changes_ = sqlite::runSteps(*translation_, *connection_, [this](int i) -> qint64 {
      native::Statement& s = statementFor(i);
      bindAll(s);
      while (s.step()) {
      }
      const qint64 changed = s.readOnly() ? 0 : sqlite3_changes(connection_->handle());
      s.reset();
      return changed;
    });
    if (translation_->kind == Translation::Kind::Ddl) connection_->file().objectsChanged();
  }

  SqliteConnection* connection_;
  QString sql_;             // as the engine gave it
  quint64 catalogVersion_;  // of the catalog it was translated against
  std::shared_ptr<const Translation> translation_;
  std::vector<native::Statement> stmts_;
  std::vector<Recent> recent_;  // per column
  QVector<QVariant> binds_;
  QVector<ColumnInfo> columns_;
  QVector<ValueKind> kinds_;
  std::optional<QVector<QVariant>> firstRow_;
  ParkedRows parked_;  // rows read ahead by park()
  std::exception_ptr parkError_;
  bool stepping_ = false;
  qint64 changes_ = 0;
};

SqliteConnection::SqliteConnection(const ConnectParams& params, ServerExtension* server) {
  const QString path = params.value(QStringLiteral("SERVER NAME"));
  if (path.isEmpty())
    throw DatabaseError(QStringLiteral("ORA-12162: TNS:net service name is incorrectly specified"),
                        12162, ErrorCategory::Connection);
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (params.value(QStringLiteral("OPEN MODE"))
          .compare(QLatin1String("CREATE"), Qt::CaseInsensitive) == 0) {
    flags |= SQLITE_OPEN_CREATE;
    createPrivately(path);
  }
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    throw DatabaseError(
        QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified (%1)")
            .arg(path),
        12154, ErrorCategory::Connection);
  }
  state_.db = db;
  try {
    int off = 0;
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, &off);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, &off);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, settings::busyTimeoutMs());
    execNative(QStringLiteral("PRAGMA foreign_keys = ON"));
    execNative(QStringLiteral("PRAGMA case_sensitive_like = ON"));
    // A delivery reported done must survive a power cut. In WAL mode NORMAL syncs the log only at
    // checkpoints, so the last commits may be lost; FULL syncs it at every commit (one fsync per
    // transaction: a few milliseconds, once per confirmation).
    execNative(QStringLiteral("PRAGMA synchronous = FULL"));
    registerDialectFunctions(db, &state_);
    file_ = serverFileFor(path, server);
    // A server checks the file and the login before anything is written into the file.
    if (server)
      server->connectionOpened(state_, params);
    else
      ensureDialectObjects(db);
    if (flags & SQLITE_OPEN_CREATE) execNative(QStringLiteral("PRAGMA journal_mode = WAL"));
  } catch (...) {
    sqlite3_close_v2(db);
    state_.db = nullptr;
    throw;
  }
}

SqliteConnection::~SqliteConnection() {
  for (SqliteStatement* s : std::vector<SqliteStatement*>(statements_)) s->connectionClosed();
  statements_.clear();
  kept_.clear();
  state_.server.reset();
  sqlite3_close_v2(state_.db);
}

std::optional<SqliteConnection::KeptStatement> SqliteConnection::takeKept(const QString& sql) {
  for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
    if (it->sql != sql) continue;
    KeptStatement kept = std::move(*it);
    kept_.erase(std::next(it).base());
    // Objects created or dropped since: translated and prepared anew.
    if (kept.catalogVersion != file_->catalog().version()) return std::nullopt;
    return kept;
  }
  return std::nullopt;
}

void SqliteConnection::keep(KeptStatement statement) {
  for (native::Statement& s : statement.statements)
    if (s) s.reset();
  kept_.push_back(std::move(statement));
  if (kept_.size() > kKeptMax) kept_.pop_front();
}

void SqliteConnection::statementCreated(SqliteStatement* statement) {
  statements_.push_back(statement);
}

void SqliteConnection::statementDestroyed(SqliteStatement* statement) {
  statements_.erase(std::remove(statements_.begin(), statements_.end(), statement),
                    statements_.end());
}

void SqliteConnection::parkCursors(const SqliteStatement* starting) {
  for (SqliteStatement* s : statements_)
    if (s != starting) s->park();
}

std::shared_ptr<const Translation> SqliteConnection::translation(const QString& sql) {
  CatalogView catalog(file_->catalog(), readerOn(state_));
  return file_->cache().get(sql, catalog);
}

QStringList SqliteConnection::cachedTexts() const {
  return file_->cache().texts();
}

std::unique_ptr<DriverStatement> SqliteConnection::prepare(const QString& sql) {
  if (std::optional<KeptStatement> kept = takeKept(sql))
    return std::make_unique<SqliteStatement>(this, std::move(*kept));
  const quint64 version = file_->catalog().version();  // before translating: never too new
  return std::make_unique<SqliteStatement>(this, sql, translation(sql), version);
}

void SqliteConnection::execNative(const QString& sql) {
  native::exec(state_.db, sql);
}

bool SqliteConnection::inTransaction() const {
  return sqlite3_get_autocommit(state_.db) == 0;
}

void SqliteConnection::startTransaction() {
  execNative(QStringLiteral("BEGIN"));
}

void SqliteConnection::commit() {
  savepoints_.clear();
  execNative(QStringLiteral("COMMIT"));
}

void SqliteConnection::rollback() {
  savepoints_.clear();
  execNative(QStringLiteral("ROLLBACK"));
}

// A savepoint outside a transaction opens a write transaction at once: two sessions writing the
// same rows then wait for each other (up to the busy timeout) instead of the second failing on
// a snapshot the first has overtaken. That transaction is the savepoint: no SQLite savepoint is
// opened for it, since every statement run inside one journals the pages it touches once more
// (a delivery's item writes made that journal spill into a temporary file). Its release
// commits; rolling back to it rolls the transaction back, and its release then commits nothing.
void SqliteConnection::savepoint(const QString& name) {
  if (!inTransaction()) {
    parkCursors(nullptr);
    execNative(QStringLiteral("BEGIN IMMEDIATE"));
    savepoints_.assign(1, {name, true});
    return;
  }
  execNative(QStringLiteral("SAVEPOINT \"%1\"").arg(name));
  savepoints_.push_back({name, false});
}

int SqliteConnection::openSavepoint(const QString& name) const {
  for (int i = int(savepoints_.size()) - 1; i >= 0; --i)
    if (savepoints_[size_t(i)].name == name) return i;
  return -1;
}

void SqliteConnection::releaseSavepoint(const QString& name) {
  const int i = openSavepoint(name);
  if (i < 0 || !savepoints_[size_t(i)].transaction) {
    execNative(QStringLiteral("RELEASE \"%1\"").arg(name));  // raises when there is none
    if (i >= 0) savepoints_.resize(size_t(i));
    return;
  }
  savepoints_.clear();
  if (!inTransaction()) return;  // rolled back already
  try {
    execNative(QStringLiteral("COMMIT"));
  } catch (...) {
    try {
      execNative(QStringLiteral("ROLLBACK"));
    } catch (...) {
    }
    throw;
  }
}

void SqliteConnection::rollbackToSavepoint(const QString& name) {
  const int i = openSavepoint(name);
  if (i < 0 || !savepoints_[size_t(i)].transaction) {
    execNative(QStringLiteral("ROLLBACK TO \"%1\"").arg(name));  // raises when there is none
    if (i >= 0) savepoints_.resize(size_t(i) + 1);
    return;
  }
  savepoints_.resize(1);
  if (inTransaction()) execNative(QStringLiteral("ROLLBACK"));
}

namespace {

class SqliteDriver : public Driver {
 public:
  explicit SqliteDriver(ServerExtension* server) : server_(server) {}
  std::unique_ptr<DriverConnection> connect(const ConnectParams& params) override {
    return std::make_unique<SqliteConnection>(params, server_);
  }

 private:
  ServerExtension* server_;
};

}  // namespace

void registerDriver(const QString& name, ServerExtension* server) {
  Session::registerDriver(name, [server] { return std::make_unique<SqliteDriver>(server); });
}

}  // namespace db::sqlite
