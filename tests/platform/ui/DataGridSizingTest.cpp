// How a data grid sizes itself: a column never narrower than its title, the fields' columns of a
// grid without columns of its own sized to their contents and stretched to the grid, and as
// many rows read as the grid has room for, whenever it grows.
#include "GridFixtures.h"
#include "UiTestSupport.h"
#include "platform/ui/DataGrid.h"

#include <QHeaderView>

namespace {

class DataGridSizingTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    window.resize(400, 300);
    grid = new ui::DataGrid(&window);
    grid->setGeometry(0, 0, 400, 300);
  }
  int visibleColumnsWidth() const {
    int total = 0;
    for (int i = 0; i < grid->columnCount(); ++i)
      if (!grid->isColumnHidden(i)) total += grid->columnWidth(i);
    return total;
  }
  QWidget window;
  ui::DataGrid* grid;
  db::MemoryDataSet data;
};

TEST_F(DataGridSizingTest, AColumnNarrowerThanItsTitleShowsTheTitleWhole) {
  gridtest::fillItems(data, 3);
  grid->setDataSet(&data);
  grid->addColumn("CODIGO", QStringLiteral("Código do material no almoxarifado"), 20);
  grid->addColumn("NOME", QStringLiteral("Nome"), 215);
  data.open();
  const int title = grid->horizontalHeader()->fontMetrics().horizontalAdvance(
      QStringLiteral("Código do material no almoxarifado"));
  EXPECT_GT(grid->columnWidth(0), title);
  EXPECT_EQ(grid->column(0).width(), 20) << "the column keeps the width it was given";
  EXPECT_EQ(grid->columnWidth(1), 215) << "a title that fits leaves the width alone";
}

TEST_F(DataGridSizingTest, FieldsColumnsFitTheirContentsAndFillTheGrid) {
  QVector<QVector<QVariant>> rows;
  const QString longName = QStringLiteral("ALMOXARIFADO DE MANUTENÇÃO DA FILIAL");
  rows.append({1.0, QStringLiteral("CENTRAL")});
  rows.append({2.0, longName});
  data.setData({{"CODIGO", db::FieldType::Float}, {"NOME", db::FieldType::String}}, rows);
  grid->setDataSet(&data);
  window.show();
  data.open();
  const QFontMetrics metrics(grid->font());
  EXPECT_GT(grid->columnWidth(1), metrics.horizontalAdvance(longName));
  EXPECT_GT(grid->columnWidth(1), grid->columnWidth(0)) << "shares in proportion to contents";
  EXPECT_EQ(visibleColumnsWidth(), grid->viewport()->width());

  grid->column(0).setVisible(false);  // as a handler hides a ROWID column after opening
  EXPECT_EQ(visibleColumnsWidth(), grid->viewport()->width());
  grid->resize(600, 300);
  EXPECT_EQ(visibleColumnsWidth(), grid->viewport()->width());
}

TEST_F(DataGridSizingTest, AGrowingGridReadsTheRowsItHasRoomFor) {
  gridtest::CountingDataSet lazy(1000);
  grid->resize(400, 40);
  grid->setDataSet(&lazy);
  lazy.open();
  const int before = lazy.rowsRead;
  EXPECT_LT(before, 10);
  grid->resize(400, 300);
  const int rowHeight = grid->verticalHeader()->defaultSectionSize();
  EXPECT_GE(lazy.rowsRead, grid->viewport()->height() / rowHeight);
  EXPECT_LT(lazy.rowsRead, 100) << "only what the room shows";
}

}  // namespace
