// entrega-host through an ODBC data source (the SQLite ODBC driver with the server extension on a
// demo server): a whole delivery plays on the real screens and is confirmed, and a data source that
// does not exist or a wrong password reach the user as plain messages, with nothing written.
#include "ChildSanitizer.h"
#include "HostTestSupport.h"
#include "OdbcSite.h"
#include "SiteSetup.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/settings/Settings.h"
#include "server/Server.h"
#include "server/demo/Demo.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class OdbcHostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    odbctest::OdbcSite& site = odbctest::OdbcSite::instance();
    if (!site.available()) return;
    folder = new QTemporaryDir;
    previousConfig = qgetenv("ENTREGA_CONFIG");
    qputenv("ENTREGA_CONFIG", folder->filePath("entrega.conf").toUtf8());
    serverFile = folder->filePath("demo.db");
    server::DemoOptions options;
    options.cost = server::HashCost::Minimum;
    admin::initSite(serverFile, true, options);
    site.addServerDataSource("entrega_demo", serverFile);
  }

  static void TearDownTestSuite() {
    if (!folder) return;
    qputenv("ENTREGA_CONFIG", previousConfig);  // the other suites' site
    delete folder;
    folder = nullptr;
  }

  void SetUp() override {
    if (!folder) GTEST_SKIP() << "the SQLite ODBC driver (libsqliteodbc) is not installed";
  }

  static hostapp::HostRun run(const QStringList& args, QProcessEnvironment env = {}) {
    env.insert(odbctest::OdbcSite::instance().environment());
    env.insert("ENTREGA_CONFIG", folder->filePath("entrega.conf"));
    // The driver manager unloads the SQLite ODBC driver before the host exits, and that driver
    // keeps some memory for the process's life: under the sanitizer the leak check would only
    // see frames in an unmapped module. The host's other checks stay on.
    testsupport::withoutChildLeakCheck(env);
    return hostapp::runHost(args, env);
  }

  // What the server holds of the requisitions' items, read directly from the file.
  static QList<QVariantList> items() {
    auto owner = server::openAsOwner(serverFile);
    auto q = db::makeTempQuery(owner->databaseName());
    q->setSql(
        {"SELECT ANO_REQUISICAO, NUMERO_REQUISICAO, CODIGO_MATERIAL, QUANTIDADE_RETIRADA, "
         "CODIGO_ALMOXARIFADO FROM ORVEX_MAT.ITEM_REQUISICAO ORDER BY 1, 2, 3"});
    q->open();
    QList<QVariantList> rows;
    for (; !q->eof(); q->next()) {
      QVariantList row;
      for (int i = 0; i < q->fieldCount(); ++i) row << q->field(i).value();
      rows << row;
    }
    return rows;
  }

  static inline QTemporaryDir* folder = nullptr;
  static inline QByteArray previousConfig;
  static inline QString serverFile;
};

TEST_F(OdbcHostTest, AWholeDeliveryIsConfirmedThroughTheDataSource) {
  const hostapp::HostRun r =
      run({"--odbc", "entrega_demo", "--script", ENTREGA_EXAMPLES_DIR "/odbc-delivery.txt", "--out",
           folder->filePath("shots")});
  EXPECT_FALSE(r.crashed) << r.err.toStdString();
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
  const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2) << r.out.toStdString();
  EXPECT_TRUE(lines[1].startsWith("1 | LUVA DE VAQUETA | 1 | C-01-01 | PR | 3 | 1 | 57,0000"))
      << lines[1].toStdString();
  EXPECT_TRUE(QFileInfo::exists(folder->filePath("shots/odbc-requisicao-2026-7.png")));

  // On the server: delivered once, the pair withdrawn, moved out of warehouse 3 and on Maria's
  // account.
  auto owner = server::openAsOwner(serverFile);
  auto value = [&](const char* sql) {
    auto q = db::makeTempQuery(owner->databaseName());
    q->setSql({QString::fromUtf8(sql)});
    q->open();
    return q->field(0).value();
  };
  EXPECT_EQ(value("SELECT ATENDIDA FROM ORVEX_MAT.REQUISICAO WHERE ANO_REQUISICAO = 2026 AND "
                  "NUMERO_REQUISICAO = 7")
                .toInt(),
            1);
  EXPECT_EQ(value("SELECT QUANTIDADE_RETIRADA FROM ORVEX_MAT.ITEM_REQUISICAO WHERE "
                  "ANO_REQUISICAO = 2026 AND NUMERO_REQUISICAO = 7 AND CODIGO_MATERIAL = 1")
                .toDouble(),
            1.0);
  EXPECT_EQ(value("SELECT SUM(QUANTIDADE) FROM ORVEX_MAT.MOVIMENTO_ESTOQUE WHERE "
                  "ANO_REQUISICAO = 2026 AND NUMERO_REQUISICAO = 7 AND OPERACAO = 'S' AND "
                  "CODIGO_ALMOXARIFADO = 3")
                .toDouble(),
            1.0);
  EXPECT_EQ(value("SELECT COUNT(*) FROM ORVEX_MAT.CONTA_CORRENTE_ESTOQUE WHERE "
                  "ANO_REQUISICAO = 2026 AND DOCUMENTO = 7 AND CODIGO_FUNCIONARIO = 2")
                .toInt(),
            1);
}

// The password is judged by the server through the data source: a wrong one is refused there and
// nothing is delivered.
TEST_F(OdbcHostTest, AWrongPasswordIsRefusedThroughTheDataSource) {
  const auto before = items();
  const QString script = folder->filePath("wrong-password.txt");
  QFile file(script);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "type EdtAno 2026\ntype Edit7 7\nkey Tab\n"
      "select DBGrid2 1 Qt. Ret.\ntype DBGrid2 1\nkey Enter\n"
      "modal TF_VerificaSenha\nclick B_Confirma\n"
      "  type Senha naoeesta\n  click SpeedButton2\n"
      "  expect-message Senha e usuário não combinam !\n  click SpeedButton1\n"
      "select DBGrid2 1 Qt. Ret.\ntype DBGrid2 0\nkey Enter\n");
  file.close();
  const hostapp::HostRun r = run({"--odbc", "entrega_demo", "--script", script});
  EXPECT_FALSE(r.crashed) << r.err.toStdString();
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
  EXPECT_EQ(items(), before);
}

TEST_F(OdbcHostTest, FailuresToConnectArePlainAndWriteNothing) {
  const auto before = items();
  const QString password = settings::value(settings::Key::Password);
  ASSERT_FALSE(password.isEmpty());
  struct Case {
    const char* name;
    QStringList args;
    QString wrongPassword;
    QString said;
  };
  const QString script = ENTREGA_EXAMPLES_DIR "/odbc-delivery.txt";
  const Case cases[] = {
      {"no such data source",
       {"--odbc", "nosuch_dsn", "--script", script},
       {},
       "cannot log in to nosuch_dsn as ENTREGA_APP: Sem conexão com o banco de dados (fonte de "
       "dados ODBC \"nosuch_dsn\").\n"},
      {"a wrong password",
       {"--odbc", "DSN=entrega_demo", "--script", script},
       password + "x",
       "cannot log in to DSN=entrega_demo as ENTREGA_APP: Usuário ou senha inválidos.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QProcessEnvironment env;
    if (!c.wrongPassword.isEmpty()) env.insert("ENTREGA_DB_PASSWORD", c.wrongPassword);
    const hostapp::HostRun r = run(c.args, env);
    EXPECT_FALSE(r.crashed);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("entrega-host: " + c.said)) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(password)) << "the password was shown";
    EXPECT_EQ(r.out, "");
  }
  // A password on the command line is refused before anything runs.
  const hostapp::HostRun r = run({"--odbc", "DSN=entrega_demo;PWD=" + password});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_FALSE(r.err.contains(password));
  EXPECT_EQ(items(), before);
}

}  // namespace
