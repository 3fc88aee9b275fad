// The legibility check of the test support finds what a person could not read: captions wider
// than their controls, captions clipped by a parent or covered by another control, grid titles
// cut, and grids with rows that hide their title row or their first row.
#include "GridFixtures.h"
#include "Legibility.h"
#include "UiTestSupport.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStringListModel>

namespace {

// Builds small windows with known faults and compares what the legibility scan reports with the
// expected reasons. Text widths are measured at run time from the window's font, so the cases sit
// right at the edge of fitting whatever that font is. Tests add controls to window, then scan it,
// either through reasons or directly when they also need the text found. The grid fixture adds a
// grid over forty rows in memory, and a last case uses a list that claims endless rows.
class LegibilityTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    window.resize(400, 300);
  }
  QLabel* label(const QString& text, const QRect& geometry) {
    auto* l = new QLabel(text, &window);
    l->setObjectName(QStringLiteral("Label1"));
    l->setGeometry(geometry);
    return l;
  }
  // Measured in the window's font, which the labels inherit, so a width given here matches what
  // they draw.
  int widthOf(const QString& text) const { return window.fontMetrics().horizontalAdvance(text); }
  QStringList reasons() {
    // Shown before each scan. On a visible window this does nothing, so a test can change
    // something and call reasons() again.
    window.show();
    QStringList out;
    for (const uitest::CutText& f : uitest::findCutTexts(window)) out << f.why;
    return out;
  }
  QWidget window;
};

TEST_F(LegibilityTest, ACaptionThatFitsItsControlIsReadable) {
  const QString text = QStringLiteral("Almoxarifado");
  // Exactly as wide as its text: the smallest width that must still pass.
  label(text, QRect(10, 10, widthOf(text), 20));
  auto* box = new QCheckBox(QStringLiteral("&Ativos"), &window);
  box->setGeometry(10, 40, box->sizeHint().width(), box->sizeHint().height());
  EXPECT_EQ(reasons(), QStringList());
}

TEST_F(LegibilityTest, CaptionsWiderThanTheirControlsAreFound) {
  const QString text = QStringLiteral("Almoxarifado");
  // One pixel less than the width accepted in the test above.
  label(text, QRect(10, 10, widthOf(text) - 1, 20));
  auto* box = new QCheckBox(QStringLiteral("Somente os materiais do grupo"), &window);
  box->setGeometry(10, 40, 60, 20);
  auto* tool = new ui::SpeedButton(QStringLiteral("&Cancela"), &window);
  tool->setGeometry(10, 70, 30, 25);
  window.show();
  const auto found = uitest::findCutTexts(window);
  // Stops the test on a wrong count, since the lines below index into the list.
  ASSERT_EQ(found.size(), 3u) << uitest::describe(found).toStdString();
  EXPECT_EQ(found[0].text, text);
  EXPECT_TRUE(found[0].why.startsWith(QStringLiteral("needs"))) << found[0].why.toStdString();
}

TEST_F(LegibilityTest, ACaptionClippedByItsParentOrCoveredByAControlIsFound) {
  auto* panel = new QWidget(&window);
  panel->setGeometry(0, 0, 100, 40);
  const QString text = QStringLiteral("Movimentação");
  auto* clipped = new QLabel(text, panel);
  // Starts half a text width before the panel's right edge, so the second half is cut off although
  // the label itself is wide enough.
  clipped->setGeometry(100 - widthOf(text) / 2, 10, widthOf(text) + 4, 20);
  label(QStringLiteral("Observação"), QRect(10, 100, 200, 20));
  auto* cover = new QWidget(&window);  // made later: stacked over the label
  // Covers x 0 to 40 and y 95 to 125, which hides the first 30 pixels of the label starting at x
  // 10.
  cover->setGeometry(0, 95, 40, 30);
  // One entry for each label, with the same wording whether a parent clips it or a sibling covers
  // it.
  EXPECT_EQ(reasons(), QStringList({QStringLiteral("clipped or covered on its window"),
                                    QStringLiteral("clipped or covered on its window")}));
  cover->lower();  // now under the label
  EXPECT_EQ(reasons().size(), 1);
}

class LegibilityGridTest : public LegibilityTest {
 protected:
  void SetUp() override {
    LegibilityTest::SetUp();
    // More rows than 300 pixels can hold, so the grid has something to scroll in the tests below.
    gridtest::fillItems(data, 40);
    grid = new ui::DataGrid(&window);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setGeometry(0, 0, 400, 300);
    grid->setDataSet(&data);
    data.open();
  }
  db::MemoryDataSet data;
  ui::DataGrid* grid = nullptr;
};

TEST_F(LegibilityGridTest, AGridShowingItsTitlesAndFirstRowIsReadable) {
  EXPECT_EQ(reasons(), QStringList());
}

TEST_F(LegibilityGridTest, AGridWithoutTitlesOrFirstRowIsFound) {
  grid->horizontalHeader()->hide();
  EXPECT_EQ(reasons(), QStringList({QStringLiteral("has rows but no title row")}));
  grid->horizontalHeader()->show();
  window.show();
  // The titles stay in place while the rows move up, so only the missing first row is reported.
  grid->verticalScrollBar()->setValue(10);
  EXPECT_EQ(reasons(), QStringList({QStringLiteral("does not show its first row")}));
  // Back to the top, so that the panel is the only cause of what the next scan finds.
  grid->verticalScrollBar()->setValue(0);
  auto* panel = new QWidget(&window);  // a panel docked over the grid's top
  // 58 pixels reach over the title row and into the first row, and the two are reported
  // separately.
  panel->setGeometry(0, 0, 400, 58);
  panel->show();
  EXPECT_EQ(reasons(), QStringList({QStringLiteral("its title row is clipped or covered"),
                                    QStringLiteral("its first row is clipped or covered")}));
}

TEST_F(LegibilityGridTest, ATitleWiderThanItsColumnIsFound) {
  // Drawn by a plain table, which cuts the title, unlike the data grid.
  QTableView view(&window);
  // Shares the grid's model, so its column 1 carries the title NOME, which cannot fit in the 10
  // pixels set below.
  view.setModel(grid->model());
  view.setGeometry(0, 0, 400, 300);
  view.setColumnWidth(1, 10);
  // Hidden so that only the plain table is left to be scanned.
  grid->hide();
  window.show();
  const auto found = uitest::findCutTexts(window);
  ASSERT_EQ(found.size(), 1u) << uitest::describe(found).toStdString();
  EXPECT_EQ(found[0].text, QStringLiteral("NOME"));
}

// A list that always says more rows could be read, and reads none.
class EndlessList : public QStringListModel {
 public:
  using QStringListModel::QStringListModel;
  bool canFetchMore(const QModelIndex&) const override { return true; }
  void fetchMore(const QModelIndex&) override {}
};

TEST_F(LegibilityTest, AGridLeavingRoomWhileRowsAreUnreadIsFound) {
  EndlessList list({QStringLiteral("um"), QStringLiteral("dois")});
  auto* view = new QTableView(&window);
  view->setModel(&list);
  view->setGeometry(0, 0, 400, 300);
  EXPECT_EQ(reasons(),
            QStringList({QStringLiteral("shows 2 rows with room for more while rows are unread")}));
  // The list is a local and dies at the end of this test, while the view belongs to window and
  // lives on; it must let go of the model first.
  view->setModel(nullptr);
}

}  // namespace
