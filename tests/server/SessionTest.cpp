// Sessions: login with Argon2id passwords, the role and its password, the company of each
// connection, the private session table, the rights check and the protected password table.
#include "ServerFixture.h"

#include "platform/db/Error.h"
#include "platform/db/sqlite/SqliteDriver.h"

namespace servertest {
namespace {

// Checks what a connection may see and keep for itself: who can log in, which role it holds, its
// company, session rows and formats, and which tables stay closed to it. Tests add the users they
// need through the owner and then connect as them. Where a setting must be private, two
// connections are open on the same file and the second is read after the first has changed.
// Refusals arrive as db::DatabaseError, so those tests check the thrown error and not a result.
class SessionTest : public ServerFixture {};

TEST_F(SessionTest, LoginAcceptsRightPasswordAndKeepsNamesInUpperCase) {
  addUser("jsilva", "segredo7");
  // The user was added in lower case and logs in with three spellings, one padded with spaces;
  // each must come back as the same upper-case name.
  for (const QString& name :
       {QStringLiteral("jsilva"), QStringLiteral("JSilva"), QStringLiteral(" JSILVA ")}) {
    auto d = connectAs(name, "segredo7");
    EXPECT_EQ(scalar(*d, "select user \"USER\" from dual").toString(), "JSILVA");
  }
  auto d = owner();
  EXPECT_EQ(scalar(*d, "SELECT user_id id FROM all_users\nWHERE  username = :usuario ",
                   {{"usuario", "JSILVA"}})
                .isNull(),
            false);
}

TEST_F(SessionTest, LoginRefusesEverythingElseWithOneMessage) {
  addUser("JSILVA", "segredo7");
  addUser("MSOUZA", "outra123");
  struct Case {
    const char* user;
    const char* password;
  };
  // Passwords are case-sensitive although names are not, so SEGREDO7 fails. outra123 is a valid
  // password, but of the other user, and NINGUEM was never added.
  const Case cases[] = {
      {"JSILVA", "segredo8"},  {"JSILVA", "SEGREDO7"}, {"JSILVA", "outra123"},
      {"NINGUEM", "segredo7"}, {"", "segredo7"},       {"JSILVA", ""},
      {"ORVEX", "segredo7"},
  };
  for (const Case& c : cases) {
    try {
      connectAs(QString::fromUtf8(c.user), QString::fromUtf8(c.password));
      // This failure is not fatal and throws nothing, so the remaining pairs are still tried.
      ADD_FAILURE() << "accepted " << c.user;
    } catch (const db::DatabaseError& e) {
      // One text for an unknown name and for a wrong password keeps the reply from telling which
      // names exist.
      EXPECT_EQ(e.message(), "ORA-01017: invalid username/password; logon denied") << c.user;
      EXPECT_EQ(e.category(), db::ErrorCategory::Auth);
    }
  }
}

TEST_F(SessionTest, ChangedPasswordReplacesTheOldOne) {
  addUser("JSILVA", "primeira1");
  addUser("JSILVA", "segunda2");
  EXPECT_THROW(connectAs("JSILVA", "primeira1"), db::DatabaseError);
  EXPECT_NO_THROW(connectAs("JSILVA", "segunda2"));
}

TEST_F(SessionTest, RolePasswordRightAndWrong) {
  addUser("ENTREGA_APP", "abc1234");
  auto d = connectAs("ENTREGA_APP", "abc1234");
  // With an empty password the statement below would end after BY, so the test stops here.
  ASSERT_FALSE(rolePassword().isEmpty());
  EXPECT_NO_THROW(exec(*d, "SET ROLE ORVEX_USER IDENTIFIED BY " + rolePassword()));
  try {
    exec(*d, "SET ROLE ORVEX_USER IDENTIFIED BY NAOEESTA123");
    ADD_FAILURE() << "wrong role password accepted";
  } catch (const db::DatabaseError& e) {
    EXPECT_EQ(e.message(), "ORA-01979: missing or invalid password for role 'ORVEX_USER'");
  }
}

TEST_F(SessionTest, TheRolePasswordStaysOutOfEveryCachedTranslatedOrErrorText) {
  addUser("ENTREGA_APP", "abc1234");
  auto d = connectAs("ENTREGA_APP", "abc1234");
  const QString wrong = "ERRADA987";
  EXPECT_NO_THROW(d->setRole("orvex_user", rolePassword()));
  try {
    d->setRole("ORVEX_USER", wrong);
    ADD_FAILURE() << "wrong role password accepted";
  } catch (const db::DatabaseError& e) {
    EXPECT_EQ(e.message(), "ORA-01979: missing or invalid password for role 'ORVEX_USER'");
    EXPECT_EQ(e.category(), db::ErrorCategory::Auth);
  }
  // Typed in by hand the statement still works; its translation is not kept.
  EXPECT_NO_THROW(exec(*d, "SET ROLE ORVEX_USER IDENTIFIED BY " + rolePassword()));
  // The role argument has to be a bare name: a text that carries its own IDENTIFIED BY clause must
  // be refused, not pasted into the statement.
  EXPECT_THROW(d->setRole("ORVEX_USER IDENTIFIED BY X, DBA", wrong), db::DatabaseError);

  auto& connection = static_cast<db::sqlite::SqliteConnection&>(d->connection());
  const QStringList texts = connection.cachedTexts();
  // Without this line an empty cache would pass the loop below with nothing checked. The entry
  // holds a placeholder where the password was.
  EXPECT_TRUE(texts.contains("SET ROLE ORVEX_USER IDENTIFIED BY :password"));
  for (const QString& text : texts) {
    EXPECT_FALSE(text.contains(rolePassword())) << text.toStdString();
    EXPECT_FALSE(text.contains(wrong)) << text.toStdString();
  }
}

TEST_F(SessionTest, CompanyBelongsToEachConnection) {
  auto a = owner();
  auto b = owner();
  const QString get = "select ORVEX.PKG_ORVEX.Get_Empresa EMPRESA from dual";
  EXPECT_EQ(scalar(*a, get).toInt(), 1);
  exec(*a, "BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(:empresa); END;", {{"empresa", 2.0}});
  EXPECT_EQ(scalar(*a, get).toInt(), 2);
  // Both connections use one file, so this 1 shows that the company belongs to the connection and
  // is not stored for all.
  EXPECT_EQ(scalar(*b, get).toInt(), 1);
  exec(*b, "BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(:empresa); END;", {{"empresa", 3.0}});
  EXPECT_EQ(scalar(*a, get).toInt(), 2);
  EXPECT_EQ(scalar(*b, get).toInt(), 3);
}

TEST_F(SessionTest, SessionTableIsPrivateToEachConnection) {
  auto host = owner();
  auto other = owner();
  const QString insert =
      "INSERT INTO orvex.orvex_session (name, c_value, n_value) VALUES (:n, :c, :v)";
  exec(*host, insert, {{"n", "*BDE*SERVER NAME"}, {"c", "ENTREGA"}, {"v", 1.0}});
  exec(*host, insert, {{"n", "*BDE*LANGUAGE"}, {"c", "2"}, {"v", 2.0}});
  exec(*other, insert, {{"n", "*BDE*LANGUAGE"}, {"c", "3"}, {"v", 1.0}});
  const QString read =
      "select * from orvex.orvex_session where name like '*BDE*%' order by n_value";
  const auto mine = rows(*host, read);
  // The rows come by n_value, so ENTREGA with 1 precedes the language with 2. A shorter list would
  // make the indexing below run out of range, hence ASSERT.
  ASSERT_EQ(mine.size(), 2);
  EXPECT_EQ(mine[0][1].toString(), "ENTREGA");
  EXPECT_EQ(mine[1][1].toString(), "2");
  exec(*host, "delete orvex.orvex_session where name like '*BDE*%'");
  EXPECT_TRUE(rows(*host, read).isEmpty());
  // The delete on the first connection must leave this row, although its name matches the same
  // pattern.
  ASSERT_EQ(rows(*other, read).size(), 1);
  EXPECT_EQ(rows(*other, read)[0][1].toString(), "3");
}

// The formats the server's NLS set-up gives the session that runs it, and no other session.
TEST_F(SessionTest, NlsSetUpSetsTheSessionFormats) {
  auto d = owner();
  auto other = owner();
  auto formatsOf = [](db::Database& database) {
    auto& connection = dynamic_cast<db::sqlite::SqliteConnection&>(database.connection());
    return std::pair(connection.state().nlsDateFormat, connection.state().nlsNumericCharacters);
  };
  const auto before = formatsOf(*d);
  EXPECT_EQ(before.first, "DD/MM/RR");
  exec(*d, "BEGIN ORVEX.SET_NLS_PARAMETERS; END;");
  EXPECT_EQ(formatsOf(*d), std::pair(QStringLiteral("DD/MM/YYYY"), QStringLiteral(",.")));
  EXPECT_EQ(formatsOf(*other), before);
  // Dates without a mask come out and are read back in that format.
  EXPECT_EQ(scalar(*d, "SELECT TO_CHAR(DATE '2026-01-06') D FROM DUAL").toString(), "06/01/2026");
  // 6 January less 1 January is 5 days; read month first, as 1 June, the same text would give 151.
  EXPECT_EQ(scalar(*d, "SELECT TO_DATE('06/01/2026') - DATE '2026-01-01' N FROM DUAL").toDouble(),
            5.0);
}

TEST_F(SessionTest, RightsCheckFollowsGrants) {
  addUser("ALMOX1", "abc1234");
  addUser("ALMOX2", "abc1234");
  {
    // The owner's connection ends with this block, so the grant is in place before the two users
    // connect.
    auto o = owner();
    // The name is given in lower case and still reaches ALMOX1. The star covers the form asked for
    // below, while the right stays limited to print.
    server::grantRight(*o, "almox1", "*", "print");
  }
  const QString check = "SELECT ORVEX.TEM_PERMISSAO(:ACAO, :FORM) P FROM DUAL";
  auto one = connectAs("ALMOX1", "abc1234");
  auto two = connectAs("ALMOX2", "abc1234");
  // The routine is the role's to run, as the library's sessions have it.
  for (db::Database* d : {one.get(), two.get()}) d->setRole("ORVEX_USER", rolePassword());
  EXPECT_EQ(scalar(*one, check, {{"ACAO", "print"}, {"FORM", "F_Vale_Funcionario"}}).toInt(), 1);
  EXPECT_EQ(scalar(*one, check, {{"ACAO", "delete"}, {"FORM", "F_Vale_Funcionario"}}).toInt(), 0);
  EXPECT_EQ(scalar(*two, check, {{"ACAO", "print"}, {"FORM", "F_Vale_Funcionario"}}).toInt(), 0);
}

TEST_F(SessionTest, UsersCannotReadPasswordHashes) {
  addUser("JSILVA", "segredo7");
  auto user = connectAs("JSILVA", "segredo7");
  EXPECT_THROW(rows(*user, "SELECT * FROM ORVEX.SENHA"), db::DatabaseError);
  EXPECT_THROW(exec(*user, "DELETE FROM ORVEX.SENHA"), db::DatabaseError);
  auto o = owner();
  // Exactly one row of type U shows that a fresh server file brings no such row of its own.
  EXPECT_EQ(scalar(*o, "SELECT COUNT(*) FROM ORVEX.SENHA WHERE TIPO = 'U'").toInt(), 1);
  const QString hash = scalar(*o, "SELECT HASH FROM ORVEX.SENHA WHERE NOME = 'JSILVA'").toString();
  EXPECT_TRUE(hash.startsWith("$argon2id$")) << hash.toStdString();
  EXPECT_FALSE(hash.contains("segredo7"));
}

}  // namespace
}  // namespace servertest
