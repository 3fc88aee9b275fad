// A server file through the ODBC driver in the sqlite dialect: the SQLite ODBC driver with the
// server extension loaded, the statements translated as on the SQLite driver, the server's own
// login, its routines called as stored procedures, and its errors in the server's words.
#include "DemoServer.h"
#include "OdbcFixture.h"
#include "QtPrinters.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/settings/Settings.h"

namespace odbctest {
namespace {

class OdbcServerTest : public OdbcTest {
 protected:
  std::unique_ptr<db::Database> connect(const QStringList& extra = {}) {
    return open("Data_Base",
                QStringList{"SERVER NAME=" + serverConnectionString(server.path())} + extra);
  }

  screentest::DemoServer server;
};

TEST_F(OdbcServerTest, TheDialectIsThatOfTheDataSource) {
  auto database = connect();  // no DIALECT: a SQLite data source
  EXPECT_EQ(database->handle()->connection().serverKind(), db::ServerKind::Embedded);
  EXPECT_EQ(rows("Data_Base", "select user \"USER\" from dual"),
            (QList<QVariantList>{{"ORVEX"}}));  // no user name: the server owner
  auto q = db::makeTempQuery();
  q->setSql({"SELECT SYSDATE \"Data\" FROM DUAL"});
  q->open();
  EXPECT_EQ(q->field(0).fieldName(), "Data");
  EXPECT_EQ(q->field(0).dataType(), db::FieldType::DateTime);
  EXPECT_LT(qAbs(q->field(0).asDateTime().secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(OdbcServerTest, TheServerChecksTheLogin) {
  const QString account = settings::value(settings::Key::Account);
  const QString password = settings::value(settings::Key::Password);
  ASSERT_FALSE(account.isEmpty());
  {
    auto database = connect({"USER NAME=" + account, "PASSWORD=" + password});
    EXPECT_EQ(rows("Data_Base", "select user \"USER\" from dual"),
              (QList<QVariantList>{{account.toUpper()}}));
  }
  try {
    connect({"USER NAME=" + account, "PASSWORD=" + password + "x"});
    FAIL() << "a wrong password was taken";
  } catch (const db::DatabaseError& e) {
    EXPECT_EQ(e.category(), db::ErrorCategory::Auth);
    EXPECT_EQ(e.nativeCode(), 1017);
    EXPECT_TRUE(e.message().startsWith("Usuário ou senha inválidos.\nORA-01017"))
        << e.message().toStdString();
    EXPECT_FALSE(e.message().contains(password));
  }
}

// The server's rights hold through ODBC as on its own driver: nothing of the product before the
// role, what the role was granted after it, and a refusal in the server's words.
TEST_F(OdbcServerTest, TheRightsHoldThroughOdbc) {
  auto database =
      connect({"USER NAME=MSOUZA", "PASSWORD=" + screentest::DemoServer::demoPassword("MSOUZA")});
  auto outcome = [](const QString& sql) {
    try {
      auto q = db::makeTempQuery();
      q->setSql({sql});
      if (sql.startsWith("SELECT"))
        q->open();
      else
        q->execSql();
    } catch (const db::DatabaseError& e) {
      return e.message();
    }
    return QString();
  };
  const QString read = "SELECT COUNT(*) N FROM ORVEX_MAT.MATERIAL";
  const QString grant =
      "INSERT INTO ORVEX.DIREITO_USUARIO (USERNAME, NOME_FORM, ACAO) VALUES ('MSOUZA', '*', "
      "'print')";
  EXPECT_TRUE(outcome(read).startsWith("ORA-01031: insufficient privileges"))
      << outcome(read).toStdString();
  database->setRole("ORVEX_USER", screentest::DemoServer::rolePassword());
  EXPECT_EQ(outcome(read), "");
  EXPECT_TRUE(outcome(grant).startsWith("ORA-01031: insufficient privileges"))
      << outcome(grant).toStdString();
  database.reset();
  auto owner = server.openDatabase("OWNER_CHECK");
  auto q = db::makeTempQuery("OWNER_CHECK");
  q->setSql({"SELECT COUNT(*) FROM ORVEX.DIREITO_USUARIO WHERE USERNAME = 'MSOUZA'"});
  q->open();
  EXPECT_EQ(q->field(0).asInteger(), 0);
}

TEST_F(OdbcServerTest, AServerFileWithoutTheExtensionIsRefusedClearly) {
  try {
    open("Data_Base", {"SERVER NAME=" + plainConnectionString(server.path()), "DIALECT=sqlite"});
    FAIL() << "connected without the server";
  } catch (const db::DatabaseError& e) {
    EXPECT_EQ(e.category(), db::ErrorCategory::Connection);
    EXPECT_TRUE(e.message().contains("LoadExt")) << e.message().toStdString();
  }
}

TEST_F(OdbcServerTest, RoutinesRunAsStoredProceduresAndRaiseInTheirOwnWords) {
  auto database = connect();
  db::StoredProc set;
  set.storedProcName = "ORVEX.PKG_ORVEX.SET_EMPRESA";
  set.params().add("CODIGO_EMPRESA");
  set.paramByName("CODIGO_EMPRESA").setAsFloat(3);
  set.execProc();
  EXPECT_EQ(rows("Data_Base", "select ORVEX.PKG_ORVEX.Get_Empresa EMPRESA from dual"),
            (QList<QVariantList>{{3.0}}));

  set.paramByName("CODIGO_EMPRESA").clear();
  try {
    set.execProc();
    FAIL() << "a company was set without a code";
  } catch (const db::DatabaseError& e) {
    EXPECT_EQ(e.category(), db::ErrorCategory::Server);
    EXPECT_EQ(e.nativeCode(), 20010);
    EXPECT_EQ(e.message(), QString::fromUtf8("ORA-20010: Empresa não informada."));
  }
  EXPECT_EQ(rows("Data_Base", "select ORVEX.PKG_ORVEX.Get_Empresa EMPRESA from dual"),
            (QList<QVariantList>{{3.0}}));
}

TEST_F(OdbcServerTest, KeysAndConstraintsFailInTheServerWords) {
  auto database = connect();
  try {
    exec("Data_Base",
         "INSERT INTO ORVEX_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME) VALUES (1, 'Duplicado')");
    FAIL() << "a duplicate key was written";
  } catch (const db::DatabaseError& e) {
    EXPECT_EQ(e.category(), db::ErrorCategory::Constraint);
    EXPECT_EQ(e.nativeCode(), 1);
    EXPECT_TRUE(e.message().startsWith("ORA-00001: unique constraint"))
        << e.message().toStdString();
  }
}

// A server file's texts have no bounded width: short texts, texts of one length that differ in one
// byte, accented letters, texts beyond any buffer a column starts with or grows to, and short
// ones again after them, each read as its row holds it.
TEST_F(OdbcServerTest, TextsOfAnyLengthReadAsEachRowHoldsThem) {
  auto database = connect();
  const QStringList texts = {"UN",
                             "KG",
                             "KH",
                             QString::fromUtf8("ÇÃO"),
                             QString::fromUtf8("ÇÃA"),
                             "null",
                             QString(3000, 'a'),
                             QString(3000, 'b'),
                             "KG",
                             QString::fromUtf8("Ação ").repeated(900),
                             QString(80000, 'c'),
                             QString(80000, 'd'),
                             "UN"};
  QStringList selects;
  for (int i = 0; i < texts.size(); ++i)
    selects << QStringLiteral("SELECT %1 T, %2 N FROM DUAL")
                   .arg(texts[i] == "null" ? "NULL" : "'" + texts[i] + "'")
                   .arg(i);
  QStringList got;
  for (const QVariantList& row : rows("Data_Base", selects.join(" UNION ALL ") + " ORDER BY N"))
    got << (row[0].isNull() ? QStringLiteral("null") : row[0].toString());
  EXPECT_EQ(got, texts);
}

}  // namespace
}  // namespace odbctest
