// Rights as an Oracle server has them: a user's session reads and writes nothing of the product's
// schemas until it enables the role with the role's password, then what the role was granted;
// the users, their passwords, their rights and the grants stay the owner's. A refusal is
// ORA-01031 and writes nothing. The grants are those docs/oracle/site-objects.sql gives an
// Oracle server.
#include "DeliveryFootprint.h"
#include "ServerFixture.h"
#include "StatementCatalog.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "server/Internal.h"

#include <QFile>
#include <QRegularExpression>

namespace servertest {
namespace {

const QString kRefused = QStringLiteral("ORA-01031: insufficient privileges");

class RightsTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    demo = withDemo();
  }

  std::unique_ptr<db::Database> as(const QString& user) {
    return connectAs(user, demo.passwords.value(user));
  }
  std::unique_ptr<db::Database> withRole(const QString& user) {
    auto d = as(user);
    d->setRole(QStringLiteral("ORVEX_USER"), rolePassword());
    return d;
  }

  // The error the statement fails with; empty when it runs.
  static QString outcome(db::Database& d, const QString& sql, const QVariantMap& binds = {}) {
    try {
      if (sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
        rows(d, sql, binds);
      else
        exec(d, sql, binds);
    } catch (const db::DatabaseError& e) {
      return e.message();
    }
    return {};
  }

  // Everything the refused statements below could change, read by the owner.
  QList<QVariantList> footprint() {
    QStringList statements = screentest::deliveryFootprintSql();
    statements << "SELECT * FROM ORVEX_MAT.VALE_FUNCIONARIOS ORDER BY 1"
               << "SELECT * FROM ORVEX.DIREITO_USUARIO ORDER BY 1, 2, 3"
               << "SELECT USERNAME, USER_ID FROM ORVEX.USUARIO ORDER BY 1"
               << "SELECT TIPO, NOME, HASH FROM ORVEX.SENHA ORDER BY 1, 2"
               << "SELECT * FROM ORVEX.PRIVILEGIO ORDER BY 1, 2, 3"
               << "SELECT * FROM ORVEX_MAT.MATERIAL ORDER BY 1";
    auto d = owner();
    return screentest::rowsOf(d->databaseName(), statements);
  }

  server::DemoResult demo;
};

struct Case {
  const char* name;
  const char* sql;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// What the demo user MSOUZA tried, and more: none of it with the role off.
const Case kWithoutRole[] = {
    {"UpdateAnApprovedQuantity",
     "UPDATE ORVEX_MAT.ITEM_REQUISICAO SET QUANTIDADE_APROVADA = 999 "
     "WHERE ANO_REQUISICAO = 2026 AND NUMERO_REQUISICAO = 1"},
    {"DeleteEveryVoucher", "DELETE ORVEX_MAT.VALE_FUNCIONARIOS"},
    {"InsertAPrintRight",
     "INSERT INTO ORVEX.DIREITO_USUARIO (USERNAME, NOME_FORM, ACAO) VALUES ('MSOUZA', '*', "
     "'print')"},
    {"ReadMaterials", "SELECT NOME FROM ORVEX_MAT.MATERIAL"},
    {"ReadTheEmployees", "SELECT COUNT(*) FROM ORVEX_RH.FUNCIONARIO"},
    {"ConfirmADelivery", "BEGIN ORVEX_MAT.CONFIRMAR_SAIDA_MATERIAL(2026, 7, 'MSOUZA'); END;"},
    {"RunACompanyRoutine", "SELECT ORVEX.PKG_ORVEX.GET_EMPRESA E FROM DUAL"},
    {"TakeAVoucherKey", "SELECT ORVEX_MAT.SQ_VALE_FUNCIONARIO.NEXTVAL N FROM DUAL"},
    {"ReadTheSessionTable", "SELECT * FROM ORVEX.ORVEX_SESSION"},
};

// Still refused once the role is on: the server's own tables, what the role was not granted,
// and the schema itself.
const Case kWithRole[] = {
    {"InsertAPrintRight",
     "INSERT INTO ORVEX.DIREITO_USUARIO (USERNAME, NOME_FORM, ACAO) VALUES ('MSOUZA', '*', "
     "'print')"},
    {"DeleteTheRights", "DELETE ORVEX.DIREITO_USUARIO"},
    {"RenameAUser", "UPDATE ORVEX.USUARIO SET USER_ID = 7 WHERE USERNAME = 'MSOUZA'"},
    {"ReadThePasswords", "SELECT HASH FROM ORVEX.SENHA"},
    {"GrantItself", "INSERT INTO ORVEX.PRIVILEGIO VALUES ('MSOUZA', 'ORVEX.SENHA', 'SELECT')"},
    {"DeleteEveryVoucher", "DELETE ORVEX_MAT.VALE_FUNCIONARIOS"},
    {"MarkARequisitionDelivered",
     "UPDATE ORVEX_MAT.REQUISICAO SET ATENDIDA = 1 WHERE ANO_REQUISICAO = 2026"},
    {"WriteAStockMovement", "DELETE ORVEX_MAT.MOVIMENTO_ESTOQUE"},
    {"ChangeAMaterial", "UPDATE ORVEX_MAT.MATERIAL SET CUSTO_UNITARIO = 0"},
    {"CreateATable", "CREATE TABLE ORVEX_MAT.COPIA (A NUMBER)"},
    {"DropAView", "DROP VIEW ORVEX_MAT.V_ALMOXARIFADO"},
};

class WithoutTheRole : public RightsTest, public ::testing::WithParamInterface<Case> {};
class WithTheRole : public RightsTest, public ::testing::WithParamInterface<Case> {};

TEST_P(WithoutTheRole, IsRefusedAndWritesNothing) {
  const auto before = footprint();
  auto msouza = as("MSOUZA");
  EXPECT_EQ(outcome(*msouza, QString::fromUtf8(GetParam().sql)), kRefused);
  EXPECT_EQ(footprint(), before);
}

TEST_P(WithTheRole, IsStillRefusedAndWritesNothing) {
  const auto before = footprint();
  auto msouza = withRole("MSOUZA");
  EXPECT_EQ(outcome(*msouza, QString::fromUtf8(GetParam().sql)), kRefused);
  EXPECT_EQ(footprint(), before);
}

INSTANTIATE_TEST_SUITE_P(Msouza, WithoutTheRole, ::testing::ValuesIn(kWithoutRole),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Msouza, WithTheRole, ::testing::ValuesIn(kWithRole),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RightsTest, WithoutTheRoleOnlyTheLoginsOwnNeedsRun) {
  auto msouza = as("MSOUZA");
  EXPECT_EQ(scalar(*msouza, "select user \"USER\" from dual").toString(), "MSOUZA");
  EXPECT_FALSE(scalar(*msouza, "SELECT SYSDATE \"Data\" FROM DUAL").isNull());
  EXPECT_EQ(
      scalar(*msouza, "SELECT user_id id FROM all_users WHERE username = :u", {{"u", "MSOUZA"}})
          .isNull(),
      false);
  EXPECT_EQ(outcome(*msouza, "SET ROLE ORVEX_USER IDENTIFIED BY " + rolePassword()), "");
}

TEST_F(RightsTest, WithTheRoleTheScreensWorkAndTheirWritesLand) {
  auto msouza = withRole("MSOUZA");
  EXPECT_EQ(scalar(*msouza, "SELECT NOME FROM ORVEX_MAT.MATERIAL WHERE CODIGO_MATERIAL = 1")
                .toString()
                .isEmpty(),
            false);
  exec(*msouza,
       "UPDATE ORVEX_MAT.ITEM_REQUISICAO SET QUANTIDADE_RETIRADA = 1 "
       "WHERE ANO_REQUISICAO = 2026 AND NUMERO_REQUISICAO = 7 AND CODIGO_MATERIAL = 5");
  confirmDelivery(*msouza, 2026, 7, "MSOUZA");
  EXPECT_GT(scalar(*msouza, "SELECT ORVEX_MAT.SQ_VALE_FUNCIONARIO.NEXTVAL N FROM DUAL").toInt(), 0);
  auto check = owner();
  EXPECT_EQ(scalar(*check,
                   "SELECT ATENDIDA FROM ORVEX_MAT.REQUISICAO WHERE ANO_REQUISICAO = 2026 AND "
                   "NUMERO_REQUISICAO = 7")
                .toInt(),
            1);
}

// The library's own queries, prepared before the role is on, run once it is: SQLite prepares
// them again on the new rights.
TEST_F(RightsTest, EnablingTheRoleChecksPreparedStatementsAgain) {
  auto msouza = as("MSOUZA");
  auto query = db::makeTempQuery(msouza->databaseName());
  query->setSqlText("SELECT COUNT(*) FROM ORVEX_MAT.MATERIAL");
  EXPECT_THROW(query->open(), db::DatabaseError);
  msouza->setRole(QStringLiteral("ORVEX_USER"), rolePassword());
  query->close();
  query->open();
  EXPECT_GT(query->field(0).asInteger(), 0);
}

TEST_F(RightsTest, AWrongRolePasswordEnablesNothing) {
  auto msouza = as("MSOUZA");
  EXPECT_THROW(msouza->setRole(QStringLiteral("ORVEX_USER"), QStringLiteral("ERRADA123")),
               db::DatabaseError);
  EXPECT_EQ(outcome(*msouza, "SELECT NOME FROM ORVEX_MAT.MATERIAL"), kRefused);
}

// Every statement of the screens, as the demo user without the role: each that names a product
// object is refused, the others (USER, SYSDATE, DUAL) run, and nothing is written.
TEST_F(RightsTest, TheScreensStatementsNeedTheRole) {
  const auto before = footprint();
  auto msouza = as("MSOUZA");
  int refused = 0;
  for (ScreenStatement s : screenStatements()) {
    if (s.name.endsWith(QLatin1String("role"))) continue;
    SCOPED_TRACE(s.name.toStdString());
    const bool product = s.sql.contains(QLatin1String("orvex"), Qt::CaseInsensitive);
    QString got;
    try {
      auto query = db::makeTempQuery(msouza->databaseName());
      query->setSqlText(s.sql);
      for (auto it = s.binds.cbegin(); it != s.binds.cend(); ++it)
        query->paramByName(it.key()).setValue(it.value());
      if (s.query)
        query->open();
      else
        query->execSql();
    } catch (const db::DatabaseError& e) {
      got = e.message();
    }
    EXPECT_EQ(got, product ? kRefused : QString());
    refused += product ? 1 : 0;
  }
  EXPECT_GT(refused, 30);
  EXPECT_EQ(footprint(), before);
}

TEST_F(RightsTest, TheOwnerKeepsEverything) {
  auto d = owner();
  exec(*d,
       "INSERT INTO ORVEX.DIREITO_USUARIO (USERNAME, NOME_FORM, ACAO) VALUES ('MSOUZA', '*', "
       "'print')");
  EXPECT_EQ(scalar(*d, "SELECT COUNT(*) FROM ORVEX.SENHA").toInt(), 6);  // 5 users and the role
  exec(*d,
       "UPDATE ORVEX_MAT.MATERIAL SET CUSTO_UNITARIO = CUSTO_UNITARIO WHERE CODIGO_MATERIAL = 1");
}

TEST_F(RightsTest, UsersPasswordsAndRightsAreTheOwnersToChange) {
  auto app = withRole(QString::fromLatin1(server::kDemoAccount));
  const auto before = footprint();
  auto refused = [](const std::function<void()>& act) {
    try {
      act();
    } catch (const db::DatabaseError& e) {
      return e.message();
    }
    return QString();
  };
  EXPECT_EQ(refused([&] {
              server::setUserPassword(*app, "MSOUZA", "outra123", server::HashCost::Minimum);
            }),
            kRefused);
  EXPECT_EQ(refused([&] { server::grantRight(*app, "MSOUZA", "*", "print"); }), kRefused);
  EXPECT_EQ(refused([&] {
              server::setRolePassword(*app, "ORVEX_USER", "NOVA1234", server::HashCost::Minimum);
            }),
            kRefused);
  EXPECT_EQ(footprint(), before);
}

// An unknown name costs the same password verification as a known one with a wrong password,
// so the time of a refusal does not tell which names exist.
TEST_F(RightsTest, AnUnknownUserCostsOneVerificationAsAKnownOneDoes) {
  for (const char* user : {"MSOUZA", "NINGUEM"}) {
    const quint64 before = server::passwordVerifications();
    EXPECT_THROW(connectAs(QString::fromLatin1(user), "errada12"), db::DatabaseError) << user;
    EXPECT_EQ(server::passwordVerifications() - before, 1u) << user;
  }
}

// The role's grants on the embedded server are the GRANT statements the Oracle site script gives
// the role, one for one.
TEST_F(RightsTest, TheRolesGrantsAreTheOracleScriptsGrants) {
  QFile script(QStringLiteral(ENTREGA_SITE_OBJECTS));
  ASSERT_TRUE(script.open(QIODevice::ReadOnly));
  static const QRegularExpression grant(
      QStringLiteral(R"(^GRANT ([A-Z, ]+) ON ([A-Z_.]+) TO ORVEX_USER;)"),
      QRegularExpression::MultilineOption);
  QStringList oracle;
  for (auto it = grant.globalMatch(QString::fromUtf8(script.readAll())); it.hasNext();) {
    const auto m = it.next();
    for (const QString& privilege : m.captured(1).split(QLatin1Char(',')))
      oracle << m.captured(2) + QLatin1Char(' ') + privilege.trimmed();
  }
  auto d = owner();
  QStringList embedded;
  for (const QVariantList& row :
       rows(*d, "SELECT OBJETO, PRIVILEGIO FROM ORVEX.PRIVILEGIO WHERE GRANTEE = 'ORVEX_USER'"))
    embedded << row[0].toString() + QLatin1Char(' ') + row[1].toString();
  oracle.sort();
  embedded.sort();
  EXPECT_EQ(embedded, oracle);
  EXPECT_GT(oracle.size(), 30);
}

}  // namespace
}  // namespace servertest
