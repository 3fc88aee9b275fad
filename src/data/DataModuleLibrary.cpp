// Connection data module.
#include "DataModuleLibrary.h"

#include "DataModuleStatements.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/settings/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace entrega {

// Prepares the one connection the library uses and gives each new server session its starting
// state. The constructor fills in the driver and parameters from the site settings, registers the
// after-connect handler and loads the grid translations; it makes no call to open the connection.
// Once the connection opens, the handler sets the role, then the session formats, then the
// company, which it reads back from the same parameter list. SetEmpresa repeats that last step
// whenever another company is chosen.
TDataModule_Library* DataModule_Library = nullptr;

TDataModule_Library::TDataModule_Library(QObject* owner)
    : QObject(owner), Database1(new db::Database(this)) {
  setObjectName(QStringLiteral("DataModule_Library"));
  Database1->setObjectName(QStringLiteral("Database1"));
  Database1->setDatabaseName(QStringLiteral("Data_Base"));
  Database1->setDriverName(configuredDriver());
  Database1->setParams(configuredParams());
  Database1->afterConnect = [this](db::Database& d) { Database1AfterConnect(d); };
  DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() = default;

// Trimming and upper-casing make a setting such as " odbc " come out as ODBC, the exact spelling
// configuredParams compares with; a blank setting gives ORACLE.
QString TDataModule_Library::configuredDriver() {
  const QString driver = settings::value(settings::Key::Driver).trimmed().toUpper();
  return driver.isEmpty() ? QStringLiteral("ORACLE") : driver;
}

QStringList TDataModule_Library::configuredParams() {
  using settings::Key;
  // Each entry is NAME=value. DEFAULT COMPANY is read back by Database1AfterConnect, so its name
  // must stay the same in both places.
  QStringList params{QStringLiteral("SERVER NAME=") + settings::value(Key::ServerName),
                     QStringLiteral("NET PROTOCOL=TNS"),
                     QStringLiteral("OPEN MODE=READ/WRITE"),
                     QStringLiteral("SCHEMA CACHE SIZE=8"),
                     QStringLiteral("LANGDRIVER=BLLT1PT0"),
                     QStringLiteral("SQLQRYMODE=SERVER"),
                     QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
                     QStringLiteral("SCHEMA CACHE TIME=-1"),
                     QStringLiteral("MAX ROWS=-1"),
                     QStringLiteral("BATCH COUNT=200"),
                     QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
                     QStringLiteral("SCHEMA CACHE DIR="),
                     QStringLiteral("ENABLE BCD=FALSE"),
                     QStringLiteral("ENABLE INTEGERS=FALSE"),
                     QStringLiteral("LIST SYNONYMS=NONE"),
                     QStringLiteral("ROWSET SIZE=20"),
                     QStringLiteral("BLOBS TO CACHE=6144"),
                     QStringLiteral("BLOB SIZE=8192"),
                     QStringLiteral("USER NAME=") + settings::value(Key::Account),
                     QStringLiteral("PASSWORD=") + settings::value(Key::Password),
                     QStringLiteral("DEFAULT COMPANY=1")};
  // Through ODBC the connection also says what the server speaks (else the data source tells).
  const QString dialect = settings::value(Key::Dialect).trimmed();
  if (configuredDriver() == QLatin1String("ODBC") && !dialect.isEmpty())
    params << QStringLiteral("DIALECT=") + dialect;
  return params;
}

void TDataModule_Library::DataModuleCreate() {
  // The folder is that of the running program, hence the host's, not the one the library was
  // loaded from.
  const QString path =
      QCoreApplication::applicationDirPath() + QStringLiteral("/traducaodevexpress.ini");
  if (!QFileInfo::exists(path)) return;  // the suite keeps its built-in texts
  if (!cxLocalizer.loadFromFile(path)) return;
  // Index 1 is the second section of the file; with a single section it is clamped to 0, and with
  // none the built-in texts remain.
  cxLocalizer.setLanguageIndex(1);
  cxLocalizer.setActive(true);
}

void TDataModule_Library::Database1AfterConnect(db::Database& database) {
  // SET ROLE ORVEX_USER IDENTIFIED BY <the role password>, the password bound.
  database.setRole(QStringLiteral("ORVEX_USER"), settings::value(settings::Key::RolePassword));
  auto q = db::makeTempQuery();
  q->setSql(data::setNlsParametersSql());
  q->execSql();
  double empresa = 1;
  // Text that is not a number gives company 1, whatever the failed conversion left in the
  // variable: "3" selects 3, "abc" selects 1.
  if (!db::tryStrToFloat(database.paramValue(QStringLiteral("DEFAULT COMPANY")), &empresa))
    empresa = 1;
  q->setSql(data::setEmpresaSql());
  q->paramByName(QStringLiteral("empresa")).setAsFloat(empresa);
  q->execSql();
}

// Changes the server session only; the DEFAULT COMPANY parameter keeps its value, and a later
// reconnection starts from that again.
void TDataModule_Library::SetEmpresa(double codigo_empresa) {
  auto q = db::makeTempQuery();
  q->setSql(data::setEmpresaSql());
  q->paramByName(QStringLiteral("empresa")).setAsFloat(codigo_empresa);
  q->execSql();
}

}  // namespace entrega
