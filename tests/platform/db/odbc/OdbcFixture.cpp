// The ODBC driver's test fixture.
#include "OdbcFixture.h"

#include "platform/db/Query.h"

#include <sqlite3.h>

namespace odbctest {

// Opens databases through the ODBC driver and runs statements on them. The openers connect under
// an alias, and exec and rows find the connection by that alias alone, so the returned database
// must outlive their calls. SetUp skips the test body when the SQLite ODBC driver is absent.
void OdbcTest::SetUp() {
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

// The native handle is closed before ODBC opens the same file. A second call in one test runs its
// script on the file the first left.
std::unique_ptr<db::Database> OdbcTest::openPlain(const char* script, int rowset) {
  sqlite3* db = nullptr;
  sqlite3_open(plainPath().toUtf8().constData(), &db);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, script, nullptr, nullptr, &error);
  // On success error stays null, hence the fallback to empty text.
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
  // With no rows the result is an empty list, not a null row.
  for (; !q->eof(); q->next()) {
    QVariantList row;
    for (int i = 0; i < q->fieldCount(); ++i) row << q->field(i).value();
    result << row;
  }
  return result;
}

}  // namespace odbctest
