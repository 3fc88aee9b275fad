// The data grid's footer row: a count of the data set's records under a column, written with a
// display format, following the data set, and placed so that the last row stays visible.
#include "MemoryDataSet.h"
#include "UiTestSupport.h"
#include "platform/ui/DataGrid.h"

#include <QScrollBar>

namespace {

// Checks the footer count of ui::DataGrid against an in-memory data set, first as text and then as
// geometry. The fixture puts one two-column grid in a window and attaches a data set that has no
// rows until a test calls fill and then opens it. Tests change the data set or the sizes and read
// footerText, or find the footer widget by its object name.
class GridFooterTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    window.resize(300, 200);
    // The window is the parent and deletes the grid.
    grid = new ui::DataGrid(&window);
    grid->setGeometry(0, 0, 300, 200);
    grid->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 80);
    grid->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 150);
    grid->setDataSet(&data);
  }
  void fill(int count) { fillRows(data, count); }
  static void fillRows(db::MemoryDataSet& rows, int count) {
    QVector<QVector<QVariant>> values;
    // Codes count from 1 and are doubles to match the Float field: fill(3) gives 1, 2 and 3 with
    // "Item 1" to "Item 3".
    for (int i = 1; i <= count; ++i) values.append({double(i), QStringLiteral("Item %1").arg(i)});
    rows.setData({{"CODIGO", db::FieldType::Float}, {"NOME", db::FieldType::String}}, values);
  }
  QWidget* footer() const { return grid->findChild<QWidget*>(QStringLiteral("DataGridFooter")); }

  QWidget window;
  ui::DataGrid* grid;
  db::MemoryDataSet data;
};

TEST_F(GridFooterTest, CountIsWrittenWithTheDisplayFormatUnderItsColumnOnly) {
  struct Case {
    int rows;
    const char* format;
    const char* text;
  };
  // Letters around the number pattern are copied as they are, and zero still prints a digit. The
  // thousands separator comes out as a point: 1234 with "#,##0 itens" gives "1.234 itens".
  const Case cases[] = {{0, "Total:,0", "Total:0"},
                        {3, "Total:,0", "Total:3"},
                        {1234, "Total:,0", "Total:1.234"},
                        {1234, "#,##0 itens", "1.234 itens"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    db::MemoryDataSet rows;
    ui::DataGrid other;
    other.addColumn(QStringLiteral("CODIGO"));
    other.addColumn(QStringLiteral("NOME"));
    // The summary is added before the data set is attached, filled and opened, so the count has to
    // arrive through those later steps.
    other.addFooterCount(1, QString::fromLatin1(c.format));
    other.setDataSet(&rows);
    fillRows(rows, c.rows);
    rows.open();
    EXPECT_EQ(other.footerText(1), QString::fromUtf8(c.text));
    EXPECT_EQ(other.footerText(0), QString()) << "no summary under the first column";
    other.setDataSet(nullptr);
  }
}

TEST_F(GridFooterTest, CountFollowsTheDataSet) {
  grid->addFooterCount(0, QStringLiteral("Total:,0"));
  EXPECT_TRUE(grid->footerVisible());
  EXPECT_EQ(grid->footerText(0), QStringLiteral("Total:0")) << "closed";
  fill(3);
  data.open();
  EXPECT_EQ(grid->footerText(0), QStringLiteral("Total:3"));
  data.append();
  data.fieldByName(QStringLiteral("CODIGO")).setAsFloat(4);
  data.post();
  EXPECT_EQ(grid->footerText(0), QStringLiteral("Total:4"));
  data.first();
  // Two deletions from the first record on take the count from 4 to 2.
  data.deleteRecord();
  data.deleteRecord();
  EXPECT_EQ(grid->footerText(0), QStringLiteral("Total:2"));
  // Two records are still stored, but a closed data set counts as 0.
  data.close();
  EXPECT_EQ(grid->footerText(0), QStringLiteral("Total:0"));
  fill(40);
  data.open();
  EXPECT_EQ(grid->footerText(0), QStringLiteral("Total:40")) << "more rows than the grid shows";
}

TEST_F(GridFooterTest, FooterSitsBelowTheRowsAndTheLastRowScrollsIntoView) {
  grid->addFooterCount(0, QStringLiteral("Total:,0"));
  fill(50);
  data.open();
  // Scrolling ends when the last row stands fully above the footer, shown or not.
  auto rowsBeyondView = [&] { return 50 - grid->viewport()->height() / grid->rowHeight(0); };
  grid->resize(300, 180);
  // The scroll bar counts rows. If the viewport were 150 high and a row 20, 150 / 20 = 7 whole
  // rows would fit and the maximum would be 50 - 7 = 43. The lambda measures again at each call,
  // since showing the window may change the height.
  EXPECT_EQ(grid->verticalScrollBar()->maximum(), rowsBeyondView()) << "hidden";
  uitest::showAndActivate(window);
  EXPECT_EQ(grid->verticalScrollBar()->maximum(), rowsBeyondView()) << "shown";
  QWidget* row = footer();
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->isVisible());
  const QRect area = grid->viewport()->geometry();
  // QRect::bottom() is the last pixel row inside the rectangle, so the footer starts one below it.
  EXPECT_EQ(row->geometry().top(), area.bottom() + 1);
  EXPECT_GE(row->height(), grid->fontMetrics().height());
  EXPECT_LE(row->geometry().bottom(), grid->contentsRect().bottom());
  EXPECT_EQ(row->geometry().right(), area.right()) << "beside the vertical scroll bar, not under";

  QScrollBar* bar = grid->verticalScrollBar();
  bar->setValue(bar->maximum());
  // Index 49 is the fiftieth row; visualRect answers in viewport coordinates, where 0 is the top
  // edge.
  const QRect last = grid->visualRect(grid->model()->index(49, 0));
  EXPECT_TRUE(last.isValid());
  EXPECT_LE(last.bottom(), grid->viewport()->height()) << "the last row hides under the footer";
  EXPECT_GE(last.top(), 0);

  window.resize(300, 320);  // the footer follows a new size
  grid->resize(300, 320);
  // Lets pending layout events run before the footer is measured again.
  QCoreApplication::processEvents();
  EXPECT_EQ(row->geometry().top(), grid->viewport()->geometry().bottom() + 1);
}

TEST_F(GridFooterTest, WithoutSummariesNoRowIsTaken) {
  fill(5);
  data.open();
  uitest::showAndActivate(window);
  EXPECT_FALSE(grid->footerVisible());
  EXPECT_EQ(footer(), nullptr);
  EXPECT_EQ(grid->footerText(0), QString());
  // With no footer the viewport reaches the bottom of the contents, less the horizontal scroll bar
  // when that is visible.
  EXPECT_EQ(
      grid->viewport()->geometry().bottom(),
      grid->contentsRect().bottom() -
          (grid->horizontalScrollBar()->isVisible() ? grid->horizontalScrollBar()->height() : 0));
}

}  // namespace
