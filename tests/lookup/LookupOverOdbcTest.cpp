// A lookup over 100,000 rows through the ODBC driver (a server file behind the SQLite ODBC
// driver): the dialog shows its first rows, and the server has produced no more than the list
// needed, nor the engine read them all.
#include "LookupServer.h"
#include "OdbcSite.h"

#include "lookup/TF_PesquisaGlobal.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"

#include <sqlite3.h>
#include <QHeaderView>

namespace {

using entrega::TF_PesquisaGlobal;

class LookupOverOdbcTest : public lookuptest::LookupTest {
 protected:
  void SetUp() override {
    if (!odbctest::OdbcSite::instance().available())
      GTEST_SKIP() << "the SQLite ODBC driver (libsqliteodbc) is not installed";
    LookupTest::SetUp();
    // 100,000 rows made as they are read; counted() tells how many were.
    const QString file = database->paramValue(QStringLiteral("SERVER NAME"));
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE VIEW \"ORVEX_MAT.V_MUITOS_MATERIAIS\" AS "
                           "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                           "WHERE x < 100000) "
                           "SELECT x AS CODIGO_MATERIAL, 'MATERIAL ' || x AS NOME, "
                           "counted() AS LIDO FROM n",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // The screens' connection, now through ODBC.
    database.reset();
    database = std::make_unique<db::Database>();
    database->setDatabaseName(QStringLiteral("Data_Base"));
    database->setDriverName(QStringLiteral("ODBC"));
    database->setParams({QStringLiteral("SERVER NAME=") + odbctest::serverConnectionString(file)});
    database->open();
  }
};

TEST_F(LookupOverOdbcTest, AHundredThousandRowsShowTheirFirstRowsWithoutBeingAllRead) {
  auto dialog = ui::createForm<TF_PesquisaGlobal>();
  dialog->Query->clearSql();
  dialog->Query->addSql(
      QStringLiteral("select codigo_material \"Código\", nome \"Nome\", lido \"Lido\" "
                     "from orvex_mat.v_muitos_materiais"));
  dialog->ResultField = 1;
  odbctest::resetCountedRows();
  int shownRows = 0;
  QString firstName;
  modals.expect("F_PesquisaGlobal", [&](QDialog&) {
    QCoreApplication::processEvents();
    shownRows = dialog->DBGrid1->model()->rowCount();
    firstName = dialog->DBGrid1->model()->index(0, 1).data().toString();
    QTest::mouseClick(dialog->B_Cancela, Qt::LeftButton);
  });
  EXPECT_TRUE(db::isNull(dialog->Open()));
  EXPECT_EQ(firstName, QStringLiteral("MATERIAL 1"));
  EXPECT_GT(shownRows, 0);
  EXPECT_LT(shownRows, 1000);
  EXPECT_GE(odbctest::countedRows(), shownRows);
  EXPECT_LT(odbctest::countedRows(), 1000) << "the server produced more than the list needed";
}

}  // namespace
