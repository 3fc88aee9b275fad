// The test site of the ODBC driver manager.
#include "OdbcSite.h"

#include <sql.h>
#include <sqlext.h>

#include <sqlite3.h>
#include <QFile>
#include <QTextStream>
#include <atomic>

namespace odbctest {

namespace {

// Gives tests an ODBC configuration of their own and connections through it. Making the singleton
// registers the row counter for later SQLite connections, writes both ini files to a temporary
// folder and points the environment at them, so it must come before the driver manager is used.
// Connection strings name the driver by its entry in odbcinst.ini. HostConnection opens such a
// string with plain ODBC calls, while the counter is shared by all connections of the process.
std::atomic<int> produced{0};

// Returns the new total, so the first row after a reset gets 1.
void counted(sqlite3_context* context, int, sqlite3_value**) {
  sqlite3_result_int(context, ++produced);
}

int addCounter(sqlite3* db, char**, const void*) {
  // Registered without the deterministic flag, so SQLite calls it again for each row and does not
  // reuse one result.
  return sqlite3_create_function(db, "counted", 0, SQLITE_UTF8, nullptr, counted, nullptr, nullptr);
}

void writeText(const QString& path, const QString& text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  QTextStream(&file) << text;
}

// Lazy reading (StepAPI) and a lock timeout, as a site configures its data source.
QString serverAttributes(const QString& serverFile) {
  return QStringLiteral("Database=%1;StepAPI=1;Timeout=5000;LoadExt=%2")
      .arg(serverFile, serverExtensionPath());
}

}  // namespace

QString serverExtensionPath() {
  return QStringLiteral(ENTREGA_SERVER_EXTENSION);
}

OdbcSite& OdbcSite::instance() {
  static OdbcSite site;
  return site;
}

int countedRows() {
  return produced;
}

void resetCountedRows() {
  produced = 0;
}

OdbcSite::OdbcSite() : driverPath_(QStringLiteral(SQLITE_ODBC_DRIVER)) {
  // SQLite runs addCounter on each connection opened from now on; the cast is needed because the
  // registration takes a plain void function pointer.
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(addCounter));
  // An empty path is what makes available() return false.
  if (!QFile::exists(driverPath_)) driverPath_.clear();
  writeText(dir_.filePath(QStringLiteral("odbcinst.ini")),
            QStringLiteral("[%1]\nDescription=SQLite3 ODBC Driver\nDriver=%2\n")
                .arg(QLatin1String(kSqliteDriver), driverPath_));
  writeDataSources();
  qputenv("ODBCSYSINI", dir_.path().toUtf8());
  qputenv("ODBCINI", dir_.filePath(QStringLiteral("odbc.ini")).toUtf8());
}

QProcessEnvironment OdbcSite::environment() const {
  // Starts empty and holds just these two variables; a caller whose child needs PATH or others has
  // to add them.
  QProcessEnvironment env;
  env.insert(QStringLiteral("ODBCSYSINI"), dir_.path());
  env.insert(QStringLiteral("ODBCINI"), dir_.filePath(QStringLiteral("odbc.ini")));
  return env;
}

void OdbcSite::addServerDataSource(const QString& dsn, const QString& serverFile) {
  dataSources_ += QStringLiteral("[%1]\nDriver=%2\n").arg(dsn, QLatin1String(kSqliteDriver));
  // The attributes shared with the connection string are separated by semicolons; an ini section
  // needs each on its own line. The whole file is then rewritten from dataSources_.
  for (const QString& attribute : serverAttributes(serverFile).split(QLatin1Char(';')))
    dataSources_ += attribute + QLatin1Char('\n');
  writeDataSources();
}

void OdbcSite::writeDataSources() {
  writeText(dir_.filePath(QStringLiteral("odbc.ini")), dataSources_);
}

HostConnection::HostConnection(const QString& connectionString) {
  SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
  // ODBC wants the version set on the environment before a connection handle is allocated from it.
  SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
  // A local copy, because SQLDriverConnect takes a non-const buffer.
  QByteArray text = connectionString.toUtf8();
  connected_ =
      SQL_SUCCEEDED(SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                     SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
}

HostConnection::~HostConnection() {
  // The order is fixed by ODBC: disconnect, free the connection, then free its environment.
  disconnect();
  SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
  SQLFreeHandle(SQL_HANDLE_ENV, env_);
}

bool HostConnection::alive() const {
  // Starts as dead, so a driver that leaves the value untouched is not taken for a live
  // connection.
  SQLUINTEGER dead = SQL_CD_TRUE;
  return connected_ &&
         SQL_SUCCEEDED(SQLGetConnectAttr(dbc_, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) &&
         dead == SQL_CD_FALSE;
}

void HostConnection::disconnect() {
  if (connected_) SQLDisconnect(dbc_);
  // Makes a second call, such as the destructor's, do nothing. The handle itself stays allocated
  // until then.
  connected_ = false;
}

QString serverConnectionString(const QString& serverFile) {
  return QStringLiteral("Driver=%1;%2")
      .arg(QLatin1String(kSqliteDriver), serverAttributes(serverFile));
}

QString plainConnectionString(const QString& file) {
  return QStringLiteral("Driver=%1;Database=%2;StepAPI=1;Timeout=5000")
      .arg(QLatin1String(kSqliteDriver), file);
}

}  // namespace odbctest
