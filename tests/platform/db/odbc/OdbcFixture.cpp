// The ODBC driver's test fixture.
#include "OdbcFixture.h"

#include "platform/db/Query.h"

#include <sqlite3.h>
#include <atomic>

namespace odbctest {

namespace {

std::atomic<int> produced{0};

void counted(sqlite3_context* context, int, sqlite3_value**) {
  sqlite3_result_int(context, ++produced);
}

int addCounter(sqlite3* db, char**, const void*) {
  return sqlite3_create_function(db, "counted", 0, SQLITE_UTF8, nullptr, counted, nullptr, nullptr);
}

// Every connection the SQLite library opens in this process gets counted(), also those the
// SQLite ODBC driver opens.
const bool counterInstalled = [] {
  return sqlite3_auto_extension(reinterpret_cast<void (*)()>(addCounter)) == SQLITE_OK;
}();

}  // namespace

int countedRows() {
  return produced;
}

void resetCountedRows() {
  produced = 0;
}

void OdbcTest::SetUp() {
  ASSERT_TRUE(counterInstalled);
  if (!OdbcSite::instance().available())
    GTEST_SKIP() << "the SQLite ODBC driver (libsqliteodbc) is not installed";
  ASSERT_TRUE(dir.isValid());
}

std::unique_ptr<db::Database> OdbcTest::open(const QString& alias, const QStringList& params) {
  auto database = std::make_unique<db::Database>();
  database->setDatabaseName(alias);
  database->setDriverName(QStringLiteral("ODBC"));
  database->setParams(params);
  database->open();
  return database;
}

std::unique_ptr<db::Database> OdbcTest::openPlain(const char* script, int rowset) {
  sqlite3* db = nullptr;
  sqlite3_open(plainPath().toUtf8().constData(), &db);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, script, nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
  return open(QStringLiteral("Data_Base"),
              {QStringLiteral("SERVER NAME=") + plainConnectionString(plainPath()),
               QStringLiteral("DIALECT=oracle"), QStringLiteral("ROWSET SIZE=%1").arg(rowset)});
}

void exec(const QString& alias, const QString& sql, const QVariantMap& binds) {
  auto q = db::makeTempQuery(alias);
  q->setSqlText(sql);
  for (auto it = binds.cbegin(); it != binds.cend(); ++it)
    q->paramByName(it.key()).setValue(it.value());
  q->execSql();
}

QList<QVariantList> rows(const QString& alias, const QString& sql, const QVariantMap& binds) {
  auto q = db::makeTempQuery(alias);
  q->setSqlText(sql);
  for (auto it = binds.cbegin(); it != binds.cend(); ++it)
    q->paramByName(it.key()).setValue(it.value());
  q->open();
  QList<QVariantList> result;
  for (; !q->eof(); q->next()) {
    QVariantList row;
    for (int i = 0; i < q->fieldCount(); ++i) row << q->field(i).value();
    result << row;
  }
  return result;
}

}  // namespace odbctest
