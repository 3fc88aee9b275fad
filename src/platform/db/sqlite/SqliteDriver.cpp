// The SQLite driver: connections, statements, cursors, the catalog the translator consults and
// the mapping of SQLite failures to the server's messages.
#include "SqliteDriver.h"

#include "../Error.h"
#include "../Session.h"

#include <sqlite3.h>
#include <QFileInfo>
#include <QSet>
#include <atomic>
#include <mutex>
#include <optional>

namespace db::sqlite {

namespace {

std::atomic<quint64> nextCatalogVersion{1};

QString text(const unsigned char* s) {
  return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString();
}

ValueKind kindOfDeclaredType(const QString& declared) {
  const QString t = declared.toUpper();
  if (t.isEmpty()) return ValueKind::Unknown;
  if (t.startsWith(QLatin1String("DATE")) || t.startsWith(QLatin1String("TIMESTAMP")))
    return ValueKind::Date;
  if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) ||
      t.contains(QLatin1String("TEXT")))
    return ValueKind::Text;
  if (t.contains(QLatin1String("BLOB"))) return ValueKind::Blob;
  return ValueKind::Number;
}

FieldType fieldTypeOf(ValueKind kind, const QString& declared) {
  switch (kind) {
    case ValueKind::Date:
      return FieldType::DateTime;
    case ValueKind::Number:
      return FieldType::Float;
    case ValueKind::Text:
      return declared.toUpper().contains(QLatin1String("CLOB")) ? FieldType::Memo
                                                                : FieldType::String;
    case ValueKind::Blob:
      return FieldType::Blob;
    case ValueKind::Unknown:
      break;
  }
  return FieldType::Unknown;
}

}  // namespace

// What connections to one server file share: the catalog facts and the translation cache.
class ServerFile {
 public:
  ServerFile(ServerExtension* server) : server_(server) {
    if (server_)
      for (const RoutineInfo& r : server_->routines()) routines_.insert(r.name.toUpper(), r);
  }

  quint64 version() const { return version_.load(); }
  void objectsChanged() {
    version_ = nextCatalogVersion++;
    std::lock_guard lock(mutex_);
    columns_.clear();
    schemas_.clear();
  }

  const RoutineInfo* routine(const QString& name) const {
    auto it = routines_.constFind(name);
    return it == routines_.constEnd() ? nullptr : &it.value();
  }

  bool isSchema(sqlite3* db, const QString& name) {
    std::lock_guard lock(mutex_);
    if (schemas_.isEmpty()) {
      schemas_.insert(QStringLiteral("SYS"));
      for (auto it = routines_.cbegin(); it != routines_.cend(); ++it)
        if (it.key().contains(QLatin1Char('.')))
          schemas_.insert(it.key().section(QLatin1Char('.'), 0, 0));
      sqlite3_stmt* s = nullptr;
      if (sqlite3_prepare_v2(
              db,
              "SELECT name FROM sqlite_master WHERE type IN ('table','view') AND instr(name,'.')>0",
              -1, &s, nullptr) == SQLITE_OK) {
        while (sqlite3_step(s) == SQLITE_ROW)
          schemas_.insert(
              text(sqlite3_column_text(s, 0)).section(QLatin1Char('.'), 0, 0).toUpper());
      }
      sqlite3_finalize(s);
    }
    return schemas_.contains(name);
  }

  std::optional<QVector<ColumnDef>> columns(sqlite3* db, const QString& name) {
    std::lock_guard lock(mutex_);
    if (auto it = columns_.constFind(name); it != columns_.constEnd()) return it.value();
    std::optional<QVector<ColumnDef>> result;
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = QStringLiteral("PRAGMA table_info(%1)").arg(storageName(name)).toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) == SQLITE_OK) {
      QVector<ColumnDef> defs;
      while (sqlite3_step(s) == SQLITE_ROW) {
        ColumnDef d;
        d.name = text(sqlite3_column_text(s, 1)).toUpper();
        d.kind = kindOfDeclaredType(text(sqlite3_column_text(s, 2)));
        defs.append(d);
      }
      if (!defs.isEmpty()) result = defs;
    }
    sqlite3_finalize(s);
    columns_.insert(name, result);
    return result;
  }

  TranslationCache& cache() { return cache_; }

 private:
  ServerExtension* server_;
  QHash<QString, RoutineInfo> routines_;
  std::atomic<quint64> version_{nextCatalogVersion++};
  std::mutex mutex_;
  QHash<QString, std::optional<QVector<ColumnDef>>> columns_;
  QSet<QString> schemas_;
  TranslationCache cache_;
};

namespace {

// The catalog as seen from one connection.
class ConnectionCatalog : public Catalog {
 public:
  ConnectionCatalog(ServerFile& file, sqlite3* db) : file_(file), db_(db) {}
  bool isSchema(const QString& upperName) const override { return file_.isSchema(db_, upperName); }
  const RoutineInfo* routine(const QString& name) const override { return file_.routine(name); }
  std::optional<QVector<ColumnDef>> columns(const QString& name) const override {
    return file_.columns(db_, name);
  }
  quint64 version() const override { return file_.version(); }

 private:
  ServerFile& file_;
  sqlite3* db_;
};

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

struct OracleMessage {
  int code;
  QString text;
};

OracleMessage oracleMessageFor(sqlite3* db, int rc) {
  const QString raw = QString::fromUtf8(sqlite3_errmsg(db));
  const int extended = sqlite3_extended_errcode(db);
  if (raw.startsWith(QLatin1String("ORA-"))) return {raw.mid(4, 5).toInt(), raw};
  auto detail = [&](const QString& prefix) {
    const int at = int(raw.indexOf(prefix));
    return at < 0 ? QString() : raw.mid(at + prefix.size()).trimmed();
  };
  switch (extended) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
      return {1, QStringLiteral("ORA-00001: unique constraint (%1) violated")
                     .arg(detail(QStringLiteral("failed:")))};
    case SQLITE_CONSTRAINT_NOTNULL:
      return {1400, QStringLiteral("ORA-01400: cannot insert NULL into (%1)")
                        .arg(detail(QStringLiteral("failed:")))};
    case SQLITE_CONSTRAINT_FOREIGNKEY:
      return {2291,
              QStringLiteral("ORA-02291: integrity constraint violated - parent key not found")};
    case SQLITE_CONSTRAINT_CHECK:
      return {2290, QStringLiteral("ORA-02290: check constraint (%1) violated")
                        .arg(detail(QStringLiteral("failed:")))};
    default:
      break;
  }
  if (raw.startsWith(QLatin1String("no such table:")) ||
      raw.startsWith(QLatin1String("no such view:")))
    return {942, QStringLiteral("ORA-00942: table or view does not exist (%1)")
                     .arg(detail(QStringLiteral(":")))};
  if (raw.startsWith(QLatin1String("no such column:")))
    return {904, QStringLiteral("ORA-00904: \"%1\": invalid identifier")
                     .arg(detail(QStringLiteral("column:")))};
  if (raw.startsWith(QLatin1String("no such function:")))
    return {904, QStringLiteral("ORA-00904: \"%1\": invalid identifier")
                     .arg(detail(QStringLiteral("function:")))};
  if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
    return {54,
            QStringLiteral(
                "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired")};
  if ((rc & 0xff) == SQLITE_READONLY)
    return {16000, QStringLiteral("ORA-16000: database open for read-only access")};
  return {0, raw};
}

}  // namespace

void raiseSqliteError(sqlite3* db, int rc) {
  const OracleMessage m = oracleMessageFor(db, rc);
  ErrorCategory category = ErrorCategory::Other;
  switch (m.code) {
    case 1:
    case 1400:
    case 2290:
    case 2291:
    case 2292:
      category = ErrorCategory::Constraint;
      break;
    case 904:
    case 942:
      category = ErrorCategory::NotFound;
      break;
    case 54:
      category = ErrorCategory::Connection;
      break;
    default:
      category = m.code >= 20000 && m.code < 21000 ? ErrorCategory::Server : ErrorCategory::Other;
  }
  throw DatabaseError(m.text, m.code, category);
}

// One prepared statement: its translation, one SQLite statement per step, the bound values
// and, for a query, the open cursor.
class SqliteStatement : public DriverStatement {
 public:
  SqliteStatement(SqliteConnection* connection, std::shared_ptr<const Translation> translation)
      : connection_(connection), translation_(std::move(translation)) {
    stmts_.assign(size_t(translation_->steps.size()), nullptr);
    binds_.resize(translation_->parameters.size());
    try {
      if (isQuery()) describeColumns();
    } catch (...) {
      for (sqlite3_stmt* s : stmts_) sqlite3_finalize(s);
      throw;
    }
    connection_->statementCreated(this);  // only once nothing can fail any more
  }

  ~SqliteStatement() override {
    if (connection_) {
      finish();
      connection_->statementDestroyed(this);
    }
    for (sqlite3_stmt* s : stmts_) sqlite3_finalize(s);
  }

  // The connection is going away: release everything that points into it.
  void connectionClosed() {
    firstRow_.reset();
    stepping_ = false;
    for (sqlite3_stmt*& s : stmts_) {
      sqlite3_finalize(s);
      s = nullptr;
    }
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
    finish();
    changes_ = 0;
    if (isQuery()) {
      sqlite3_stmt* s = statementFor(0);
      bindAll(s);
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
    return stepping_ && stepRow(row);
  }

  void finish() override {
    firstRow_.reset();
    if (stepping_ && connection_) {
      stepping_ = false;
      sqlite3_reset(stmts_[0]);
    }
  }

 private:
  void requireConnection() const {
    if (!connection_)
      throw DatabaseError(QStringLiteral("ORA-03114: not connected to ORACLE"), 3114,
                          ErrorCategory::Connection);
  }

  sqlite3_stmt* statementFor(int step) {
    if (!stmts_[size_t(step)]) {
      const QByteArray sql = translation_->steps[step].sql.toUtf8();
      sqlite3_stmt* s = nullptr;
      const int rc = sqlite3_prepare_v3(connection_->handle(), sql.constData(), int(sql.size()),
                                        SQLITE_PREPARE_PERSISTENT, &s, nullptr);
      if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        raiseSqliteError(connection_->handle(), rc);
      }
      stmts_[size_t(step)] = s;
    }
    return stmts_[size_t(step)];
  }

  void bindAll(sqlite3_stmt* s) {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    const int count = sqlite3_bind_parameter_count(s);
    for (int i = 0; i < binds_.size() && i < count; ++i) bindValue(s, i + 1, binds_[i]);
  }

  static void bindValue(sqlite3_stmt* s, int index, const QVariant& v) {
    if (db::isNull(v)) {
      sqlite3_bind_null(s, index);
      return;
    }
    switch (v.typeId()) {
      case QMetaType::Double:
      case QMetaType::Float:
        sqlite3_bind_double(s, index, v.toDouble());
        break;
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
        sqlite3_bind_int64(s, index, v.toLongLong());
        break;
      case QMetaType::Bool:
        sqlite3_bind_int(s, index, v.toBool() ? 1 : 0);
        break;
      case QMetaType::QDateTime:
        sqlite3_bind_double(s, index, toDayNumber(v.toDateTime()));
        break;
      case QMetaType::QDate:
        sqlite3_bind_double(s, index, toDayNumber(v.toDate()));
        break;
      case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(s, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
      }
      default: {
        const QByteArray t = v.toString().toUtf8();
        if (t.isEmpty())
          sqlite3_bind_null(s, index);  // the empty text is NULL on this server
        else
          sqlite3_bind_text(s, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
      }
    }
  }

  void describeColumns() {
    sqlite3_stmt* s = statementFor(0);
    const int n = sqlite3_column_count(s);
    const bool named = translation_->columns.size() == n;
    columns_.clear();
    kinds_.clear();
    for (int i = 0; i < n; ++i) {
      const QString declared = QString::fromUtf8(sqlite3_column_decltype(s, i));
      ValueKind kind = named ? translation_->columns[i].kind : ValueKind::Unknown;
      if (kind == ValueKind::Unknown) kind = kindOfDeclaredType(declared);
      ColumnInfo c;
      c.name = named ? translation_->columns[i].name : QString::fromUtf8(sqlite3_column_name(s, i));
      c.type = fieldTypeOf(kind, declared);
      columns_.append(c);
      kinds_.append(kind);
    }
  }

  bool stepRow(QVector<QVariant>& row) {
    sqlite3_stmt* s = stmts_[0];
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      const int n = sqlite3_column_count(s);
      row.resize(n);
      for (int i = 0; i < n; ++i) row[i] = columnValue(s, i, kinds_.value(i));
      return true;
    }
    stepping_ = false;
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) raiseSqliteError(connection_->handle(), rc);
    return false;
  }

  static QVariant columnValue(sqlite3_stmt* s, int i, ValueKind kind) {
    const int type = sqlite3_column_type(s, i);
    if (type == SQLITE_NULL) return {};
    switch (kind) {
      case ValueKind::Date:
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
          return fromDayNumber(sqlite3_column_double(s, i));
        break;
      case ValueKind::Number:
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return sqlite3_column_double(s, i);
        break;
      default:
        break;
    }
    switch (type) {
      case SQLITE_INTEGER:
      case SQLITE_FLOAT:
        return sqlite3_column_double(s, i);
      case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)),
                          sqlite3_column_bytes(s, i));
      default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                 sqlite3_column_bytes(s, i));
    }
  }

  // Runs every step to its end. A block is atomic: it runs inside a savepoint unless it commits.
  void runSteps() {
    const bool block = translation_->kind == Translation::Kind::Block;
    static const QString kBlock = QStringLiteral("ora_block");
    if (block) connection_->savepoint(kBlock);
    try {
      for (int i = 0; i < translation_->steps.size(); ++i) {
        const Step& step = translation_->steps[i];
        if (step.kind == Step::Kind::Commit || step.kind == Step::Kind::Rollback) {
          if (block) {
            if (step.kind == Step::Kind::Rollback) connection_->rollbackToSavepoint(kBlock);
            connection_->releaseSavepoint(kBlock);
          }
          if (connection_->inTransaction())
            step.kind == Step::Kind::Commit ? connection_->commit() : connection_->rollback();
          if (block) connection_->savepoint(kBlock);
          continue;
        }
        sqlite3_stmt* s = statementFor(i);
        bindAll(s);
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
          sqlite3_reset(s);
          raiseSqliteError(connection_->handle(), rc);
        }
        if (!sqlite3_stmt_readonly(s)) changes_ += sqlite3_changes(connection_->handle());
        sqlite3_reset(s);
      }
    } catch (...) {
      if (block) {
        try {
          connection_->rollbackToSavepoint(kBlock);
          connection_->releaseSavepoint(kBlock);
        } catch (...) {
        }
      }
      throw;
    }
    if (block) connection_->releaseSavepoint(kBlock);
    if (translation_->kind == Translation::Kind::Ddl) connection_->file().objectsChanged();
  }

  SqliteConnection* connection_;
  std::shared_ptr<const Translation> translation_;
  std::vector<sqlite3_stmt*> stmts_;
  QVector<QVariant> binds_;
  QVector<ColumnInfo> columns_;
  QVector<ValueKind> kinds_;
  std::optional<QVector<QVariant>> firstRow_;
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
          .compare(QLatin1String("CREATE"), Qt::CaseInsensitive) == 0)
    flags |= SQLITE_OPEN_CREATE;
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
    sqlite3_busy_timeout(db, 5000);
    execNative(QStringLiteral("PRAGMA foreign_keys = ON"));
    execNative(QStringLiteral("PRAGMA case_sensitive_like = ON"));
    if (flags & SQLITE_OPEN_CREATE) execNative(QStringLiteral("PRAGMA journal_mode = WAL"));
    execNative(QStringLiteral("PRAGMA synchronous = NORMAL"));
    registerDialectFunctions(db, &state_);
    ensureDialectObjects(db);
    file_ = serverFileFor(path, server);
    if (server) server->connectionOpened(state_, params);
  } catch (...) {
    sqlite3_close_v2(db);
    state_.db = nullptr;
    throw;
  }
}

SqliteConnection::~SqliteConnection() {
  for (SqliteStatement* s : std::vector<SqliteStatement*>(statements_)) s->connectionClosed();
  statements_.clear();
  state_.server.reset();
  sqlite3_close_v2(state_.db);
}

void SqliteConnection::statementCreated(SqliteStatement* statement) {
  statements_.push_back(statement);
}

void SqliteConnection::statementDestroyed(SqliteStatement* statement) {
  statements_.erase(std::remove(statements_.begin(), statements_.end(), statement),
                    statements_.end());
}

std::shared_ptr<const Translation> SqliteConnection::translation(const QString& sql) {
  ConnectionCatalog catalog(*file_, state_.db);
  return file_->cache().get(sql, catalog);
}

std::unique_ptr<DriverStatement> SqliteConnection::prepare(const QString& sql) {
  return std::make_unique<SqliteStatement>(this, translation(sql));
}

void SqliteConnection::execNative(const QString& sql) {
  char* error = nullptr;
  const int rc = sqlite3_exec(state_.db, sql.toUtf8().constData(), nullptr, nullptr, &error);
  sqlite3_free(error);
  if (rc != SQLITE_OK) raiseSqliteError(state_.db, rc);
}

bool SqliteConnection::inTransaction() const {
  return sqlite3_get_autocommit(state_.db) == 0;
}

void SqliteConnection::startTransaction() {
  execNative(QStringLiteral("BEGIN"));
}

void SqliteConnection::commit() {
  execNative(QStringLiteral("COMMIT"));
}

void SqliteConnection::rollback() {
  execNative(QStringLiteral("ROLLBACK"));
}

void SqliteConnection::savepoint(const QString& name) {
  execNative(QStringLiteral("SAVEPOINT \"%1\"").arg(name));
}

void SqliteConnection::releaseSavepoint(const QString& name) {
  execNative(QStringLiteral("RELEASE \"%1\"").arg(name));
}

void SqliteConnection::rollbackToSavepoint(const QString& name) {
  execNative(QStringLiteral("ROLLBACK TO \"%1\"").arg(name));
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
