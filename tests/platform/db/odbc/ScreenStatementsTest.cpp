// Every statement the screens send, prepared and run through the ODBC driver on a demo server
// (the library's account with its role), gives what the SQLite driver gives on a copy of the
// same server: the same columns, the same field types, the same rows, the same rows written.
#include "DemoServer.h"
#include "OdbcFixture.h"
#include "QtPrinters.h"
#include "StatementCatalog.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/sqlite/ConnectionState.h"
#include "platform/settings/Settings.h"

namespace odbctest {
namespace {

struct Outcome {
  QStringList columns;
  QList<db::FieldType> types;
  QList<QVariantList> rows;
  qint64 written = 0;
  QString error;
};

Outcome run(const QString& alias, const servertest::ScreenStatement& s) {
  Outcome out;
  try {
    auto q = db::makeTempQuery(alias);
    q->setSqlText(s.sql);
    for (auto it = s.binds.cbegin(); it != s.binds.cend(); ++it)
      q->paramByName(it.key()).setValue(it.value());
    if (!s.query) {
      q->execSql();
      out.written = q->rowsAffected();
      return out;
    }
    q->open();
    for (int i = 0; i < q->fieldCount(); ++i) {
      out.columns << q->field(i).fieldName();
      out.types << q->field(i).dataType();
    }
    for (; !q->eof(); q->next()) {
      QVariantList row;
      for (int i = 0; i < q->fieldCount(); ++i) row << q->field(i).value();
      out.rows << row;
    }
  } catch (const db::DatabaseError& e) {
    out.error = e.message();
  }
  return out;
}

TEST_F(OdbcTest, EveryScreenStatementGivesWhatTheSqliteDriverGives) {
  // Both servers read one clock, so that SYSDATE gives both the same moment.
  const QDateTime now(QDate(2026, 6, 10), QTime(9, 30, 0));
  db::sqlite::setServerClock([now] { return now; });
  screentest::DemoServer nativeCopy, odbcCopy;
  const QString account = settings::value(settings::Key::Account);
  const QString password = settings::value(settings::Key::Password);
  auto native = nativeCopy.openDatabase("NATIVE", {"USER NAME=" + account, "PASSWORD=" + password});
  auto odbc = open("THROUGH_ODBC", {"SERVER NAME=" + serverConnectionString(odbcCopy.path()),
                                    "USER NAME=" + account, "PASSWORD=" + password});
  int rowsCompared = 0;
  for (servertest::ScreenStatement s : servertest::screenStatements()) {
    servertest::fillRolePassword(s, settings::value(settings::Key::RolePassword));
    SCOPED_TRACE(s.name.toStdString());
    const Outcome expected = run("NATIVE", s);
    const Outcome got = run("THROUGH_ODBC", s);
    EXPECT_EQ(got.error, QString()) << "through ODBC";
    EXPECT_EQ(expected.error, QString()) << "on the SQLite driver";
    EXPECT_EQ(got.columns, expected.columns);
    EXPECT_EQ(got.types, expected.types);
    EXPECT_EQ(got.rows, expected.rows);
    EXPECT_EQ(got.written, expected.written);
    if (s.expectedRows >= 0) {
      EXPECT_EQ(got.rows.size(), s.expectedRows);
    }
    rowsCompared += int(expected.rows.size());
  }
  EXPECT_GT(rowsCompared, 100);
  db::sqlite::setServerClock({});
}

}  // namespace
}  // namespace odbctest
