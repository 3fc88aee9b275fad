// The shared database and environment routines, and the connection data module's own
// connection with its after-connect steps, on a copy of the demo server.
#include "CaseNames.h"
#include "DemoServer.h"
#include "MemoryDataSet.h"
#include "QtPrinters.h"

#include "data/DataModuleLibrary.h"
#include "data/SharedRoutines.h"
#include "data/SharedRoutinesStatements.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/sqlite/ConnectionState.h"
#include "platform/settings/Settings.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>

using namespace entrega;

namespace {

// Checks the shared routines by comparing what they return with rows planted in a private server
// copy. Tests change data through the server object and read it back through routines that take no
// connection argument, so the fixture's open connection has to exist first. DataModuleTest reuses
// the server but leaves the connecting to the module, which does it on the first statement. The
// data set, terminal name and localizer tests need no server at all.
class SharedRoutinesTest : public ::testing::Test {
 protected:
  void SetUp() override { database = server.openDatabase(); }
  void TearDown() override { database.reset(); }
  // Declared before the connection, so it is destroyed after it even if TearDown is never reached.
  screentest::DemoServer server;
  std::unique_ptr<db::Database> database;
};

TEST_F(SharedRoutinesTest, ServerClockUserAndCompany) {
  const QDateTime fixed(QDate(2026, 12, 15), QTime(9, 30, 0));
  db::sqlite::setServerClock([fixed] { return fixed; });
  EXPECT_EQ(DataHoraServidor(), fixed);
  // Takes the fixed clock away again for later tests. The check above is an EXPECT, which does not
  // end the test, so this line runs even when it fails.
  db::sqlite::setServerClock({});
  EXPECT_EQ(UsuarioBanco(), "ORVEX");
  EXPECT_EQ(EmpresaAtual().toLongLong(), 1);
}

TEST_F(SharedRoutinesTest, CompanyNameIsUpperCasedOnlyForAsciiLetters) {
  EXPECT_EQ(NomeEmpresa(1), QStringLiteral("ORVEX INDúSTRIA METALúRGICA LTDA"));
  EXPECT_EQ(NomeEmpresa(99), "");
  database->close();  // a code of zero or less never reaches the server
  EXPECT_EQ(NomeEmpresa(0), "<Todas>");
  EXPECT_EQ(NomeEmpresa(-3), "<Todas>");
}

TEST_F(SharedRoutinesTest, LogoOfTheCurrentCompanyOrNone) {
  EXPECT_FALSE(LogotipoEmpresa().isNull());
  // Company 1 is the session's current company here, so changing its row changes what the routine
  // finds.
  server.exec("UPDATE ORVEX_FIS.EMPRESA SET LOGOTIPO = NULL WHERE CODIGO_EMPRESA = 1");
  EXPECT_TRUE(LogotipoEmpresa().isNull());
  server.exec("UPDATE ORVEX_FIS.EMPRESA SET LOGOTIPO = 'nada' WHERE CODIGO_EMPRESA = 1");
  EXPECT_TRUE(LogotipoEmpresa().isNull());  // no bitmap, no message
}

TEST_F(SharedRoutinesTest, ConfigurationValueOrNullWithoutARow) {
  EXPECT_EQ(ValorConfiguracao("plano_contas_unificado").toDouble(), 1.0);
  server.exec("DELETE ORVEX.CONFIG_ORVEX");
  // The missing row gives null and not 0, so a caller can tell "not configured" from "switched
  // off".
  EXPECT_TRUE(db::isNull(ValorConfiguracao("plano_contas_unificado")));
}

TEST_F(SharedRoutinesTest, BuscaValorSendsThePredicateOnASecondLine) {
  EXPECT_EQ(
      data::buscaValorSql("ORVEX_MAT.V_Almoxarifado", "Nome", "Codigo_Almoxarifado", ""),
      (QStringList{"SELECT Nome FROM ORVEX_MAT.V_Almoxarifado WHERE Codigo_Almoxarifado = :1"}));
  // An extra predicate is wrapped in parentheses, so an OR inside it stays subordinate to the key
  // condition. Without one, as above, the list has a single line and no dangling AND.
  EXPECT_EQ(data::buscaValorSql("T", "C", "K", "X = 1"),
            (QStringList{"SELECT C FROM T WHERE K = :1", "AND (X = 1)"}));
  EXPECT_EQ(
      BuscaValor("ORVEX_MAT.V_Almoxarifado", "Nome", "Codigo_Almoxarifado", "", 3.0).toString(),
      "ALMOXARIFADO DE EPI");
  EXPECT_TRUE(db::isNull(
      BuscaValor("ORVEX_MAT.V_Almoxarifado", "Nome", "Codigo_Almoxarifado", "", 3.0 + 100)));
  // Row 3 exists, as the first lookup showed, but 3 > 3 is false, so the added predicate alone
  // turns the result into null.
  EXPECT_TRUE(db::isNull(BuscaValor("ORVEX_MAT.V_Almoxarifado", "Nome", "Codigo_Almoxarifado",
                                    "CODIGO_ALMOXARIFADO > 3", 3.0)));
}

TEST_F(SharedRoutinesTest, BuscaValorBindsTheKeySoATypedTextCannotChangeTheStatement) {
  // Pasted between quotes this would read '1' OR '1'='1', true for every row. Bound, it is
  // compared as one whole text and matches no material.
  const QString hostile = "1' OR '1'='1";
  EXPECT_TRUE(db::isNull(BuscaValor("ORVEX_MAT.MATERIAL", "NOME", "CODIGO_MATERIAL", "", hostile)));
}

TEST_F(SharedRoutinesTest, SessionParametersAreReadInOrderAndDeleted) {
  server.exec("SELECT 1 FROM DUAL");
  auto insert = [](const QString& name, const QString& value, int order) {
    auto q = db::makeTempQuery();
    q->setSql({"INSERT INTO orvex.orvex_session (name, c_value, n_value) VALUES (:N, :C, :O)"});
    q->paramByName("N").setAsString(name);
    q->paramByName("C").setAsString(value);
    q->paramByName("O").setAsFloat(order);
    q->execSql();
  };
  // The rows go in with orders 2, 1, 3, 4, so the expected text can come out right only if the
  // routine sorts by n_value and not by insertion.
  insert("*BDE*USER NAME", "ENTREGA_APP", 2);
  insert("*BDE*SERVER NAME", "srv", 1);
  insert("OUTRO", "x", 3);
  insert("*BDE*A*BDE*B", "v", 4);  // every occurrence of the marker goes
  EXPECT_EQ(ParametrosSessaoBDE(), "SERVER NAME=srv\nUSER NAME=ENTREGA_APP\nAB=v");
  EXPECT_EQ(ParametrosSessaoBDE(), "");  // read once
  auto q = db::makeTempQuery();
  q->setSql({"SELECT COUNT(*) FROM orvex.orvex_session"});
  q->open();
  // Four rows went in and three carried the marker. OUTRO does not, so it is neither returned nor
  // deleted.
  EXPECT_EQ(q->field(0).asInteger(), 1);
}

// The right is the server's answer for the session's user: the owner holds every right; of the
// demo users only ALMOX1 (and the library's account) holds the print right, on every form.
TEST_F(SharedRoutinesTest, PrintRightComesFromTheServerForTheSessionsUser) {
  EXPECT_TRUE(TemPermissao("print", "F_Vale_Funcionario"));
  EXPECT_TRUE(TemPermissao("excluir", "F_Vale_Funcionario"));
  struct Right {
    const char* user;
    const char* action;
    bool held;
  };
  // The two ALMOX1 print rows differ only in case and expect the same answer: the action name is
  // matched without regard to case.
  for (const Right& r : {Right{"ALMOX1", "print", true}, Right{"ALMOX1", "PRINT", true},
                         Right{"ALMOX1", "excluir", false}, Right{"ENTREGA_APP", "print", true},
                         Right{"ALMOX2", "print", false}, Right{"JSILVA", "print", false},
                         Right{"MSOUZA", "print", false}}) {
    // Closes the old session first. The assignment alone would open the new connection while the
    // old one still existed.
    database.reset();
    database = server.openAs(QString::fromLatin1(r.user));
    // An ASSERT, because the rights checked below mean nothing if the session belongs to another
    // user.
    ASSERT_EQ(UsuarioBanco(), QString::fromLatin1(r.user));
    EXPECT_EQ(TemPermissao(QString::fromLatin1(r.action), "F_Vale_Funcionario"), r.held)
        << r.user << " " << r.action;
    EXPECT_EQ(TemPermissao(QString::fromLatin1(r.action), "F_Saida_Material"), r.held)
        << r.user << " " << r.action;
  }
}

struct TerminalCase {
  const char* name;
  const char* clientName;  // nullptr: unset
  bool computerName;       // the result is the computer's own name
  const char* expected;    // when not the computer name
};

// Found by GoogleTest through the type's namespace, so a failing case is reported by its name
// instead of its raw bytes.
void PrintTo(const TerminalCase& c, std::ostream* os) {
  *os << c.name;
}

class NomeTerminalCases : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(NomeTerminalCases, UsesAUsableClientNameElseTheComputerName) {
  const TerminalCase& c = GetParam();
  if (c.clientName)
    qputenv("ClientName", QByteArray(c.clientName));
  else
    qunsetenv("ClientName");
  // The expected fallback is the host name up to the first dot, cut to 15 characters and
  // upper-cased: "pc-almoxarifado-2.rede.local" gives "PC-ALMOXARIFADO".
  const QString computer = QSysInfo::machineHostName().section('.', 0, 0).left(15).toUpper();
  EXPECT_EQ(NomeTerminal(), c.computerName ? computer : QString::fromUtf8(c.expected));
  // The environment belongs to the whole process, so the variable must not outlive the case.
  qunsetenv("ClientName");
}

// The first seven values are unusable and fall back to the computer name; the last three are
// accepted. Accepted names are trimmed and upper-cased in ASCII letters only, so "caixa-ção" keeps
// its ç and ã.
INSTANTIATE_TEST_SUITE_P(
    Cases, NomeTerminalCases,
    ::testing::Values(TerminalCase{"Unset", nullptr, true, ""},
                      TerminalCase{"Blank", "  ", true, ""},
                      TerminalCase{"Console", "Console", true, ""},
                      TerminalCase{"FontName", "MS Sans Serif", true, ""},
                      TerminalCase{"TooShort", "abc", true, ""},
                      TerminalCase{"QuestionMark", "bal?cao", true, ""},
                      TerminalCase{"Character255", "balc\xc3\xbf", true, ""},
                      // the comparison is exact
                      TerminalCase{"LowerCaseConsole", "console", false, "CONSOLE"},
                      TerminalCase{"Trimmed", " balcao01 ", false, "BALCAO01"},
                      TerminalCase{"AccentsKept", "caixa-ção", false, "CAIXA-çãO"}),
    casenames::ByName());

TEST(DataSetAlterado, CountsRealChangesOnly) {
  db::MemoryDataSet ds;
  EXPECT_FALSE(DataSetAlterado(nullptr));
  EXPECT_FALSE(DataSetAlterado(&ds));  // closed
  ds.setData(
      {{"A", db::FieldType::Float}, {"B", db::FieldType::String}, {"L", db::FieldType::Blob}},
      {{1.0, QStringLiteral("x"), QByteArray("img")}});
  ds.open();
  EXPECT_FALSE(DataSetAlterado(&ds));  // browse: only large binary fields could count
  ds.edit();
  // A number is compared with its old value, so assigning 1 over 1 is no change. The blob further
  // down counts as soon as it is assigned.
  ds.fieldByName("A").setAsFloat(1);  // the same value again
  EXPECT_FALSE(DataSetAlterado(&ds));
  ds.fieldByName("B").setAsString("y");
  EXPECT_TRUE(DataSetAlterado(&ds));
  ds.cancel();
  ds.edit();
  ds.fieldByName("L").setValue(QByteArray("img"));  // assigned, so modified, same content
  EXPECT_TRUE(DataSetAlterado(&ds));
  ds.cancel();
  ds.setData({{"A", db::FieldType::Float}}, {});
  ds.open();
  EXPECT_FALSE(DataSetAlterado(&ds));  // no current record
  // A new record with nothing entered is unchanged. The 0 assigned next replaces a null, not an
  // equal value, and so counts.
  ds.insert();
  EXPECT_FALSE(DataSetAlterado(&ds));
  ds.fieldByName("A").setAsFloat(0);
  EXPECT_TRUE(DataSetAlterado(&ds));
}

// The data module's own connection: the configured parameters from the settings, and the
// after-connect steps (role, NLS, company).
class DataModuleTest : public SharedRoutinesTest {
 protected:
  void SetUp() override {}  // the module opens the connection itself
  void TearDown() override {
    delete module;
    // Clears the global along with the module, so no later test reaches a deleted object through
    // it.
    DataModule_Library = nullptr;
  }
  // Builds the module on this test's server, then edits its parameters before anything connects.
  // The server path is needed only during construction. The DEFAULT COMPANY entry is replaced by
  // the argument; an empty argument leaves an empty entry, which removeAll drops, so the parameter
  // is absent and not blank.
  void createModule(const QString& defaultCompany) {
    qputenv("ENTREGA_SERVER_NAME", server.path().toUtf8());
    module = new TDataModule_Library();
    qunsetenv("ENTREGA_SERVER_NAME");
    QStringList params = module->Database1->params();
    params.replaceInStrings(QRegularExpression("^DEFAULT COMPANY=.*"), defaultCompany);
    params.removeAll(QString());
    module->Database1->setParams(params);
  }
  TDataModule_Library* module = nullptr;
};

TEST_F(DataModuleTest, OpensItsOwnConnectionAsTheAccountWithTheRoleAndCompany) {
  createModule("DEFAULT COMPANY=2");
  const QStringList params = module->Database1->params();
  EXPECT_EQ(params.first(), "SERVER NAME=" + server.path());
  EXPECT_TRUE(params.contains("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"));
  EXPECT_TRUE(params.contains("USER NAME=ENTREGA_APP"));
  EXPECT_EQ(UsuarioBanco(), "ENTREGA_APP");  // the first statement connects
  EXPECT_EQ(EmpresaAtual().toLongLong(), 2);
}

TEST_F(DataModuleTest, WithoutADefaultCompanyTheSessionUsesCompanyOne) {
  createModule("");
  EXPECT_EQ(EmpresaAtual().toLongLong(), 1);
  // Switches the company of the session that is already open, without reconnecting.
  module->SetEmpresa(2);
  EXPECT_EQ(EmpresaAtual().toLongLong(), 2);
}

TEST_F(DataModuleTest, ARefusedRoleFailsTheConnectionAndStopsTheSteps) {
  createModule("DEFAULT COMPANY=2");
  // Set after the module exists and still effective: the role password is read when connecting,
  // not at construction.
  qputenv("ENTREGA_ROLE_PASSWORD", "WRONG");
  try {
    UsuarioBanco();
    FAIL() << "the wrong role password was accepted";
  } catch (const db::DatabaseError& e) {
    EXPECT_TRUE(e.message().startsWith("ORA-01979")) << e.message().toStdString();
  }
  qunsetenv("ENTREGA_ROLE_PASSWORD");
  // The refused role must not leave a usable session behind, so the connection ends up closed.
  EXPECT_FALSE(module->Database1->connected());
}

TEST(Localizer, SelectsTheSecondLanguageClampedToTheLast) {
  QTemporaryDir dir;
  const QString path = dir.filePath("traducaodevexpress.ini");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[Portugues]\nmenu.delete=Excluir\n");
  file.close();
  Localizer one;
  ASSERT_TRUE(one.loadFromFile(path));
  // The index counts from 0, so 1 asks for the second section. This file has one, and the index is
  // clamped to 0.
  one.setLanguageIndex(1);
  one.setActive(true);
  EXPECT_EQ(one.languageIndex(), 0);
  EXPECT_EQ(one.text("menu.delete", "Delete"), "Excluir");
  // A key missing from the chosen language returns the caller's default text.
  EXPECT_EQ(one.text("menu.other", "Other"), "Other");

  // Adds a second section to the same file, so index 1 now exists and a fresh Localizer selects
  // English.
  ASSERT_TRUE(file.open(QIODevice::Append));
  file.write("[English]\nmenu.delete=Delete record\n");
  file.close();
  Localizer two;
  ASSERT_TRUE(two.loadFromFile(path));
  two.setLanguageIndex(1);
  EXPECT_EQ(two.text("menu.delete", "x"), "x");  // not active yet
  two.setActive(true);
  EXPECT_EQ(two.text("menu.delete", "x"), "Delete record");
  EXPECT_FALSE(Localizer().loadFromFile(dir.filePath("missing.ini")));
}

}  // namespace
