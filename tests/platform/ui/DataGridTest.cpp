// The data grid's binding: columns and titles, lazy reading, the current row in both
// directions, the selected column and its hooks, title clicks, multi-row selection, per-cell
// drawing, and how it sizes itself (titles never cut, fields' columns fitted to their contents
// and stretched, the rows its room shows read as it grows).
#include "GridFixtures.h"
#include "UiTestSupport.h"
#include "platform/db/Error.h"
#include "platform/ui/DataGrid.h"

#include <QHeaderView>

namespace {

// Covers the grid as a view of a data set: which columns and rows it shows, how the current record
// and the current cell follow each other, when the column hooks run, and how clicks, keys and
// drawing handlers behave. Most tests fill the fixture's memory set, attach it, add columns if
// they want their own, and then open it. Tests that click or type also show and activate the
// window first, since cell positions and focus depend on it. A second fixture adds a tick-box
// column, and the last test destroys a data set shared by two grids.
class DataGridTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    window.resize(400, 300);
    grid = new ui::DataGrid(&window);
    grid->setGeometry(0, 0, 400, 300);
  }
  QWidget window;
  ui::DataGrid* grid;
  db::MemoryDataSet data;
};

TEST_F(DataGridTest, WithoutColumnsEveryVisibleFieldIsAColumn) {
  gridtest::fillItems(data, 3);
  grid->setDataSet(&data);
  data.open();
  ASSERT_EQ(grid->columnCount(), 3);
  EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("NOME"));
  EXPECT_EQ(grid->model()->data(grid->model()->index(2, 1)).toString(), QStringLiteral("Item 3"));
  EXPECT_EQ(grid->model()->rowCount(), 3);
  // Columns derived from the fields exist only while the set is open, so closing it takes them
  // away together with the rows.
  data.close();
  EXPECT_EQ(grid->columnCount(), 0);
  EXPECT_EQ(grid->model()->rowCount(), 0);
}

TEST_F(DataGridTest, ColumnsCarryTitleWidthVisibilityAndCentredTitles) {
  gridtest::fillItems(data, 3);
  grid->setDataSet(&data);
  grid->addColumn("CODIGO", QStringLiteral("Material"), 50);
  grid->addColumn("NOME", QStringLiteral("Nome"), 215);
  grid->addColumn("QTD", QStringLiteral("Qt. Ret."), 43).setColor(Qt::yellow);
  data.open();
  QAbstractItemModel* m = grid->model();
  EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Material"));
  EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
            Qt::AlignCenter);
  EXPECT_EQ(grid->columnWidth(1), 215);
  // Width and visibility set through the column object must reach the view at once, even though
  // the data is already open.
  grid->column(1).setWidth(150);
  EXPECT_EQ(grid->columnWidth(1), 150);
  grid->column(2).setVisible(false);
  EXPECT_TRUE(grid->isColumnHidden(2));
  grid->column(2).setVisible(true);
  EXPECT_FALSE(grid->isColumnHidden(2));
  EXPECT_EQ(m->data(m->index(0, 2), Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
  // The role may also carry vertical flags, so the mask keeps just the horizontal part for the
  // comparison.
  EXPECT_EQ(m->data(m->index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignHorizontal_Mask,
            Qt::AlignRight)
      << "numbers to the right";
  EXPECT_EQ(m->data(m->index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignHorizontal_Mask,
            Qt::AlignLeft);
}

TEST_F(DataGridTest, DisplayFormatsApplyToEveryRowAndColumnTextToo) {
  gridtest::fillItems(data, 3);
  grid->setDataSet(&data);
  grid->addColumn("QTD");
  // textOf replaces the field's own text and receives the raw value: CODIGO is 2 in the second
  // row, which shows as #2.
  grid->addColumn("CODIGO").textOf = [](const QVariant& v) {
    return QStringLiteral("#%1").arg(v.toInt());
  };
  data.open();
  // Set after opening, so the model has to ask for the format whenever it supplies text. The point
  // in the format marks the decimals, and the value 2 comes out with a comma as 2,00.
  data.fieldByName("QTD").displayFormat = QStringLiteral(",0.00");
  QAbstractItemModel* m = grid->model();
  EXPECT_EQ(m->data(m->index(2, 0)).toString(), QStringLiteral("2,00"));
  EXPECT_EQ(m->data(m->index(0, 0)).toString(), QStringLiteral("0,00"));
  EXPECT_EQ(m->data(m->index(1, 1)).toString(), QStringLiteral("#2"));
}

TEST_F(DataGridTest, AMillionRowsShowTheirFirstScreenWithoutReadingThemAll) {
  gridtest::CountingDataSet huge(1000000);
  // A local set dies before the fixture's grid does, so the grid must let go of it by itself when
  // the test ends.
  grid->setDataSet(&huge);
  huge.open();
  uitest::showAndActivate(window);
  QCoreApplication::processEvents();
  // The number of rows that fit gives the bounds: at least that many must be read, and fewer than
  // two fetch batches beyond them.
  const int visibleRows = grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
  EXPECT_GE(huge.rowsRead, visibleRows);
  EXPECT_LT(huge.rowsRead, visibleRows + 2 * grid->fetchBatch());
  // The model reports only the rows fetched so far, not the million, so its row count grows as
  // reading goes on.
  EXPECT_EQ(grid->model()->rowCount(), huge.fetchedCount());
  // Paging down reads on as the view needs it, still far from the end.
  const int before = huge.rowsRead;
  grid->setFocus();
  for (int i = 0; i < 5; ++i) uitest::press(window, Qt::Key_PageDown);
  QCoreApplication::processEvents();
  EXPECT_GT(huge.rowsRead, before);
  EXPECT_LT(huge.rowsRead, 1000);
  // Paging runs into rows that were not yet fetched; the record number, counted from 1, and the
  // row, counted from 0, must still agree afterwards.
  EXPECT_EQ(huge.recNo() - 1, grid->currentIndex().row());
}

TEST_F(DataGridTest, TheCurrentRowFollowsTheDataSetAndTheOtherWayRound) {
  gridtest::fillItems(data, 10);
  grid->setDataSet(&data);
  data.open();
  EXPECT_EQ(grid->currentIndex().row(), 0);
  data.next();
  data.next();
  EXPECT_EQ(grid->currentIndex().row(), 2);
  // Now the grid leads and the set follows: row 6 is record 7.
  grid->setCurrentIndex(grid->model()->index(6, 0));
  EXPECT_EQ(data.recNo(), 7);
  data.last();
  EXPECT_EQ(grid->currentIndex().row(), 9);
  uitest::showAndActivate(window);
  grid->setFocus();
  // The key starts from record 10, where last() left the set, and so ends on record 9.
  uitest::press(window, Qt::Key_Up);
  EXPECT_EQ(data.recNo(), 9);
}

TEST_F(DataGridTest, AClickInAnotherRowAndColumnMovesTheCellThere) {
  gridtest::fillItems(data, 10);
  grid->setDataSet(&data);
  data.open();
  uitest::showAndActivate(window);
  // The target differs from the start in both row and column. The row change passes through the
  // data set and comes back to the grid, and the new column must survive that round trip.
  const QModelIndex target = grid->model()->index(3, 1);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(target).center());
  EXPECT_EQ(data.recNo(), 4);
  EXPECT_EQ(grid->selectedIndex(), 1);
  EXPECT_EQ(grid->currentIndex(), target);  // typing now edits the clicked cell
}

TEST_F(DataGridTest, SelectedColumnRunsExitThenEnterAndAnAbortingExitKeepsIt) {
  gridtest::fillItems(data, 3);
  grid->setDataSet(&data);
  data.open();
  QStringList log;
  bool refuse = false;
  // The exit hook still sees the old column and the enter hook already sees the new one, which
  // gives "exit 0" and then "enter 2" for a move from 0 to 2.
  grid->onColExit = [&] {
    log << QStringLiteral("exit %1").arg(grid->selectedIndex());
    if (refuse) db::abortSilently();
  };
  grid->onColEnter = [&] { log << QStringLiteral("enter %1").arg(grid->selectedIndex()); };
  grid->setSelectedIndex(2);
  EXPECT_EQ(grid->selectedIndex(), 2);
  EXPECT_EQ(grid->currentIndex().column(), 2);
  EXPECT_EQ(grid->selectedField()->fieldName(), QStringLiteral("QTD"));
  EXPECT_EQ(log, (QStringList{"exit 0", "enter 2"}));
  refuse = true;
  log.clear();
  grid->setCurrentIndex(grid->model()->index(0, 1));  // as a click would
  // The refused move leaves both the selected index and the view's current cell on column 2, and
  // no enter hook runs.
  EXPECT_EQ(grid->selectedIndex(), 2);
  EXPECT_EQ(grid->currentIndex().column(), 2);
  EXPECT_EQ(log, QStringList{"exit 2"});
}

TEST_F(DataGridTest, AColumnExitThatSelectsItsOwnColumnDoesNotStopTheMove) {
  gridtest::fillItems(data, 3);
  grid->setDataSet(&data);
  data.open();
  grid->setSelectedIndex(1);
  // The hook calls back into the selection while a move is under way. Choosing the column being
  // left changes nothing, so the move from 1 to 2 still completes.
  grid->onColExit = [&] { grid->setSelectedIndex(1); };
  grid->setSelectedIndex(2);
  EXPECT_EQ(grid->selectedIndex(), 2);
  // Here the hook really selects another column. Its choice of 0 wins and the pending move from 2
  // to 1 is dropped.
  grid->onColExit = [&] { grid->setSelectedIndex(0); };
  grid->setSelectedIndex(1);
  EXPECT_EQ(grid->selectedIndex(), 0) << "the hook chose another column";
  EXPECT_EQ(grid->currentIndex().column(), 0);
}

TEST_F(DataGridTest, TitleClickPassesTheColumn) {
  gridtest::fillItems(data, 3);
  grid->setDataSet(&data);
  data.open();
  uitest::showAndActivate(window);
  QString clicked;
  int signalled = -1;
  grid->onTitleClick = [&](ui::GridColumn& c) { clicked = c.fieldName(); };
  QObject::connect(grid, &ui::DataGrid::titleClicked, [&](int c) { signalled = c; });
  QHeaderView* header = grid->horizontalHeader();
  // Five pixels in from the left edge of section 1 falls on the NOME title; both the hook and the
  // signal must report that column.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
  EXPECT_EQ(clicked, QStringLiteral("NOME"));
  EXPECT_EQ(signalled, 1);
}

TEST_F(DataGridTest, MultiSelectListsTheSelectedRows) {
  gridtest::fillItems(data, 6);
  grid->setDataSet(&data);
  data.open();
  uitest::showAndActivate(window);
  EXPECT_TRUE(grid->selectedRows().isEmpty()) << "single selection lists nothing";
  grid->setMultiSelect(true);
  auto clickRow = [&](int row, Qt::KeyboardModifiers mods) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, mods,
                      grid->visualRect(grid->model()->index(row, 1)).center());
  };
  clickRow(4, Qt::NoModifier);
  clickRow(1, Qt::ControlModifier);
  clickRow(3, Qt::ControlModifier);
  // The rows come back in ascending order, not in the order 4, 1, 3 in which they were clicked.
  EXPECT_EQ(grid->selectedRows(), (QList<int>{1, 3, 4}));
  // The last click was on row 3, so record 4 is current, although other rows are selected too.
  EXPECT_EQ(data.recNo(), 4);
  // Ctrl on a row that is already selected takes it out and leaves the others alone.
  clickRow(4, Qt::ControlModifier);
  EXPECT_EQ(grid->selectedRows(), (QList<int>{1, 3}));
  grid->setRowSelected(5, true);
  EXPECT_EQ(grid->selectedRows(), (QList<int>{1, 3, 5}));
}

TEST_F(DataGridTest, ADrawingHandlerColoursRowsByAnotherFieldsValue) {
  gridtest::fillItems(data, 4);
  grid->setDataSet(&data);
  // Only NOME is shown, so the handler's reading of QTD proves that it can reach fields that have
  // no column.
  grid->addColumn("NOME", QString(), 200);
  data.open();
  // Without a current cell, no row is drawn with the highlight, which could change the text colour
  // looked for below.
  grid->setCurrentIndex({});
  QList<int> drawnRows;
  grid->onDrawColumnCell = [&](ui::DrawCellArgs& cell) {
    drawnRows << cell.row;
    EXPECT_EQ(cell.value("QTD").toInt(), cell.row) << "values of the drawn record";
    if (cell.value("QTD").toInt() % 2 == 1) cell.fontColor = Qt::red;
  };
  uitest::showAndActivate(window);
  // Grabbing the viewport paints it, so the handler runs for the rows drawn into this image.
  const QImage image = grid->viewport()->grab().toImage();
  auto hasRed = [&](int row) {
    const QRect r = grid->visualRect(grid->model()->index(row, 0));
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // Smoothed text blends red with the background, so a pixel counts when red clearly
        // dominates rather than when it is pure red.
        if (c.red() > 180 && c.green() < 90 && c.blue() < 90) return true;
      }
    return false;
  };
  EXPECT_FALSE(hasRed(0));
  EXPECT_TRUE(hasRed(1));
  EXPECT_FALSE(hasRed(2));
  EXPECT_TRUE(hasRed(3));
  EXPECT_TRUE(drawnRows.contains(3));
}

// The width of the grid's shown columns together.
int visibleColumnsWidth(const ui::DataGrid& grid) {
  int total = 0;
  for (int i = 0; i < grid.columnCount(); ++i)
    if (!grid.isColumnHidden(i)) total += grid.columnWidth(i);
  return total;
}

TEST_F(DataGridTest, AColumnNarrowerThanItsTitleShowsTheTitleWhole) {
  gridtest::fillItems(data, 3);
  grid->setDataSet(&data);
  grid->addColumn("CODIGO", QStringLiteral("Código do material no almoxarifado"), 20);
  grid->addColumn("NOME", QStringLiteral("Nome"), 215);
  data.open();
  // Measured with the header's own font. The column must be strictly wider than this, as the bare
  // text width leaves no room for margins.
  const int title = grid->horizontalHeader()->fontMetrics().horizontalAdvance(
      QStringLiteral("Código do material no almoxarifado"));
  EXPECT_GT(grid->columnWidth(0), title);
  // Only the width on screen grows; the column's own setting stays at 20.
  EXPECT_EQ(grid->column(0).width(), 20) << "the column keeps the width it was given";
  EXPECT_EQ(grid->columnWidth(1), 215) << "a title that fits leaves the width alone";
}

TEST_F(DataGridTest, FieldsColumnsFitTheirContentsAndFillTheGrid) {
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
  // An exact match, so rounding the columns' shares to whole pixels must not leave a gap or an
  // overhang.
  EXPECT_EQ(visibleColumnsWidth(*grid), grid->viewport()->width());

  grid->column(0).setVisible(false);  // as a handler hides a ROWID column after opening
  // The width of the hidden column goes to the one that remains, without the set being reopened.
  EXPECT_EQ(visibleColumnsWidth(*grid), grid->viewport()->width());
  grid->resize(600, 300);
  EXPECT_EQ(visibleColumnsWidth(*grid), grid->viewport()->width());
}

TEST_F(DataGridTest, AGrowingGridReadsTheRowsItHasRoomFor) {
  gridtest::CountingDataSet lazy(1000);
  // At 40 pixels high, header included, the grid has room for very few rows, so opening should
  // read fewer than ten of the thousand.
  grid->resize(400, 40);
  grid->setDataSet(&lazy);
  lazy.open();
  const int before = lazy.rowsRead;
  EXPECT_LT(before, 10);
  grid->resize(400, 300);
  const int rowHeight = grid->verticalHeader()->defaultSectionSize();
  // Growing alone must trigger the reading: nothing scrolls or moves the record between the resize
  // and this check.
  EXPECT_GE(lazy.rowsRead, grid->viewport()->height() / rowHeight);
  EXPECT_LT(lazy.rowsRead, 100) << "only what the room shows";
}

}  // namespace

// The host grid's multi-row keys: Shift with Up and Down extends the selection from the row
// where it started, Up and Down alone clear it, moving within the row keeps it.
TEST_F(DataGridTest, MultiSelectKeysExtendClearOrKeepTheSelection) {
  gridtest::fillItems(data, 6);
  grid->setDataSet(&data);
  data.open();
  grid->setMultiSelect(true);
  uitest::showAndActivate(window);
  grid->setFocus();
  // The plain click selects row 1 and makes it the fixed end from which the Shift keys extend, so
  // two steps down give rows 1 to 3.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                    grid->visualRect(grid->model()->index(1, 0)).center());
  EXPECT_EQ(grid->selectedRows(), QList<int>{1});
  uitest::press(window, Qt::Key_Down, Qt::ShiftModifier);
  uitest::press(window, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(grid->selectedRows(), (QList<int>{1, 2, 3}));
  EXPECT_EQ(data.recNo(), 4);
  uitest::press(window, Qt::Key_Right);
  uitest::press(window, Qt::Key_Tab);
  EXPECT_EQ(grid->selectedRows(), (QList<int>{1, 2, 3})) << "moving within the row keeps it";
  EXPECT_EQ(grid->selectedIndex(), 2);
  // Moves from row 3 to row 4 and clears the selection. Row 4 is then current without being listed
  // as selected.
  uitest::press(window, Qt::Key_Down);
  EXPECT_TRUE(grid->selectedRows().isEmpty()) << "Down alone clears and selects nothing";
  EXPECT_EQ(data.recNo(), 5);
  // With the old selection gone, extending starts afresh from the current row 4 and takes in row
  // 3.
  uitest::press(window, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(grid->selectedRows(), (QList<int>{3, 4}));
  // The current row goes from 3 to 2, making record 3 current, while the selection stays as it
  // was.
  uitest::press(window, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(grid->selectedRows(), (QList<int>{3, 4})) << "Ctrl moves without touching it";
  EXPECT_EQ(data.recNo(), 3);
}

TEST_F(DataGridTest, SelectedRowsKeepTheHighlightWhenTheGridLosesTheFocus) {
  grid->setMultiSelect(true);
  const QPalette& pal = grid->palette();
  // Qt paints a widget in an inactive window with the inactive colour group, so equal highlight
  // colours keep the selected rows looking the same.
  EXPECT_EQ(pal.color(QPalette::Inactive, QPalette::Highlight),
            pal.color(QPalette::Active, QPalette::Highlight));
}

// Adds to the base fixture a three-row set whose SEL values are 0, 1 and 0, shown as tick boxes
// beside a read-only NOME column. The window is shown during set-up, because the clicks are aimed
// at the cells' places on screen.
class CheckBoxColumn : public DataGridTest {
 protected:
  void SetUp() override {
    DataGridTest::SetUp();
    data.setData(
        {{"SEL", db::FieldType::Float}, {"NOME", db::FieldType::String}},
        {{0.0, QStringLiteral("A")}, {1.0, QStringLiteral("B")}, {0.0, QStringLiteral("C")}});
    data.setCachedUpdates(true);
    grid->setDataSet(&data);
    // The two texts are the field values for a ticked and a cleared box, so a click changes SEL
    // between 1 and 0.
    grid->addColumn("SEL", QString(), 41).setCheckBox("1", "0");
    grid->addColumn("NOME", QString(), 100).setReadOnly(true);
    data.open();
    uitest::showAndActivate(window);
  }
  QPoint cellCentre(int row, int column) {
    return grid->visualRect(grid->model()->index(row, column)).center();
  }
  void clickCell(int row, int column) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(row, column));
  }
  // Lists the boxes from top to bottom as the grid reports them, so the starting data reads 0, 1,
  // 0.
  QStringList marks() {
    QStringList m;
    for (int row = 0; row < 3; ++row) m << (grid->cellChecked(row, 0) ? "1" : "0");
    return m;
  }
};

TEST_F(CheckBoxColumn, AClickOrSpaceTicksAndClearsTheBoxOfTheRowClicked) {
  EXPECT_EQ(marks(), (QStringList{"0", "1", "0"}));
  // One click does two things in order: it makes record 3 current and then ticks that record's
  // box.
  clickCell(2, 0);
  EXPECT_EQ(data.recNo(), 3);
  EXPECT_EQ(marks(), (QStringList{"0", "1", "1"}));
  EXPECT_EQ(data.state(), db::DataSet::State::Edit) << "posted when the row is left";
  // Leaving row 2 posts its tick, and the same click clears the box in row 1. The check on the
  // stored value below confirms that the tick in row 2 was kept.
  clickCell(1, 0);
  EXPECT_EQ(marks(), (QStringList{"0", "0", "1"}));
  EXPECT_EQ(data.valueAt(2, 0).toDouble(), 1.0);
  grid->setFocus();
  // Space acts on the current box, which is still the one in row 1, and ticks it again.
  uitest::press(window, Qt::Key_Space);
  EXPECT_EQ(marks(), (QStringList{"0", "1", "1"}));
  EXPECT_FALSE(grid->editorMode()) << "no text editor on a box";
  clickCell(0, 1);  // another column: no change
  EXPECT_EQ(marks(), (QStringList{"0", "1", "1"}));
}

TEST_F(CheckBoxColumn, AReadOnlyGridOrColumnKeepsItsBoxes) {
  grid->setReadOnly(true);
  clickCell(0, 0);
  EXPECT_EQ(marks(), (QStringList{"0", "1", "0"}));
  grid->setReadOnly(false);
  // The grid is writable again here, so this time the column's own setting alone must stop the
  // click.
  grid->column(0).setReadOnly(true);
  clickCell(0, 0);
  EXPECT_EQ(marks(), (QStringList{"0", "1", "0"}));
}

TEST_F(CheckBoxColumn, ADoubleClickLeavesWhatItsHandlerWrote) {
  int doubleClicks = 0;
  grid->onDblClick = [&] {
    ++doubleClicks;
    data.fieldByName("SEL").setAsString("1");
  };
  clickCell(0, 0);  // a double click begins with a click, which ticks the box
  EXPECT_EQ(marks(), (QStringList{"1", "1", "0"}));
  // Cleared so that the double click starts from 0: the handler writes 1, and a toggle coming
  // after it would turn the box back and fail the test.
  data.fieldByName("SEL").setAsString("0");
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(0, 0));
  EXPECT_EQ(doubleClicks, 1);
  EXPECT_EQ(marks(), (QStringList{"1", "1", "0"}));
}

TEST_F(CheckBoxColumn, TickedAndClearedBoxesLookDifferent) {
  grid->setSelectedIndex(1);  // no box under the current cell
  auto cell = [&](int row) {
    return grid->viewport()->grab(grid->visualRect(grid->model()->index(row, 0))).toImage();
  };
  const QImage ticked = cell(1);
  EXPECT_NE(cell(0), ticked);
  // Two cleared boxes in different rows must look identical, which shows that the difference found
  // above comes from the tick and not from the row.
  EXPECT_EQ(cell(0), cell(2));
  data.setRecNo(3);
  data.edit();
  data.fieldByName("SEL").setAsString("1");
  // Posting ends the edit, so the picture compared next is that of a stored record, just like row
  // 1.
  data.post();
  EXPECT_EQ(cell(2), ticked);
}

namespace {

// Two grids on one data set: when it is destroyed, the first grid's handler may move the focus
// to the second before that one has heard of it; the second must no longer see the dying set.
TEST_F(DataGridTest, ADataSetBeingDestroyedIsGoneForEveryGridAtOnce) {
  // Held by a pointer so that the test itself decides when the set is destroyed, while both grids
  // are still alive.
  auto doomed = std::make_unique<db::MemoryDataSet>();
  gridtest::fillItems(*doomed, 2);
  grid->setDataSet(doomed.get());
  bool checked = false;
  auto* other = new ui::DataGrid(&window);
  QObject::connect(doomed.get(), &QObject::destroyed, [&] {
    checked = true;
    EXPECT_EQ(grid->dataSet(), nullptr);
    EXPECT_EQ(other->dataSet(), nullptr) << "its own handler runs after this one";
    EXPECT_FALSE(other->canEdit(0));
  });
  // Attached after the test's handler was connected. Qt calls slots in the order of connection, so
  // that handler runs before this grid's own.
  other->setDataSet(doomed.get());
  doomed->open();
  doomed.reset();
  // Guards against a handler that never ran, in which case none of the checks inside it would have
  // been made.
  EXPECT_TRUE(checked);
  EXPECT_EQ(other->columnCount(), 0);
}

}  // namespace
