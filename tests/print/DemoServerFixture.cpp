// The demo-server widget fixture: one demo server built per test program, copied per test.
#include "DemoServerFixture.h"

#include "data/DataModuleStatements.h"
#include "platform/db/Query.h"
#include "platform/report/Output.h"
#include "platform/ui/Modal.h"

#include <QFile>
#include <QProcess>

namespace demotest {

namespace {

// Gives each widget test its own demo server and an open session on it, with helpers that run SQL
// there. SetUp builds the server, opens the database and sets the report's modal hook; TearDown
// takes these down in reverse. Both exec and scalar get their query from prepared, and the
// inconsistency and company helpers go through those two.
std::unique_ptr<db::Query> prepared(const QString& sql, const QVariantMap& binds) {
  auto query = db::makeTempQuery();
  query->setSqlText(sql);
  // Map keys carry no colon: "empresa" fills :empresa in the text set above.
  for (auto it = binds.cbegin(); it != binds.cend(); ++it)
    query->paramByName(it.key()).setValue(it.value());
  return query;
}

}  // namespace

void DemoServerTest::SetUp() {
  UiTest::SetUp();
  server_ = std::make_unique<screentest::DemoServer>();
  database_ = server_->openDatabase();
  // As the library does at start: the engine's own windows run through the modal runner.
  report::hooks().modal = [](QDialog& dialog) { ui::execModal(dialog); };
}

void DemoServerTest::TearDown() {
  // Resets the whole hooks object, not just modal: a test may have set printDialog to a lambda
  // holding references to its own locals.
  report::hooks() = {};
  uitest::flushDeletes();
  // The session goes before the server it was opened from.
  database_.reset();
  server_.reset();
  UiTest::TearDown();
}

void DemoServerTest::exec(const QString& sql, const QVariantMap& binds) {
  prepared(sql, binds)->execSql();
}

QVariant DemoServerTest::scalar(const QString& sql, const QVariantMap& binds) {
  auto query = prepared(sql, binds);
  query->open();
  // No row gives an invalid QVariant, which toInt reads as 0.
  return query->isEmpty() ? QVariant() : query->field(0).value();
}

int DemoServerTest::inconsistencyRows() {
  return scalar(QStringLiteral("SELECT COUNT(*) FROM ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO"))
      .toInt();
}

void DemoServerTest::registerInconsistency(int company, qint64 key, const QString& kind,
                                           const QString& document, const QString& description) {
  exec(QStringLiteral("BEGIN ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA("
                      ":empresa, :chave, :especie, :documento, :descricao); END;"),
       {{"empresa", company},
        {"chave", double(key)},
        {"especie", kind},
        {"documento", document},
        {"descricao", description}});
}

void DemoServerTest::insertInconsistency(int company, const QString& isoDate, qint64 key,
                                         const QString& kind, const QString& document,
                                         const QString& description) {
  // The date is spliced into the text as a DATE literal, so it must be written like 2026-01-05;
  // the other values are bound.
  exec(QStringLiteral("INSERT INTO ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, "
                      "DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (:empresa, "
                      "DATE '%1', :chave, :especie, :documento, :descricao)")
           .arg(isoDate),
       {{"empresa", company},
        {"chave", double(key)},
        {"especie", kind},
        {"documento", document},
        {"descricao", description}});
}

void DemoServerTest::setCompany(int company) {
  exec(entrega::data::setEmpresaSql().join(QLatin1Char('\n')), {{"empresa", double(company)}});
}

void DemoServerTest::loseConnection() {
  // Closing alone would leave the old parameters valid for a reopen, so they are then pointed at
  // another path.
  database_->close();
  database_->setParams({QStringLiteral("SERVER NAME=") + server_->filePath("gone/server.db")});
}

QString runProgram(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // A failed start and a run over 30 seconds both end here; the exit code is not looked at.
  if (!process.waitForFinished(30000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace demotest
