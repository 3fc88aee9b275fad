// The session parameters on a shared server, where one orvex.orvex_session holds the rows of
// every session: the library reads and deletes only its own session's rows. The shared server is
// played by a plain SQLite file reached in the oracle dialect (statements go as written), with
// the schema ORVEX attached and Oracle's SYS_CONTEXT('USERENV', 'SESSIONID') given to every
// SQLite connection of the test program.
#include "OdbcSite.h"
#include "QtPrinters.h"

#include "data/SharedRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QTemporaryDir>
#include <atomic>

using namespace entrega;

namespace {

std::atomic<qintptr> nextSession{1000};

// SYS_CONTEXT('USERENV', 'SESSIONID'): a number of its own for each connection.
void sysContext(sqlite3_context* context, int, sqlite3_value**) {
  sqlite3_result_int64(context, reinterpret_cast<qintptr>(sqlite3_user_data(context)));
}

int addSysContext(sqlite3* db, char**, const void*) {
  return sqlite3_create_function(db, "sys_context", 2, SQLITE_UTF8,
                                 reinterpret_cast<void*>(nextSession++), sysContext, nullptr,
                                 nullptr);
}

class SessionRowsOnASharedServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!odbctest::OdbcSite::instance().available())
      GTEST_SKIP() << "the SQLite ODBC driver (libsqliteodbc) is not installed";
    ASSERT_EQ(sqlite3_auto_extension(reinterpret_cast<void (*)()>(addSysContext)), SQLITE_OK);
    sqlite3* db = nullptr;
    sqlite3_open(dir.filePath("orvex.db").toUtf8().constData(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE orvex_session (name VARCHAR(100), c_value VARCHAR(4000), "
                 "n_value NUMERIC, session_id NUMERIC)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    library = session("data_base");
    host = session("OTHER_COUNTER");
  }

  void TearDown() override {
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(addSysContext));
  }

  std::unique_ptr<db::Database> session(const QString& alias) {
    auto d = std::make_unique<db::Database>();
    d->setDatabaseName(alias);
    d->setDriverName("ODBC");
    d->setParams({"SERVER NAME=" + odbctest::plainConnectionString(dir.filePath("main.db")),
                  "DIALECT=oracle"});
    d->open();
    exec(alias, "ATTACH DATABASE '" + dir.filePath("orvex.db") + "' AS orvex");
    return d;
  }

  static void exec(const QString& alias, const QString& sql, const QVariantMap& binds = {}) {
    auto q = db::makeTempQuery(alias);
    q->setSql({sql});
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
      q->paramByName(it.key()).setValue(it.value());
    q->execSql();
  }

  // What a host writes for its session (on the server the default of SESSION_ID fills it).
  static void write(const QString& alias, const QString& key, const QString& value, int order) {
    exec(alias,
         "INSERT INTO orvex.orvex_session (name, c_value, n_value, session_id) "
         "VALUES (:N, :V, :O, sys_context('USERENV', 'SESSIONID'))",
         {{"N", "*BDE*" + key}, {"V", value}, {"O", order}});
  }

  static QStringList left() {
    QStringList names;
    auto q = db::makeTempQuery("OTHER_COUNTER");
    q->setSql({"SELECT name FROM orvex.orvex_session ORDER BY name"});
    q->open();
    for (; !q->eof(); q->next()) names << q->field(0).asString();
    return names;
  }

  QTemporaryDir dir;
  std::unique_ptr<db::Database> library;
  std::unique_ptr<db::Database> host;
};

TEST_F(SessionRowsOnASharedServerTest, OnlyThisSessionsRowsAreReadAndDeleted) {
  write("data_base", "SERVER NAME", "ORVEXPRD", 1);
  write("OTHER_COUNTER", "SERVER NAME", "OUTRO", 1);
  write("data_base", "LANGUAGE", "2", 2);
  write("OTHER_COUNTER", "LANGUAGE", "3", 2);

  EXPECT_EQ(ParametrosSessaoBDE(), "SERVER NAME=ORVEXPRD\nLANGUAGE=2");
  EXPECT_FALSE(library->inTransaction());  // read and delete committed together
  EXPECT_EQ(left(), (QStringList{"*BDE*LANGUAGE", "*BDE*SERVER NAME"}));  // the other's rows
  EXPECT_EQ(ParametrosSessaoBDE(), "");                                   // read once
}

}  // namespace
