// The host's session: logged in as the library's account, with its role and company, and the
// connection rows it leaves in orvex.orvex_session for the library (never the password).
#include "HostSession.h"
#include "HostTestSupport.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

// Reads the connection rows back as text: name, character value, numeric value. The order by
// n_value is relied on by the tests, which use positions and the first and last row.
QList<QStringList> sessionRows(db::Database& database) {
  auto query = db::makeTempQuery(database.databaseName());
  query->setSql(
      {QStringLiteral("select name, c_value, n_value from orvex.orvex_session order by n_value")});
  query->open();
  QList<QStringList> rows;
  for (query->first(); !query->eof(); query->next())
    rows << QStringList{query->field(0).asString(), query->field(1).asString(),
                        query->field(2).asString()};
  return rows;
}

// The test server is one shared instance that the fixture only points to and does not own.
class SessionRowsTest : public ::testing::Test {
 protected:
  void SetUp() override { server = &hostapp::TestServer::instance(); }
  hostapp::TestServer* server = nullptr;
};

// The expected list is built by the function the host provides for it, from the same server file
// and account, so position i must match row i. Names are stored with a *BDE* prefix and numbered
// from 1.
TEST_F(SessionRowsTest, RowsCarryEveryParameterInOrderAndNoPassword) {
  host::HostSession session;
  session.open(server->serverFile());
  session.writeLibraryParameters();
  const QList<QStringList> rows = sessionRows(session.database());
  const QList<host::SessionParameter> expected =
      host::sessionParameters(QFileInfo(server->serverFile()).absoluteFilePath(), "ENTREGA_APP");
  // Fatal, because the loop indexes both lists with the same i.
  ASSERT_EQ(rows.size(), expected.size());
  for (int i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i][0], QStringLiteral("*BDE*") + expected[i].key);
    EXPECT_EQ(rows[i][1], expected[i].value) << expected[i].key.toStdString();
    EXPECT_EQ(rows[i][2], QString::number(i + 1));
  }
  // Written out literally, so that a mistake shared by both lists above would still show.
  EXPECT_EQ(rows.first()[0], QStringLiteral("*BDE*SERVER NAME"));
  EXPECT_EQ(rows.first()[1], QFileInfo(server->serverFile()).absoluteFilePath());
  QStringList names;
  for (const QStringList& row : rows) {
    names << row[0];
    EXPECT_FALSE(row[0].contains(QStringLiteral("PASSWORD"), Qt::CaseInsensitive));
    EXPECT_NE(row[1], server->password()) << "the password is never a value";
  }
  EXPECT_TRUE(names.contains(QStringLiteral("*BDE*USER NAME")));
  EXPECT_TRUE(names.contains(QStringLiteral("*BDE*DEFAULT COMPANY")));
  EXPECT_TRUE(names.contains(QStringLiteral("*BDE*LANGUAGE")));
}

// The second call must leave one set of rows, not two. The last row is the language, and its value
// 3 comes from the second argument, which shows that the new values replaced the old ones.
TEST_F(SessionRowsTest, WritingAgainReplacesTheRows) {
  host::HostSession session;
  session.open(server->serverFile());
  session.writeLibraryParameters();
  session.writeLibraryParameters(1, 3);
  const QList<QStringList> rows = sessionRows(session.database());
  // Only the number of parameters matters here, so any file and account will do.
  EXPECT_EQ(rows.size(), host::sessionParameters("x", "y").size());
  EXPECT_EQ(rows.last()[0], QStringLiteral("*BDE*LANGUAGE"));
  EXPECT_EQ(rows.last()[1], QStringLiteral("3"));
}

TEST_F(SessionRowsTest, APasswordParameterIsRefusedBeforeAnythingIsWritten) {
  host::HostSession session;
  session.open(server->serverFile());
  QList<host::SessionParameter> parameters = host::sessionParameters("x", "y");
  // Put last and in lower case: a check made row by row while writing would already have stored
  // the others, and the empty table below rules that out.
  parameters.append({QStringLiteral("password"), QStringLiteral("segredo")});
  EXPECT_THROW(host::writeSessionRows(session.database(), parameters), std::invalid_argument);
  EXPECT_TRUE(sessionRows(session.database()).isEmpty());
}

TEST_F(SessionRowsTest, SessionRunsAsTheAccountInCompanyOneAndGivesAHandle) {
  host::HostSession session;
  session.open(server->serverFile());
  ASSERT_NE(session.handle(), nullptr);
  auto query = db::makeTempQuery(session.database().databaseName());
  query->setSql(
      {QStringLiteral("select user \"USER\", ORVEX.PKG_ORVEX.Get_Empresa EMPRESA from dual")});
  query->open();
  EXPECT_EQ(query->field(0).asString(), QStringLiteral("ENTREGA_APP"));
  EXPECT_EQ(query->field(1).asString(), QStringLiteral("1"));
  // The query is closed before the session it runs on; after that the handle must be null again.
  query->close();
  session.close();
  EXPECT_EQ(session.handle(), nullptr);
}

TEST_F(SessionRowsTest, MissingAccountInTheSettingsIsReportedWithoutOpening) {
  // The variable belongs to the whole process, so it is saved here and put back at the end for the
  // tests that follow.
  const QByteArray saved = qgetenv("ENTREGA_CONFIG");
  qputenv("ENTREGA_CONFIG", (server->folder() + "/nenhum.conf").toUtf8());
  host::HostSession session;
  try {
    session.open(server->serverFile());
    // Not fatal, so the settings are restored below even when the session opens.
    ADD_FAILURE() << "opened without an account";
  } catch (const std::runtime_error& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("no database account")));
  }
  qputenv("ENTREGA_CONFIG", saved);
}

}  // namespace
