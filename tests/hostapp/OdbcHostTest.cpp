// entrega-host through an ODBC data source (the SQLite ODBC driver with the server extension on a
// demo server): the delivery script plays on the real screens, and a data source that does not
// exist or a wrong password reach the user as plain messages, with nothing written.
#include "HostTestSupport.h"
#include "OdbcSite.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/settings/Settings.h"
#include "server/Server.h"

#include <gtest/gtest.h>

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
    server::initServerFile(serverFile, server::HashCost::Minimum);
    auto owner = server::openAsOwner(serverFile);
    server::DemoOptions options;
    options.cost = server::HashCost::Minimum;
    server::createDemoData(*owner, options);
    site.addServerDataSource("entrega_demo", serverFile);
  }

  static void TearDownTestSuite() {
    if (!folder) return;
    qputenv("ENTREGA_CONFIG", previousConfig);  // the other suites' site
    delete folder;
    folder = nullptr;
  }

  void SetUp() override {
    const QString library = QStringLiteral(ENTREGA_LIBRARY_PATH);
    if (library.isEmpty() || !QFileInfo::exists(library))
      GTEST_SKIP() << "the delivery library (target entrega) is not part of this build yet";
    if (!folder) GTEST_SKIP() << "the SQLite ODBC driver (libsqliteodbc) is not installed";
  }

  static hostapp::HostRun run(const QStringList& args, QProcessEnvironment env = {}) {
    env.insert(odbctest::OdbcSite::instance().environment());
    env.insert("ENTREGA_CONFIG", folder->filePath("entrega.conf"));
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

TEST_F(OdbcHostTest, TheDeliveryScriptPlaysThroughTheDataSource) {
  const hostapp::HostRun r =
      run({"--odbc", "entrega_demo", "--script", ENTREGA_EXAMPLES_DIR "/odbc-delivery.txt", "--out",
           folder->filePath("shots")});
  EXPECT_FALSE(r.crashed) << r.err.toStdString();
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
  const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4) << r.out.toStdString();
  EXPECT_TRUE(lines[1].startsWith("1 | LUVA DE VAQUETA | 2 | C-01-01 | PR | 3 | 2 | 58,0000"))
      << lines[1].toStdString();
  EXPECT_TRUE(lines[2].startsWith("5 | ÓCULOS DE PROTEÇÃO INCOLOR | 1 | C-01-01 | UN | 3 | 1 |"))
      << lines[2].toStdString();
  EXPECT_TRUE(QFileInfo::exists(folder->filePath("shots/odbc-requisicao-2026-1.png")));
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
