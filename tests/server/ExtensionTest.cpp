// The server as a SQLite loadable extension: any SQLite connection that loads it is a session of
// the server (its built-ins, routines, triggers' helpers and session tables), as the server owner
// until ora_logon proves a user's password; and it closes cleanly. Also through the sqlite3 shell.
#include "ChildSanitizer.h"
#include "ServerFixture.h"

#include <sqlite3.h>
#include <QProcess>
#include <QStandardPaths>

namespace servertest {
namespace {

const char* const kExtension = ENTREGA_SERVER_EXTENSION;

class ExtensionTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    withDemo();
    addUser("ALMOX1", "senha123");
  }

  void TearDown() override {
    if (db) {
      EXPECT_EQ(sqlite3_close(db), SQLITE_OK) << "a statement was left open";
    }
    ServerFixture::TearDown();
  }

  // A plain SQLite connection on the server file, with or without the extension.
  void connect(bool load) {
    ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &db), SQLITE_OK);
    if (!load) return;
    sqlite3_enable_load_extension(db, 1);
    char* error = nullptr;
    ASSERT_EQ(sqlite3_load_extension(db, kExtension, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
  }

  // The first column of the first row, or the error message.
  QString scalar(const char* sql, const QString& a = {}, const QString& b = {}) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
      return QString::fromUtf8(sqlite3_errmsg(db));
    const QByteArray first = a.toUtf8(), second = b.toUtf8();
    if (!a.isNull()) sqlite3_bind_text(s, 1, first.constData(), -1, SQLITE_TRANSIENT);
    if (!b.isNull()) sqlite3_bind_text(s, 2, second.constData(), -1, SQLITE_TRANSIENT);
    QString result;
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW)
      result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    else if (rc != SQLITE_DONE)
      result = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(s);
    return result;
  }

  sqlite3* db = nullptr;
};

TEST_F(ExtensionTest, AConnectionThatLoadsItIsASessionOfTheServer) {
  connect(true);
  EXPECT_EQ(scalar("SELECT ora_user()"), "ORVEX");
  EXPECT_EQ(scalar("SELECT orvex_formata_cnpj('12345678000195')"), "12.345.678/0001-95");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"ORVEX.ORVEX_SESSION\""), "0");
  // The session routines keep state and cached statements; the connection still closes.
  scalar("SELECT orvex_pkg_orvex_set_empresa(2)");
  EXPECT_EQ(scalar("SELECT orvex_pkg_orvex_get_empresa()"), "2");
  EXPECT_EQ(scalar("SELECT orvex_tem_permissao('print', 'F_Vale_Funcionario')"), "1");
  EXPECT_EQ(scalar("SELECT orvex_mat_estoque_atual_almoxarifado(2, 3, 999999)"), "48.0");
}

TEST_F(ExtensionTest, OraLogonProvesThePasswordOnceAndDropsTheOwnersRights) {
  connect(true);
  EXPECT_TRUE(scalar("SELECT ora_logon(?1, ?2)", "ALMOX1", "errada").startsWith("ORA-01017"));
  EXPECT_EQ(scalar("SELECT ora_user()"), "ORVEX");
  EXPECT_EQ(scalar("SELECT ora_logon(?1, ?2)", "almox1", "senha123"), "");
  EXPECT_EQ(scalar("SELECT ora_user()"), "ALMOX1");
  EXPECT_TRUE(scalar("SELECT COUNT(*) FROM \"ORVEX.SENHA\"").contains("not authorized"));
  EXPECT_TRUE(scalar("SELECT ora_logon(?1, ?2)", "ALMOX1", "senha123").startsWith("ORA-01031"));
}

// The rights hold for any SQLite client: after ora_logon the session reads and writes nothing of
// the product, changes nothing of the schema and sets no pragma, until it enables the role.
TEST_F(ExtensionTest, AUsersSessionHasTheUsersRights) {
  connect(true);
  ASSERT_EQ(scalar("SELECT ora_logon(?1, ?2)", "ALMOX1", "senha123"), "");
  const char* read = "SELECT COUNT(*) FROM \"ORVEX_MAT.MATERIAL\"";
  const char* grant =
      "INSERT INTO \"ORVEX.DIREITO_USUARIO\" (USERNAME, NOME_FORM, ACAO) VALUES ('ALMOX1', "
      "'*', 'print')";
  EXPECT_TRUE(scalar(read).contains("not authorized")) << scalar(read).toStdString();
  EXPECT_TRUE(scalar("SELECT NOME FROM \"ORVEX_MAT.MATERIAL\"").contains("is prohibited"));
  EXPECT_TRUE(scalar("PRAGMA foreign_keys = OFF").contains("not authorized"));
  EXPECT_TRUE(scalar("CREATE TABLE COPIA (A)").contains("not authorized"));
  EXPECT_TRUE(scalar("ATTACH ':memory:' AS OUTRA").contains("not authorized"));
  EXPECT_TRUE(scalar("SELECT orvex_mat_sincroniza_item(2026, 3, 2)").contains("not authorized"));
  EXPECT_TRUE(
      scalar("SELECT ora_set_role(?1, ?2)", "ORVEX_USER", "ERRADA123").contains("ORA-01979"));
  EXPECT_EQ(scalar("SELECT ora_set_role(?1, ?2)", "ORVEX_USER", rolePassword()), "");
  EXPECT_EQ(scalar(read).toInt(), 1016);
  EXPECT_TRUE(scalar(grant).contains("not authorized")) << scalar(grant).toStdString();
  EXPECT_TRUE(scalar("SELECT orvex_mat_sincroniza_item(2026, 3, 2)").contains("not authorized"));
}

TEST_F(ExtensionTest, TheTriggersOfTheServerNeedIt) {
  // A withdrawn quantity changed after the delivery of requisition 2026/3 moves the stock.
  const char* update =
      "UPDATE \"ORVEX_MAT.ITEM_REQUISICAO\" SET QUANTIDADE_RETIRADA = QUANTIDADE_RETIRADA + 1 "
      "WHERE ANO_REQUISICAO = 2026 AND NUMERO_REQUISICAO = 3 AND CODIGO_MATERIAL = 2";
  connect(false);
  EXPECT_TRUE(scalar(update).contains("no such function")) << scalar(update).toStdString();
  ASSERT_EQ(sqlite3_close(db), SQLITE_OK);
  db = nullptr;
  connect(true);
  const char* stock = "SELECT orvex_mat_estoque_atual_almoxarifado(2, 3, 999999)";
  const double before = scalar(stock).toDouble();
  EXPECT_EQ(scalar(update), "");
  EXPECT_EQ(scalar(stock).toDouble(), before - 1);
}

TEST_F(ExtensionTest, TheSqliteShellLoadsIt) {
  const QString shell = QStandardPaths::findExecutable("sqlite3");
  if (shell.isEmpty()) GTEST_SKIP() << "the sqlite3 shell is not installed";
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  testsupport::preloadSanitizerRuntime(env);  // the shell is not built with it; the extension is
  p.setProcessEnvironment(env);
  p.start(shell, {path(), QStringLiteral(".load %1").arg(kExtension),
                  "SELECT ora_user(), orvex_pkg_orvex_get_empresa(), "
                  "orvex_formata_cnpj('12345678000195');"});
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), "ORVEX|1|12.345.678/0001-95\n")
      << p.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace servertest
