// The screens' statements on a site's own server, on request (ENTREGA_SITE_CHECK=1), through the
// connection the site settings describe (server/driver, server/name, server/dialect and the
// account): each statement is prepared on the server, which parses it and checks its objects and
// rights, and the queries are run. Writes are prepared only. A site runs it against its test
// schema before its counters use the server (docs/oracle.md).
#include "QtPrinters.h"
#include "StatementCatalog.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/settings/Settings.h"

#include <gtest/gtest.h>

namespace {

TEST(SiteStatements, EveryScreenStatementIsKnownToTheSitesServer) {
  if (qEnvironmentVariable("ENTREGA_SITE_CHECK") != QLatin1String("1"))
    GTEST_SKIP() << "set ENTREGA_SITE_CHECK=1 with the site settings pointing at the server";
  using settings::Key;
  const QString driver = settings::value(Key::Driver).isEmpty() ? QStringLiteral("ORACLE")
                                                                : settings::value(Key::Driver);
  db::Database site;
  site.setDatabaseName("SITE_CHECK");
  site.setDriverName(driver);
  QStringList params{"SERVER NAME=" + settings::value(Key::ServerName),
                     "USER NAME=" + settings::value(Key::Account),
                     "PASSWORD=" + settings::value(Key::Password), "ROWSET SIZE=20"};
  if (!settings::value(Key::Dialect).isEmpty())
    params << "DIALECT=" + settings::value(Key::Dialect);
  site.setParams(params);
  ASSERT_NO_THROW(site.open()) << "the site settings (" << settings::filePath().toStdString()
                               << ") do not reach the server";
  int checked = 0;
  for (servertest::ScreenStatement s : servertest::screenStatements()) {
    servertest::fillRolePassword(s, settings::value(Key::RolePassword));
    SCOPED_TRACE(s.name.toStdString());
    try {
      auto q = db::makeTempQuery("SITE_CHECK");
      q->setSqlText(s.sql);
      site.connection().prepare(q->sqlText());
      const bool enablesTheRole = s.sql.startsWith("SET ROLE");
      if (s.query || enablesTheRole) {
        for (auto it = s.binds.cbegin(); it != s.binds.cend(); ++it)
          q->paramByName(it.key()).setValue(it.value());
        s.query ? q->open() : q->execSql();
      }
      ++checked;
    } catch (const db::DatabaseError& e) {
      ADD_FAILURE() << e.message().toStdString();
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
