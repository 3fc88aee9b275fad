// ODBC connections: connecting or adopting, the dialect, the server's own login on a server
// file, transactions and savepoints.
#include "OdbcConnection.h"

#include "OdbcDriver.h"
#include "OdbcStatement.h"

#include <QRegularExpression>

namespace db::odbc {

namespace {

// Builds the connection string, opens or adopts a connection, and settles its dialect, which then
// decides how statements are prepared and savepoints released. Both constructors end in setUp;
// only the connecting one owns its handle and disconnects it. Transactions rest on the autocommit
// attribute: ownTransaction_ says that it was switched off here, savepointOpened_ that a savepoint
// did so, and endTransaction clears both and switches it back on. Statements on the list are told
// of the closing before the connection goes.
const QString kServerName = QStringLiteral("SERVER NAME");

// A value of a connection string attribute, braced when it could be read otherwise.
QString attributeValue(const QString& value) {
  // A plain value has no separator or brace and no space at either end. Others, the empty one
  // included, are braced with each closing brace doubled: a;b}c becomes {a;b}}c}.
  static const QRegularExpression plain(QStringLiteral("^[^;{}=\\s][^;{}=]*$"));
  if (plain.match(value).hasMatch() && !value.endsWith(QLatin1Char(' '))) return value;
  return QLatin1Char('{') + QString(value).replace(QLatin1Char('}'), QStringLiteral("}}")) +
         QLatin1Char('}');
}

// Attributes of a connection string, in order, as (key, value) pairs.
QList<QPair<QString, QString>> attributesOf(const QString& text) {
  QList<QPair<QString, QString>> attributes;
  const int n = int(text.size());
  int i = 0;
  while (i < n) {
    // A rest without '=' ends the parse: "DSN=a;junk" gives the DSN pair alone.
    const int equals = int(text.indexOf(QLatin1Char('='), i));
    if (equals < 0) break;
    const QString key = text.mid(i, equals - i).trimmed();
    QString value;
    i = equals + 1;
    if (i < n && text[i] == u'{') {
      // Inside braces a ';' is part of the value and a doubled closing brace stands for one:
      // {a}}b;c} reads as a}b;c. Text between the closing brace and the next ';' is skipped.
      for (++i; i < n; ++i) {
        if (text[i] == u'}') {
          if (i + 1 < n && text[i + 1] == u'}') {
            value += u'}';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        value += text[i];
      }
      while (i < n && text[i] != u';') ++i;
    } else {
      const int end = int(text.indexOf(QLatin1Char(';'), i));
      // An unbraced value runs to the next ';' or the end of the text and loses its outer spaces,
      // which a braced value keeps.
      value = text.mid(i, (end < 0 ? n : end) - i).trimmed();
      i = end < 0 ? n : end;
    }
    ++i;  // the ';'
    if (!key.isEmpty()) attributes.append({key, value});
  }
  return attributes;
}

bool isPasswordKey(const QString& key) {
  return key.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0 ||
         key.compare(QLatin1String("PASSWORD"), Qt::CaseInsensitive) == 0;
}

// The name of the data source for messages: the DSN, else the driver.
QString dataSourceOf(const QString& server) {
  if (!server.contains(QLatin1Char('='))) return server.trimmed();
  QString driver;
  // A DSN wins wherever it stands, so a DRIVER found earlier is only remembered until the loop
  // ends.
  for (const auto& [key, value] : attributesOf(server)) {
    if (key.compare(QLatin1String("DSN"), Qt::CaseInsensitive) == 0) return value;
    if (key.compare(QLatin1String("DRIVER"), Qt::CaseInsensitive) == 0) driver = value;
  }
  return driver;
}

// Savepoint names are joined into the SQL text, not bound, so they must fit this pattern: a
// letter, then up to 29 letters, digits, '_', '$' or '#'.
const QRegularExpression& savepointName() {
  static const QRegularExpression name(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]{0,29}$"));
  return name;
}

}  // namespace

// With a login, the UID and password attributes of SERVER NAME give way to USER NAME and PASSWORD:
// "DSN=x;UID=a;PWD=b" with user c and password d becomes "DSN=x;UID=c;PWD=d". Without one, they
// stay as they were given.
QString connectionString(const ConnectParams& params, bool withLogin) {
  const QString server = params.value(kServerName).trimmed();
  const bool login = withLogin && params.contains(QStringLiteral("USER NAME"));
  QStringList parts;
  if (server.contains(QLatin1Char('='))) {
    for (const auto& [key, value] : attributesOf(server)) {
      const bool replaced =
          isPasswordKey(key) || key.compare(QLatin1String("UID"), Qt::CaseInsensitive) == 0;
      if (!(login && replaced)) parts << key + QLatin1Char('=') + attributeValue(value);
    }
  } else {
    parts << QStringLiteral("DSN=") + attributeValue(server);
  }
  if (login) {
    parts << QStringLiteral("UID=") + attributeValue(params.value(QStringLiteral("USER NAME")));
    parts << QStringLiteral("PWD=") + attributeValue(params.value(QStringLiteral("PASSWORD")));
  }
  return parts.join(QLatin1Char(';'));
}

// The text is parsed and put together again, so spaces around keys and braces that are not needed
// disappear as well. A text without '=' is a bare DSN name and comes back unchanged.
QString withoutPassword(const QString& text) {
  if (!text.contains(QLatin1Char('='))) return text;
  QStringList parts;
  for (const auto& [key, value] : attributesOf(text))
    if (!isPasswordKey(key)) parts << key + QLatin1Char('=') + attributeValue(value);
  return parts.join(QLatin1Char(';'));
}

// A password key counts even when its value is empty.
bool carriesPassword(const QString& text) {
  if (!text.contains(QLatin1Char('='))) return false;
  for (const auto& attribute : attributesOf(text))
    if (isPasswordKey(attribute.first)) return true;
  return false;
}

OdbcConnection::OdbcConnection(const ConnectParams& params,
                               const QVector<sqlite::RoutineInfo>& routines) {
  const QString server = params.value(kServerName).trimmed();
  if (server.isEmpty())
    throw DatabaseError(QStringLiteral("ORA-12162: TNS:net service name is incorrectly specified"),
                        12162, ErrorCategory::Connection);
  SQLHDBC dbc = SQL_NULL_HDBC;
  // With no connection handle made, the diagnostics of a failed allocation are on the environment.
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, environment(), &dbc)))
    raise(SQL_ERROR, SQL_HANDLE_ENV, environment(), Dialect::Oracle, dataSourceOf(server));
  // Ownership is taken before connecting: if the constructor throws later, the member's destructor
  // still frees the handle.
  owned_ = Handle(SQL_HANDLE_DBC, dbc);
  dbc_ = dbc;
  // On a server file the server checks the login itself (setUp); the ODBC driver never sees it.
  const bool serverFile = params.value(QStringLiteral("DIALECT"))
                              .trimmed()
                              .compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0;
  const QString text = connectionString(params, !serverFile);
  const SQLRETURN rc = SQLDriverConnectW(dbc, nullptr, wide(text), SQLSMALLINT(text.size()),
                                         nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
  // dialect_ is not settled until setUp, so the dialect for this error comes from the parameter
  // alone.
  if (!SQL_SUCCEEDED(rc))
    raise(rc, SQL_HANDLE_DBC, dbc, serverFile ? Dialect::Sqlite : Dialect::Oracle,
          dataSourceOf(server));
  // The class destructor does not run when its constructor throws, so the open link is closed
  // here; owned_ then frees the handle, which ODBC allows only after disconnecting.
  try {
    setUp(params, routines, true);
  } catch (...) {
    SQLDisconnect(dbc_);
    throw;
  }
}

// owned_ stays empty here, which is what keeps the destructor from disconnecting or freeing the
// host's handle.
OdbcConnection::OdbcConnection(SQLHDBC adopted, const ConnectParams& params,
                               const QVector<sqlite::RoutineInfo>& routines)
    : dbc_(adopted) {
  setUp(params, routines, false);
}

OdbcConnection::~OdbcConnection() {
  // The loop walks a copy, so a statement that takes itself off statements_ while being told does
  // not disturb it.
  for (OdbcStatement* s : std::vector<OdbcStatement*>(statements_)) s->connectionClosed();
  statements_.clear();
  // The rollback needs the link still open, and its error is swallowed because a destructor must
  // not throw. On an adopted connection it also gives the host its autocommit back.
  try {
    if (ownTransaction_) endTransaction(SQL_ROLLBACK);  // what was not committed is not kept
  } catch (...) {
  }
  // This comes before the members are destroyed, since owned_ frees the handle then and it must
  // already be disconnected.
  if (owned_) SQLDisconnect(dbc_);
}

// The dialect comes first because errors, the catalog and the login depend on it. With no DIALECT
// given, the DBMS name reported by the driver decides, and anything without "SQLite" in it counts
// as Oracle.
void OdbcConnection::setUp(const ConnectParams& params,
                           const QVector<sqlite::RoutineInfo>& routines, bool logInNow) {
  const QString dialect = params.value(QStringLiteral("DIALECT")).trimmed().toLower();
  if (dialect == QLatin1String("sqlite"))
    dialect_ = Dialect::Sqlite;
  else if (dialect == QLatin1String("oracle"))
    dialect_ = Dialect::Oracle;
  else if (dialect.isEmpty())
    dialect_ = infoText(dbc_, SQL_DBMS_NAME).contains(QLatin1String("SQLite"), Qt::CaseInsensitive)
                   ? Dialect::Sqlite
                   : Dialect::Oracle;
  else
    throw DatabaseError(
        QStringLiteral("Unknown dialect \"%1\": the dialect is oracle or sqlite").arg(dialect), 0,
        ErrorCategory::State);
  bool ok = false;
  const int rows = params.value(QStringLiteral("ROWSET SIZE")).trimmed().toInt(&ok);
  // Text that is no number, zero and negative values keep the default of 20; 50000 is cut to
  // 10000.
  if (ok && rows > 0) rowsetSize_ = qMin(rows, 10000);
  if (dialect_ != Dialect::Sqlite) return;
  SQLUINTEGER getData = 0;
  bindsUnbounded_ =
      SQL_SUCCEEDED(SQLGetInfoW(dbc_, SQL_GETDATA_EXTENSIONS, &getData, sizeof getData, nullptr)) &&
      (getData & SQL_GD_BOUND) != 0;
  // prepare dereferences the catalog in the sqlite dialect, so it must be made before any
  // statement is prepared.
  catalog_ = std::make_unique<sqlite::FileCatalog>(routines);
  const QString user = params.value(QStringLiteral("USER NAME")).trimmed();
  // An adopted connection passes an empty user, which logIn sends as NULL: the call then tests for
  // the extension without logging anyone in.
  logIn(logInNow ? user : QString(), params.value(QStringLiteral("PASSWORD")));
}

// The server extension checks the login; with no user it only proves that it is loaded.
void OdbcConnection::logIn(const QString& user, const QString& password) {
  Handle st = newStatement();
  // SQLBindParameter stores addresses, not values, so both arrays must live until the statement
  // has run.
  QString values[2] = {user, password};
  SQLLEN indicators[2];
  for (int i = 0; i < 2; ++i) {
    // ODBC wants this length in bytes: a user of 3 characters gives 6. An empty text is sent as
    // NULL instead, and its column size is raised to 1 because zero is not a valid size.
    const SQLLEN bytes = SQLLEN(values[i].size() * qsizetype(sizeof(SQLWCHAR)));
    indicators[i] = values[i].isEmpty() ? SQL_NULL_DATA : bytes;
    check(SQLBindParameter(st.get(), SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, SQL_C_WCHAR,
                           SQL_WVARCHAR, SQLULEN(qMax<qsizetype>(values[i].size(), 1)), 0,
                           wide(values[i]), bytes, &indicators[i]),
          SQL_HANDLE_STMT, st.get());
  }
  const QString sql = QStringLiteral("SELECT ora_logon(?, ?)");
  SQLRETURN rc = SQLExecDirectW(st.get(), wide(sql), SQLINTEGER(sql.size()));
  if (SQL_SUCCEEDED(rc)) rc = SQLFetch(st.get());  // the login runs as the row is read
  if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) return;
  DatabaseError error = errorOf(diagnosticsOf(SQL_HANDLE_STMT, st.get()), dialect_);
  // An error that names the function itself is taken to mean that the server does not know it;
  // other errors, such as a refused login, go on unchanged.
  if (error.message().contains(QLatin1String("ora_logon")))
    throw DatabaseError(QStringLiteral("Sem conexão com o banco de dados.\n"
                                       "The data source does not load the server extension "
                                       "(LoadExt=libentrega_server.so in its DSN)."),
                        error.nativeCode(), ErrorCategory::Connection, error.sqlState());
  throw error;
}

void OdbcConnection::fail(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle) const {
  raise(rc, type, handle, dialect_);
}

// When the allocation fails there is no statement to ask, so the diagnostics are read from the
// connection.
Handle OdbcConnection::newStatement() const {
  SQLHSTMT st = SQL_NULL_HSTMT;
  const SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &st);
  if (!SQL_SUCCEEDED(rc)) fail(rc, SQL_HANDLE_DBC, dbc_);
  return Handle(SQL_HANDLE_STMT, st);
}

void OdbcConnection::execDirect(const QString& sql) const {
  Handle st = newStatement();
  const SQLRETURN rc = SQLExecDirectW(st.get(), wide(sql), SQLINTEGER(sql.size()));
  // SQL_NO_DATA is no failure: ODBC 3 returns it for an UPDATE or DELETE that touched no rows.
  if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) fail(rc, SQL_HANDLE_STMT, st.get());
}

// The returned function keeps a pointer to this connection and must not be called after it is
// gone. Each call uses a statement handle of its own, freed on return.
sqlite::CatalogReader OdbcConnection::catalogReader() const {
  return [this](const char* sql, const QString& param) {
    QVector<QStringList> rows;
    try {
      Handle st = newStatement();
      const QString text = QString::fromLatin1(sql);
      // The binding refers to this variable and to param, so both must stay in place until
      // SQLExecDirectW returns.
      SQLLEN indicator = SQLLEN(param.size() * qsizetype(sizeof(SQLWCHAR)));
      if (text.contains(QLatin1Char('?')))
        SQLBindParameter(st.get(), 1, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                         SQLULEN(qMax<qsizetype>(param.size(), 1)), 0, wide(param), indicator,
                         &indicator);
      if (!SQL_SUCCEEDED(SQLExecDirectW(st.get(), wide(text), SQLINTEGER(text.size()))))
        return rows;
      SQLSMALLINT count = 0;
      SQLNumResultCols(st.get(), &count);
      QVector<ColumnReading> texts(count);
      RowReader reader(st.get(), texts, 1,
                       [this, &st](SQLRETURN rc) { fail(rc, SQL_HANDLE_STMT, st.get()); });
      QVector<QVariant> row;
      while (reader.next(row)) {
        QStringList values;
        for (const QVariant& v : row) values << v.toString();
        rows.append(values);
      }
    } catch (const DatabaseError& e) {
      // A lost connection is said as such; anything else means an unknown object, which the
      // translator reports in its own words.
      if (e.category() == ErrorCategory::Connection) throw;
      // Rows read before the failure are dropped, so a partial list is not mistaken for the full
      // one.
      rows.clear();
    }
    return rows;
  };
}

// Oracle text goes to its plan untranslated. In the sqlite dialect the cache supplies the
// translation, with a catalog view made for this call that reads the server through catalogReader.
std::unique_ptr<DriverStatement> OdbcConnection::prepare(const QString& sql) {
  if (dialect_ == Dialect::Oracle) return std::make_unique<OdbcStatement>(this, oraclePlan(sql));
  sqlite::CatalogView catalog(*catalog_, catalogReader());
  return std::make_unique<OdbcStatement>(this, sqlitePlan(cache_.get(sql, catalog)));
}

ServerKind OdbcConnection::serverKind() const {
  return dialect_ == Dialect::Sqlite ? ServerKind::Embedded : ServerKind::Shared;
}

void OdbcConnection::statementCreated(OdbcStatement* statement) {
  statements_.push_back(statement);
}

void OdbcConnection::statementDestroyed(OdbcStatement* statement) {
  // A statement that is not on the list leaves it unchanged.
  statements_.erase(std::remove(statements_.begin(), statements_.end(), statement),
                    statements_.end());
}

// Transactions. Autocommit is the connection's normal state; a transaction of the engine turns it
// off and back on at its end. A host that keeps its connection in manual commit keeps it so: its
// transaction is already open, and the engine's savepoints nest inside it.

bool OdbcConnection::inTransaction() const {
  // The driver is asked rather than ownTransaction_, so a host's manual commit counts as an open
  // transaction too. If the attribute cannot be read, the answer is no.
  SQLULEN autocommit = SQL_AUTOCOMMIT_ON;
  if (!SQL_SUCCEEDED(SQLGetConnectAttrW(dbc_, SQL_ATTR_AUTOCOMMIT, &autocommit, 0, nullptr)))
    return false;
  return autocommit == SQL_AUTOCOMMIT_OFF;
}

void OdbcConnection::setAutocommit(bool on) {
  const SQLRETURN rc = SQLSetConnectAttrW(
      dbc_, SQL_ATTR_AUTOCOMMIT,
      reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER);
  if (!SQL_SUCCEEDED(rc)) fail(rc, SQL_HANDLE_DBC, dbc_);
}

void OdbcConnection::startTransaction() {
  if (inTransaction())
    throw DatabaseError(QStringLiteral("A transaction is already open on this connection"), 0,
                        ErrorCategory::State);
  // The flag is set only once autocommit is really off; a failure here leaves the state as it was.
  setAutocommit(false);
  ownTransaction_ = true;
}

void OdbcConnection::endTransaction(SQLSMALLINT completion) {
  // Ending the transaction ends its savepoints on the server, so the names go first, whatever the
  // call returns.
  savepoints_.clear();
  savepointOpened_ = false;
  const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc_, completion);
  // A failure leaves ownTransaction_ set, so a later rollback, or the destructor, can still end
  // the transaction and restore autocommit.
  if (!SQL_SUCCEEDED(rc)) fail(rc, SQL_HANDLE_DBC, dbc_);
  // In a host's manual commit the flag is false and autocommit stays off.
  if (ownTransaction_) {
    ownTransaction_ = false;
    setAutocommit(true);
  }
}

void OdbcConnection::commit() {
  endTransaction(SQL_COMMIT);
}

void OdbcConnection::rollback() {
  endTransaction(SQL_ROLLBACK);
}

// A savepoint outside a transaction opens one, which ends when that savepoint is released.
void OdbcConnection::savepoint(const QString& name) {
  if (!savepointName().match(name).hasMatch())
    throw DatabaseError(QStringLiteral("Invalid savepoint name \"%1\"").arg(name), 0,
                        ErrorCategory::State);
  // Only the savepoint that switches autocommit off marks the transaction as its own; inside an
  // open one it merely nests.
  const bool opens = !inTransaction();
  if (opens) {
    setAutocommit(false);
    ownTransaction_ = savepointOpened_ = true;
  }
  try {
    execDirect(QStringLiteral("SAVEPOINT ") + name);
  } catch (...) {
    // Without this undo, a refused savepoint would leave the connection in manual commit with no
    // savepoint whose release could end it.
    if (opens) {
      ownTransaction_ = savepointOpened_ = false;
      setAutocommit(true);
    }
    throw;
  }
  // The name is recorded only after the server has accepted it, so the list holds no savepoint
  // that failed.
  savepoints_.append(name);
}

void OdbcConnection::releaseSavepoint(const QString& name) {
  // Names may repeat, and the latest one counts, as on the server: with a, b, a open, releasing a
  // finds index 2 and leaves a, b. The comparison is case-sensitive.
  const int at = int(savepoints_.lastIndexOf(name));
  if (at < 0)
    throw DatabaseError(QStringLiteral("No such savepoint: %1").arg(name), 0, ErrorCategory::State);
  // An Oracle savepoint lasts until the transaction ends; it cannot be released.
  if (dialect_ == Dialect::Sqlite) execDirect(QStringLiteral("RELEASE SAVEPOINT ") + name);
  // Savepoints opened after the released one go with it: releasing b from a, b, c leaves a.
  savepoints_.resize(at);
  // A transaction begun by startTransaction, or by the host, stays open when its last savepoint
  // goes; only one opened by a savepoint is committed here.
  if (savepoints_.isEmpty() && savepointOpened_) commit();
}

void OdbcConnection::rollbackToSavepoint(const QString& name) {
  const int at = int(savepoints_.lastIndexOf(name));
  if (at < 0)
    throw DatabaseError(QStringLiteral("No such savepoint: %1").arg(name), 0, ErrorCategory::State);
  execDirect(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
  // The savepoint itself survives a rollback to it and can be used again: going back to b in a, b,
  // c leaves a, b.
  savepoints_.resize(at + 1);
}

// An Oracle server takes no bind variable in SET ROLE; DBMS_SESSION.SET_ROLE takes the same
// clause as a value. The sqlite dialect's translator binds the password itself.
void OdbcConnection::setRole(const QString& role, const QString& password) {
  if (dialect_ != Dialect::Oracle) return DriverConnection::setRole(role, password);
  // The password stands between double quotes in the role clause, where a quote of its own would
  // end it early.
  if (password.contains(QLatin1Char('"')))
    throw DatabaseError(QStringLiteral("ORA-00988: missing or invalid password(s)"), 988,
                        ErrorCategory::Auth);
  auto statement = prepare(QStringLiteral("BEGIN DBMS_SESSION.SET_ROLE(:role_clause); END;"));
  // Driver parameters count from 0. Role R with password p is bound as R IDENTIFIED BY "p".
  statement->bind(0, role + QStringLiteral(" IDENTIFIED BY \"") + password + QLatin1Char('"'));
  statement->execute();
}

}  // namespace db::odbc
