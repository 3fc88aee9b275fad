// The host's own database session: the server file (created with demo data on request) or an
// ODBC data source, the connection as the library's account from the site settings, the host's
// role and company, and the connection rows it leaves for the library in orvex.orvex_session.
#pragma once

#include <QList>
#include <QString>
#include <memory>

namespace db {
class ConnectionHandle;
class Database;
}  // namespace db

namespace host {

struct SessionParameter {
  QString key;
  QString value;
};

// The connection parameters a site hands to the library, in order: the server, the account,
// the engine settings, DEFAULT COMPANY and LANGUAGE (and DIALECT when given). Never the password.
QList<SessionParameter> sessionParameters(const QString& serverFile, const QString& account,
                                          int company = 1, int language = 1,
                                          const QString& dialect = {});

// Replaces the library's rows in orvex.orvex_session of `database`: one row per parameter, name
// "*BDE*" + key, c_value the value, n_value its position from 1. Values travel as bound
// parameters. A PASSWORD key is refused (std::invalid_argument) before anything is written.
void writeSessionRows(db::Database& database, const QList<SessionParameter>& parameters);

// Creates the server file with its schemas and the demo data when it does not exist yet; the
// generated passwords go to the site settings. True when it was created.
bool createDemoServerIfMissing(const QString& serverFile);

class HostSession {
 public:
  HostSession();
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  // Opens the session on `serverFile` as the library's account of the site settings, enables
  // the product's role and sets the company. Raises std::runtime_error with a message fit for
  // the user (never quoting a password).
  void open(const QString& serverFile, int company = 1);
  // The same through an ODBC data source (a DSN name or a connection string without a password)
  // whose server speaks `dialect` (oracle, sqlite, or empty: as the data source says).
  void openOdbc(const QString& connection, const QString& dialect, int company = 1);
  // The parameters for the library (see sessionParameters) written into the session table.
  void writeLibraryParameters(int company = 1, int language = 1);
  void close();

  db::Database& database() const { return *database_; }
  db::ConnectionHandle* handle() const;
  // What the host hands to DBSync: the engine's handle, or through ODBC the SQLHDBC itself, as
  // an ERP host with a connection of its own does.
  void* libraryHandle() const;

 private:
  void logIn(const QString& driver, const QString& server, const QStringList& extraParams,
             const QString& shownServer);
  void enableRoleAndCompany(int company);

  std::unique_ptr<db::Database> database_;
  QString serverFile_;  // the server as the library's rows name it
  QString account_;
  QString dialect_;
};

}  // namespace host
