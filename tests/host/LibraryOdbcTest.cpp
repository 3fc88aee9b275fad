// The library on a host's own ODBC connection to a server file: DBSync adopts the SQLHDBC and
// reads the host's parameters through it; a pointer that is no handle is refused; a connection the
// host loses reaches the user as a plain message, with nothing written.
#include "DemoServer.h"
#include "OdbcSite.h"
#include "QtPrinters.h"
#include "UiTestSupport.h"

#include "data/DataModuleLibrary.h"
#include "data/SharedRoutines.h"
#include "delivery/TF_Saida_Material.h"
#include "errors/TF_Erro.h"
#include "host/Library.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/odbc/OdbcDriver.h"

#include <QPlainTextEdit>

using namespace entrega;

namespace {

class LibraryOdbcTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    if (!odbctest::OdbcSite::instance().available())
      GTEST_SKIP() << "the SQLite ODBC driver (libsqliteodbc) is not installed";
    UiTest::SetUp();
    host =
        std::make_unique<odbctest::HostConnection>(odbctest::serverConnectionString(server.path()));
    ASSERT_TRUE(host->connected());
    // The host writes its rows through the engine on the same connection.
    hostHandle = db::odbc::adoptConnection(db::Session::defaultSession(), host->handle());
    hostDatabase.setDatabaseName("HOST_DB");
    hostDatabase.attach(hostHandle.get());
    LibraryStart();
  }

  void TearDown() override {
    if (!host) return;
    LibExit();
    hostDatabase.close();
    hostHandle.reset();
    host.reset();
    UiTest::TearDown();
  }

  void writeSessionRow(const QString& name, const QString& value, int order) {
    auto q = db::makeTempQuery("HOST_DB");
    q->setSql({"INSERT INTO orvex.orvex_session (name, c_value, n_value) VALUES (:N, :C, :O)"});
    q->paramByName("N").setAsString(name);
    q->paramByName("C").setAsString(value);
    q->paramByName("O").setAsFloat(order);
    q->execSql();
  }

  // Withdrawn quantities on the server, read on a connection of its own.
  QList<QVariantList> withdrawn() {
    auto check = server.openDatabase("CHECK_DB");
    auto q = db::makeTempQuery("CHECK_DB");
    q->setSql(
        {"SELECT ANO_REQUISICAO, NUMERO_REQUISICAO, CODIGO_MATERIAL, QUANTIDADE_RETIRADA "
         "FROM ORVEX_MAT.ITEM_REQUISICAO ORDER BY 1, 2, 3"});
    q->open();
    QList<QVariantList> result;
    for (; !q->eof(); q->next())
      result << QVariantList{q->field(0).value(), q->field(1).value(), q->field(2).value(),
                             q->field(3).value()};
    return result;
  }

  screentest::DemoServer server;
  std::unique_ptr<odbctest::HostConnection> host;
  std::unique_ptr<db::ConnectionHandle> hostHandle;
  db::Database hostDatabase;
};

TEST_F(LibraryOdbcTest, DBSyncAdoptsTheHostsConnectionHandle) {
  writeSessionRow("*BDE*SERVER NAME", "entrega_demo", 1);
  writeSessionRow("*BDE*LANGUAGE", "2", 2);
  DBSync(host->handle());
  db::Database& database = *DataModule_Library->Database1;
  EXPECT_EQ(database.driverName(), "ODBC");
  EXPECT_EQ(database.params(), (QStringList{"SERVER NAME=entrega_demo", "LANGUAGE=2"}));
  EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage, 2);
  EXPECT_EQ(UsuarioBanco(), "ORVEX");    // the host's own session
  EXPECT_EQ(ParametrosSessaoBDE(), "");  // read once, on the host's connection
  LibExit();
  EXPECT_TRUE(host->alive());  // the host's to close
}

TEST_F(LibraryOdbcTest, APointerThatIsNoHandleIsRefused) {
  int notAHandle = 0;
  try {
    DBSync(&notAHandle);
    FAIL() << "adopted";
  } catch (const db::DatabaseError& e) {
    EXPECT_EQ(e.message(), "Invalid database handle");
  }
}

TEST_F(LibraryOdbcTest, ALostConnectionReachesTheUserPlainlyWithNothingWritten) {
  DBSync(host->handle());
  const auto before = withdrawn();
  host->disconnect();
  // The screen's creation and then the server clock each fail on the lost connection.
  QStringList shown;
  for (int i = 0; i < 2; ++i)
    modals.expect("F_Erro", [&](QDialog& d) {
      shown << dynamic_cast<TF_Erro&>(d).Memo1->toPlainText();
      d.accept();
    });
  ExecutaSaidaMaterial(true);
  uitest::flushDeletes();
  for (const QString& message : shown)
    EXPECT_TRUE(message.startsWith("Sem conexão com o banco de dados.\n")) << message.toStdString();
  EXPECT_EQ(F_Saida_Material, nullptr);  // the screen never opened
  EXPECT_EQ(withdrawn(), before);
}

}  // namespace
