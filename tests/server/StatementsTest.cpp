// Every statement the screens send runs on a demo server, as the library's account with its
// role, and the ones whose rows the demo data fixes give those rows.
#include "ServerFixture.h"
#include "StatementCatalog.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"

namespace servertest {
namespace {

class StatementsTest : public ServerFixture {};

TEST_F(StatementsTest, EveryScreenStatementRuns) {
  const server::DemoResult demo = withDemo();
  auto d = connectAs("ENTREGA_APP", demo.passwords.value("ENTREGA_APP"));
  int failed = 0;
  for (ScreenStatement s : screenStatements()) {
    fillRolePassword(s, rolePassword());
    SCOPED_TRACE(s.name.toStdString());
    try {
      auto query = db::makeTempQuery(d->databaseName());
      query->setSqlText(s.sql);
      for (auto it = s.binds.cbegin(); it != s.binds.cend(); ++it)
        query->paramByName(it.key()).setValue(it.value());
      if (s.query) {
        query->open();
        if (s.expectedRows >= 0) {
          EXPECT_EQ(query->recordCount(), s.expectedRows);
        }
      } else {
        query->execSql();
      }
    } catch (const db::DatabaseError& e) {
      ++failed;
      ADD_FAILURE() << e.message().toStdString();
    }
  }
  EXPECT_EQ(failed, 0);
}

// The declaration's letterhead line, built by the server's tax number routine.
TEST_F(StatementsTest, DeclarationHeaderAndReturnedQuantities) {
  withDemo();
  auto d = owner();
  for (const ScreenStatement& s : screenStatements()) {
    if (s.name != "TF_Saida_Material.Q_Declaracao") continue;
    const auto result = rows(*d, s.sql, s.binds);
    ASSERT_EQ(result.size(), 2);
    for (const QVariantList& row : result) {
      EXPECT_EQ(row[2].toString(), "CNPJ: 12.345.678/0001-95 IE: 254.123.987");
      EXPECT_EQ(row[1].toString(), QString::fromUtf8("Rua das Indústrias 1500"));
      EXPECT_EQ(row[10].toString(), "SOLDADORA");
      // Material 6 was returned in full; material 5 is still with the employee.
      EXPECT_DOUBLE_EQ(row[11].toDouble(), row[5].toInt() == 6 ? 2.0 : 0.0);
    }
  }
}

}  // namespace
}  // namespace servertest
