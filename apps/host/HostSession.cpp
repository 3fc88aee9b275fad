// The host's database session and the connection rows it hands to the library.
#include "HostSession.h"

#include "SiteSetup.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/odbc/OdbcDriver.h"
#include "platform/settings/Settings.h"
#include "server/Server.h"

#include <QFileInfo>
#include <stdexcept>

namespace host {

namespace {

// Opens the host's database session and describes it to the library in rows of
// orvex.orvex_session. open and openOdbc differ in driver and parameters, then share logIn and
// enableRoleAndCompany. They leave the server and account in fields that writeLibraryParameters
// reads, so it must follow one of them. close drops the connection, after which both handle
// methods return null.
const QString kMarker = QStringLiteral("*BDE*");
// The connection takes this name in logIn, and enableRoleAndCompany makes its query with the same
// name; the two must agree.
const QString kAlias = QStringLiteral("ENTREGA_HOST");

std::runtime_error userError(const QString& text) {
  return std::runtime_error(text.toStdString());
}

}  // namespace

// The place in this list becomes n_value in writeSessionRows: SERVER NAME is 1, DEFAULT COMPANY
// 19, LANGUAGE 20. A new entry in the middle shifts the numbers after it.
QList<SessionParameter> sessionParameters(const QString& serverFile, const QString& account,
                                          int company, int language, const QString& dialect) {
  // The engine settings an ERP site passes along with its connection; the library keeps them as
  // its parameter list and its identity dialogs copy them for their second connection.
  QList<SessionParameter> parameters{
      {QStringLiteral("SERVER NAME"), serverFile},
      {QStringLiteral("USER NAME"), account},
      {QStringLiteral("NET PROTOCOL"), QStringLiteral("TNS")},
      {QStringLiteral("OPEN MODE"), QStringLiteral("READ/WRITE")},
      {QStringLiteral("SCHEMA CACHE SIZE"), QStringLiteral("8")},
      {QStringLiteral("LANGDRIVER"), QStringLiteral("BLLT1PT0")},
      {QStringLiteral("SQLQRYMODE"), QStringLiteral("SERVER")},
      {QStringLiteral("SQLPASSTHRU MODE"), QStringLiteral("SHARED AUTOCOMMIT")},
      {QStringLiteral("SCHEMA CACHE TIME"), QStringLiteral("-1")},
      {QStringLiteral("MAX ROWS"), QStringLiteral("-1")},
      {QStringLiteral("BATCH COUNT"), QStringLiteral("200")},
      {QStringLiteral("ENABLE SCHEMA CACHE"), QStringLiteral("FALSE")},
      {QStringLiteral("ENABLE BCD"), QStringLiteral("FALSE")},
      {QStringLiteral("ENABLE INTEGERS"), QStringLiteral("FALSE")},
      {QStringLiteral("LIST SYNONYMS"), QStringLiteral("NONE")},
      {QStringLiteral("ROWSET SIZE"), QStringLiteral("20")},
      {QStringLiteral("BLOBS TO CACHE"), QStringLiteral("6144")},
      {QStringLiteral("BLOB SIZE"), QStringLiteral("8192")},
      {QStringLiteral("DEFAULT COMPANY"), QString::number(company)},
      {QStringLiteral("LANGUAGE"), QString::number(language)}};
  // Added at the end, as number 21, so the others keep their numbers with or without it.
  if (!dialect.isEmpty()) parameters.append({QStringLiteral("DIALECT"), dialect});
  return parameters;
}

void writeSessionRows(db::Database& database, const QList<SessionParameter>& parameters) {
  // The whole list is checked before the delete below, so a refused list leaves the old rows in
  // place. Trimming and ignoring case also catches " Password ".
  for (const SessionParameter& p : parameters)
    if (p.key.trimmed().compare(QStringLiteral("PASSWORD"), Qt::CaseInsensitive) == 0)
      throw std::invalid_argument("the password is never written into the session table");
  auto query = db::makeTempQuery(database.databaseName());
  // Old rows go first, so that a key absent this time, such as DIALECT from an earlier ODBC run,
  // doesn't linger. The asterisks are plain characters in LIKE; the % is the wildcard here.
  query->setSql({QStringLiteral("delete orvex.orvex_session where name like '*BDE*%'")});
  query->execSql();
  query->setSql({QStringLiteral("INSERT INTO orvex.orvex_session (name, c_value, n_value)"),
                 QStringLiteral("VALUES (:name, :c_value, :n_value)")});
  int order = 0;
  for (const SessionParameter& p : parameters) {
    query->paramByName(QStringLiteral("name")).setAsString(kMarker + p.key);
    query->paramByName(QStringLiteral("c_value")).setAsString(p.value);
    // Incrementing before use numbers the first row 1; with the marker its name is "*BDE*SERVER
    // NAME".
    query->paramByName(QStringLiteral("n_value")).setAsFloat(++order);
    query->execSql();
  }
}

bool createDemoServerIfMissing(const QString& serverFile) {
  if (QFileInfo::exists(serverFile)) return false;
  admin::initSite(serverFile, true);
  return true;
}

HostSession::HostSession() = default;

HostSession::~HostSession() {
  // Covers the early returns of runHost, such as a library that doesn't load; after an explicit
  // close it does nothing.
  close();
}

void HostSession::open(const QString& serverFile, int company) {
  // The absolute path also goes into the library's rows, where it must not depend on the current
  // folder.
  serverFile_ = QFileInfo(serverFile).absoluteFilePath();
  logIn(QString::fromLatin1(server::kDriverName), serverFile_, {}, serverFile_);
  enableRoleAndCompany(company);
}

void HostSession::openOdbc(const QString& connection, const QString& dialect, int company) {
  // This form goes into the rows and the login error; the connection itself is opened with the
  // string as given.
  serverFile_ = db::odbc::withoutPassword(connection);
  dialect_ = dialect;
  QStringList extra;
  if (!dialect.isEmpty()) extra << QStringLiteral("DIALECT=") + dialect;
  logIn(QString::fromLatin1(db::odbc::kDriverName), connection, extra, serverFile_);
  enableRoleAndCompany(company);
}

void HostSession::logIn(const QString& driver, const QString& server,
                        const QStringList& extraParams, const QString& shownServer) {
  using settings::Key;
  // Missing settings are reported before the Database object is created, so there is nothing to
  // undo on these paths.
  account_ = settings::value(Key::Account);
  if (account_.isEmpty() || settings::value(Key::Password).isEmpty())
    throw userError(QStringLiteral("the site settings (%1) hold no database account and password; "
                                   "create a demo server with --demo")
                        .arg(settings::filePath()));
  if (settings::value(Key::RolePassword).isEmpty())
    throw userError(
        QStringLiteral("the site settings (%1) hold no role password").arg(settings::filePath()));

  database_ = std::make_unique<db::Database>();
  database_->setDatabaseName(kAlias);
  database_->setDriverName(driver);
  // The password stays in this in-memory list; it is never written anywhere.
  database_->setParams(QStringList{QStringLiteral("SERVER NAME=") + server,
                                   QStringLiteral("USER NAME=") + account_,
                                   QStringLiteral("PASSWORD=") + settings::value(Key::Password)} +
                       extraParams);
  try {
    database_->open();
  } catch (const db::DatabaseError& e) {
    // Without the reset, handle() and close() would work on a connection that never opened.
    database_.reset();
    throw userError(
        QStringLiteral("cannot log in to %1 as %2: %3").arg(shownServer, account_, e.message()));
  }
}

// The host's own after-connect: its role, the server's NLS set-up and its company. The library
// works inside this session once it has the handle.
void HostSession::enableRoleAndCompany(int company) {
  auto query = db::makeTempQuery(kAlias);
  // The role is enabled before the ORVEX calls below. If that fails, the session is closed and the
  // caller gets a message pointing to the site settings instead of the database's own.
  try {
    database_->setRole(QString::fromLatin1(server::kRoleName),
                       settings::value(settings::Key::RolePassword));
  } catch (const db::DatabaseError&) {
    close();
    throw userError(QStringLiteral("the role %1 could not be enabled; check the role password of "
                                   "the site settings (%2)")
                        .arg(QString::fromLatin1(server::kRoleName), settings::filePath()));
  }
  query->setSql({QStringLiteral("BEGIN ORVEX.SET_NLS_PARAMETERS; END;")});
  query->execSql();
  query->setSql({QStringLiteral("BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(:empresa); END;")});
  query->paramByName(QStringLiteral("empresa")).setAsFloat(company);
  query->execSql();
}

void HostSession::writeLibraryParameters(int company, int language) {
  writeSessionRows(*database_,
                   sessionParameters(serverFile_, account_, company, language, dialect_));
}

void HostSession::close() {
  if (!database_) return;
  database_->close();
  database_.reset();
}

db::ConnectionHandle* HostSession::handle() const {
  return database_ ? database_->handle() : nullptr;
}

void* HostSession::libraryHandle() const {
  db::ConnectionHandle* engineHandle = handle();
  if (!engineHandle) return nullptr;
  // A native ODBC handle wins; where there is none, the engine's own handle is passed on. Either
  // is of use only until close, which is why runHost calls LibExit first.
  if (void* odbc = db::odbc::nativeHandle(*engineHandle)) return odbc;
  return engineHandle;
}

}  // namespace host
