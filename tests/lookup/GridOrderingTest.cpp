// The grid ordering routines on a real server: the toggling order of a title click (clicks in
// sequence, parameters kept, the statement without clauses, a refused reordering that shows
// "Erro no filtro!" once and brings the list back, a grid over something else), the
// marker-line order of the item grid (wrapped once, ascending always, a refusal raised to the
// caller), and the hourglass while the statement runs and gone on every path.
#include "LookupServer.h"
#include "MemoryDataSet.h"
#include "lookup/GridOrdering.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

namespace {

using lookuptest::columnTexts;
using lookuptest::cursorShape;

const QStringList kWarehouses = {
    QStringLiteral(
        "select codigo_almoxarifado \"Código\", nome \"Nome\" from orvex_mat.v_almoxarifado"),
    QStringLiteral("where codigo_almoxarifado < :Limite"), QStringLiteral(" order by nome")};

class GridOrderingTest : public lookuptest::LookupTest {
 protected:
  void SetUp() override {
    LookupTest::SetUp();
    query = std::make_unique<db::Query>();
    grid = std::make_unique<ui::DataGrid>();
    grid->setDataSet(query.get());
    // Records the cursor each time the statement is run.
    query->beforeOpen = [this](db::DataSet&) { cursorsWhileOpening << cursorShape(); };
  }
  void TearDown() override {
    grid.reset();
    query.reset();
    LookupTest::TearDown();
  }

  void openWarehouses() {
    query->setSql(kWarehouses);
    query->paramByName(QStringLiteral("Limite")).setAsFloat(4);
    query->open();
  }
  ui::GridColumn& columnNamed(const QString& name) {
    ui::GridColumn* column = grid->columnByField(name);
    EXPECT_NE(column, nullptr) << name.toStdString();
    return *column;
  }

  std::unique_ptr<db::Query> query;
  std::unique_ptr<ui::DataGrid> grid;
  QList<Qt::CursorShape> cursorsWhileOpening;
};

struct ToggleCase {
  QStringList clicks;
  QStringList codes;  // the list afterwards
  QString order;      // the order clause the text ends with
};

TEST_F(GridOrderingTest, TitleClicksToggleTheOrderOfTheClickedColumn) {
  const QList<ToggleCase> cases = {
      {{"Nome"}, {"1", "3", "2"}, R"( order by "Nome" ASC /* ORDER ASC */)"},
      {{"Nome", "Nome"}, {"2", "3", "1"}, R"( order by "Nome" DESC /* ORDER DESC */)"},
      {{"Nome", "Nome", "Nome"}, {"1", "3", "2"}, R"( order by "Nome" ASC /* ORDER ASC */)"},
      {{"Nome", "Nome", "Código"}, {"1", "2", "3"}, R"( order by "Código" ASC /* ORDER ASC */)"},
      {{"Código", "Código"}, {"3", "2", "1"}, R"( order by "Código" DESC /* ORDER DESC */)"},
  };
  for (const ToggleCase& c : cases) {
    SCOPED_TRACE(c.clicks.join(QLatin1Char(',')).toStdString());
    openWarehouses();
    cursorsWhileOpening.clear();
    for (const QString& title : c.clicks)
      entrega::AlternaOrdenacaoColuna(*grid, columnNamed(title));
    // The head and the condition stay (the head keeps the blank each click puts before
    // "where"); the parameter kept its value (three rows, not none).
    EXPECT_EQ(query->sqlText(), kWarehouses[0] + "\r\n" + QString(c.clicks.size() - 1, ' ') +
                                    " where codigo_almoxarifado < :Limite" + c.order + "\r\n");
    EXPECT_EQ(columnTexts(*query, 0), c.codes);
    EXPECT_EQ(cursorsWhileOpening, QList<Qt::CursorShape>(c.clicks.size(), Qt::WaitCursor));
    EXPECT_EQ(cursorShape(), Qt::ArrowCursor);
  }
}

TEST_F(GridOrderingTest, AStatementWithoutClausesGetsTheOrderAppended) {
  query->setSql({QStringLiteral("select nome \"Nome\" from orvex_mat.v_almoxarifado")});
  query->open();
  entrega::AlternaOrdenacaoColuna(*grid, columnNamed("Nome"));
  EXPECT_EQ(query->sqlText(),
            QStringLiteral("select nome \"Nome\" from orvex_mat.v_almoxarifado\r\n"
                           " order by \"Nome\" ASC /* ORDER ASC */\r\n"));
  EXPECT_EQ(columnTexts(*query, 0),
            QStringList({"ALMOXARIFADO CENTRAL", "ALMOXARIFADO DA FILIAL", "ALMOXARIFADO DE EPI",
                         "ALMOXARIFADO DE MANUTENÇÃO"}));
}

TEST_F(GridOrderingTest, ARefusedReorderingShowsErroNoFiltroOnceAndBringsTheListBack) {
  // The first "where" stands inside a literal, so the rewritten text is broken.
  const QStringList lines = {
      QStringLiteral("select 'somewhere' \"Onde\", codigo_almoxarifado \"Código\""),
      QStringLiteral("from orvex_mat.v_almoxarifado order by codigo_almoxarifado desc")};
  query->setSql(lines);
  query->open();
  dialogs.expect({QStringLiteral("Erro no filtro!"), ui::MsgButton::Ok, ui::MsgKind::Error,
                  std::nullopt, ui::MsgButtons::Ok});
  const bool completed =
      ui::guarded([&] { entrega::AlternaOrdenacaoColuna(*grid, columnNamed("Código")); });
  EXPECT_FALSE(completed) << "ends the action silently";
  EXPECT_EQ(dialogs.shown().size(), 1);
  EXPECT_EQ(query->sql(), lines);
  EXPECT_TRUE(query->active());
  EXPECT_EQ(columnTexts(*query, 1), QStringList({"4", "3", "2", "1"}));
  EXPECT_EQ(cursorShape(), Qt::ArrowCursor);
}

TEST_F(GridOrderingTest, AGridOverAnotherDataSetIsLeftAlone) {
  db::MemoryDataSet memory;
  memory.setData({{"A", db::FieldType::String}}, {{QStringLiteral("b")}, {QStringLiteral("a")}});
  grid->setDataSet(&memory);
  memory.open();
  entrega::AlternaOrdenacaoColuna(*grid, grid->column(0));
  EXPECT_EQ(columnTexts(memory, 0), QStringList({"b", "a"}));
  EXPECT_EQ(cursorShape(), Qt::ArrowCursor);
  grid->setDataSet(nullptr);
}

TEST_F(GridOrderingTest, OrdenaPelaColunaWrapsOnceAndReplacesOnlyTheOrderLine) {
  query->setSql({kWarehouses[0], kWarehouses[1]});
  query->paramByName(QStringLiteral("Limite")).setAsFloat(4);
  query->open();
  const QStringList head = {"SELECT * FROM (" + kWarehouses[0], kWarehouses[1], ") X",
                            "/* Clausula ORDER BY */"};
  struct Click {
    const char* title;
    QStringList codes;
  };
  for (const Click& click : {Click{"Nome", {"1", "3", "2"}}, Click{"Código", {"1", "2", "3"}},
                             Click{"Código", {"1", "2", "3"}}, Click{"Nome", {"1", "3", "2"}}}) {
    SCOPED_TRACE(click.title);
    cursorsWhileOpening.clear();
    entrega::OrdenaPelaColuna(*grid, columnNamed(click.title));
    EXPECT_EQ(query->sql(), head + QStringList{QStringLiteral("ORDER BY \"%1\"").arg(click.title)});
    EXPECT_EQ(columnTexts(*query, 0), click.codes) << "ascending, the parameter kept";
    EXPECT_EQ(cursorsWhileOpening, QList<Qt::CursorShape>{Qt::WaitCursor});
    EXPECT_EQ(cursorShape(), Qt::ArrowCursor);
  }
}

TEST_F(GridOrderingTest, OrdenaPelaColunaRaisesARefusalToTheCaller) {
  // The marker inside a literal cuts the statement in the middle of it.
  query->setSql({QStringLiteral("select nome \"Nome\" from orvex_mat.v_almoxarifado"),
                 QStringLiteral("where nome <> '/* Clausula ORDER BY */'")});
  query->open();
  EXPECT_THROW(entrega::OrdenaPelaColuna(*grid, columnNamed("Nome")), db::DatabaseError);
  EXPECT_FALSE(query->active());
  EXPECT_EQ(cursorShape(), Qt::ArrowCursor);
}

}  // namespace
