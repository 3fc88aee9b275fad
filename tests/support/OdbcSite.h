// Test support for the ODBC driver: a site of the ODBC driver manager's own in a temporary folder
// (odbcinst.ini naming the SQLite ODBC driver, odbc.ini with the data sources), found through
// ODBCSYSINI and ODBCINI, and connection strings for server files with the server extension.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace odbctest {

// The driver name odbcinst.ini gives the SQLite ODBC driver.
inline constexpr const char* kSqliteDriver = "EntregaSQLite";

class OdbcSite {
 public:
  // Made on first use, before any call of the driver manager (which reads ODBCSYSINI once).
  static OdbcSite& instance();

  // False when the SQLite ODBC driver is not installed (the tests then skip).
  bool available() const { return !driverPath_.isEmpty(); }
  QString folder() const { return dir_.path(); }
  // What a child process needs to find this site.
  QProcessEnvironment environment() const;

  // Adds a data source on a server file, with the server extension loaded, to odbc.ini.
  void addServerDataSource(const QString& dsn, const QString& serverFile);

 private:
  OdbcSite();
  void writeDataSources();
  QTemporaryDir dir_;
  QString driverPath_;
  QString dataSources_;  // the text of odbc.ini
};

// A connection a host opens with the driver manager's own calls, as an ERP host does before it
// hands the SQLHDBC to the library.
class HostConnection {
 public:
  // Connects with `connectionString`; connected() tells whether it worked.
  explicit HostConnection(const QString& connectionString);
  ~HostConnection();
  HostConnection(const HostConnection&) = delete;
  HostConnection& operator=(const HostConnection&) = delete;

  bool connected() const { return connected_; }
  void* handle() const { return dbc_; }  // the SQLHDBC
  // Whether the driver manager still holds it connected.
  bool alive() const;
  // Drops the connection under whoever uses it.
  void disconnect();

 private:
  void* env_ = nullptr;
  void* dbc_ = nullptr;
  bool connected_ = false;
};

// A connection string (no DSN) to a server file with the server extension loaded.
QString serverConnectionString(const QString& serverFile);
// A connection string (no DSN) to a plain SQLite file.
QString plainConnectionString(const QString& file);
// The path of the server extension.
QString serverExtensionPath();

// Rows produced so far by the SQL function counted() that every SQLite connection of the test
// program has once OdbcSite::instance() was made, also those the SQLite ODBC driver opens (a
// test asks for it in a select list to see how many rows the server really produced).
int countedRows();
void resetCountedRows();

}  // namespace odbctest
