// Editing through the grid: typing puts the record in edit, the text goes to the field, moving
// to another row posts, Esc cancels, a refused post keeps the row, Down past the last row
// appends unless BeforeInsert refuses, Ctrl+Delete asks before deleting.
#include "GridFixtures.h"
#include "UiTestSupport.h"
#include "platform/db/Error.h"
#include "platform/ui/DataGrid.h"

#include <QHeaderView>
#include <QLineEdit>

namespace {

using State = db::DataSet::State;

// Drives a grid over a three-row memory data set with key presses and checks what reaches the
// field, what is posted and which row stays current. Typed text lives first in the cell editor,
// then in the field of a record in edit, and counts as stored only after a post, so the tests look
// at the editor mode, the data set's state and the post count separately. The set-up leaves the
// first record current with the QTD column selected, and the key presses rely on that focus and
// position.
class DataGridEditTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    window.resize(400, 300);
    grid = new ui::DataGrid(&window);
    grid->setGeometry(0, 0, 400, 300);
    gridtest::fillItems(data, 3);
    grid->setDataSet(&data);
    grid->addColumn("CODIGO").setReadOnly(true);
    grid->addColumn("NOME");
    grid->addColumn("QTD");
    // Counts completed posts, which tells text that has only reached the field from a record that
    // was really stored.
    data.afterPost = [this](db::DataSet&) { ++posts; };
    data.open();
    uitest::showAndActivate(window);
    grid->setFocus();
    // Column 2 is QTD, whose value is 0 in the first row, so a cancelled edit must read 0 again.
    grid->setSelectedIndex(2);
  }
  // Rows count from 0 here, while recNo() counts from 1: the record with recNo() 2 is row 1.
  double qtd(int row) { return data.valueAt(row, 2).toDouble(); }

  QWidget window;
  ui::DataGrid* grid;
  // Declared after the window and so destroyed before it: the grid outlives its data set for a
  // moment during teardown and must cope with that.
  db::MemoryDataSet data;
  int posts = 0;
};

TEST_F(DataGridEditTest, TypingEditsAndMovingToAnotherRowPosts) {
  uitest::type(window, "7");
  EXPECT_TRUE(grid->editorMode());
  EXPECT_EQ(data.state(), State::Edit);
  uitest::press(window, Qt::Key_Return);  // ends the editor, the text goes to the field
  EXPECT_FALSE(grid->editorMode());
  EXPECT_EQ(data.state(), State::Edit);
  EXPECT_EQ(data.fieldByName("QTD").asFloat(), 7);
  EXPECT_EQ(posts, 0);
  // Return only closed the editor. Leaving the record is what posts it, so the count rises from 0
  // to 1 here.
  uitest::press(window, Qt::Key_Down);
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(data.state(), State::Browse);
  EXPECT_EQ(data.recNo(), 2);
  EXPECT_EQ(qtd(0), 7);
}

TEST_F(DataGridEditTest, MovingRowsWithTheEditorOpenPostsTheTypedText) {
  uitest::type(window, "42");
  // No Return comes first: the one key has to close the editor, pass 42 to the field, post, and
  // then move.
  uitest::press(window, Qt::Key_Down);
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(qtd(0), 42);
  EXPECT_EQ(grid->currentIndex().row(), 1);
}

TEST_F(DataGridEditTest, EscCancelsTheEdit) {
  uitest::type(window, "9");
  // With the editor open, a single Esc drops both the typed text and the record's edit state.
  uitest::press(window, Qt::Key_Escape);
  EXPECT_FALSE(grid->editorMode());
  EXPECT_EQ(data.state(), State::Browse);
  EXPECT_EQ(qtd(0), 0);
  uitest::type(window, "5");
  uitest::press(window, Qt::Key_Return);
  uitest::press(window, Qt::Key_Escape);  // the record is still in edit: Esc cancels it
  EXPECT_EQ(data.state(), State::Browse);
  EXPECT_EQ(qtd(0), 0);
  EXPECT_EQ(posts, 0);
}

TEST_F(DataGridEditTest, ARefusedPostKeepsTheRowInEdit) {
  data.beforePost = [](db::DataSet& d) {
    // Values above 100 abort the post by an exception, so the 500 typed below can never leave the
    // record.
    if (d.fieldByName("QTD").asFloat() > 100) db::abortSilently();
  };
  uitest::type(window, "500");
  uitest::press(window, Qt::Key_Down);
  EXPECT_EQ(data.recNo(), 1);
  EXPECT_EQ(grid->currentIndex().row(), 0);
  // The refusal must not lose the user's input: the record stays in edit and still holds 500,
  // ready to be corrected or cancelled.
  EXPECT_EQ(data.state(), State::Edit);
  EXPECT_EQ(data.fieldByName("QTD").asFloat(), 500);
  grid->setCurrentIndex(grid->model()->index(2, 2));  // a click on another row
  EXPECT_EQ(grid->currentIndex().row(), 0);
  EXPECT_EQ(posts, 0);
}

TEST_F(DataGridEditTest, ReadOnlyColumnsFieldsAndGridsDoNotEdit) {
  struct Case {
    std::function<void()> setup;
    int column;
  };
  // The set-ups add up, as none is undone. Each case therefore tries a column that the earlier
  // ones left editable: 0, then 1, then 2.
  const QList<Case> cases = {
      {[] {}, 0},
      {[&] { data.fieldByName("NOME").readOnly = true; }, 1},
      {[&] { grid->setReadOnly(true); }, 2},
  };
  for (const Case& c : cases) {
    c.setup();
    grid->setSelectedIndex(c.column);
    uitest::type(window, "1");
    EXPECT_FALSE(grid->editorMode()) << c.column;
    EXPECT_EQ(data.state(), State::Browse) << c.column;
  }
}

TEST_F(DataGridEditTest, DownOnTheLastRowAppendsUnlessBeforeInsertRefuses) {
  data.last();
  uitest::press(window, Qt::Key_Down);
  EXPECT_EQ(data.state(), State::Insert);
  EXPECT_EQ(grid->model()->rowCount(), 4);
  EXPECT_EQ(grid->currentIndex().row(), 3);
  uitest::press(window, Qt::Key_Down);  // an untouched new row does not append another
  EXPECT_EQ(grid->model()->rowCount(), 4);
  // Cancelling the untouched insert removes its row again, taking the count from 4 back to 3.
  uitest::press(window, Qt::Key_Escape);
  EXPECT_EQ(grid->model()->rowCount(), 3);
  EXPECT_EQ(data.state(), State::Browse);

  data.beforeInsert = [](db::DataSet&) { db::abortSilently(); };
  uitest::press(window, Qt::Key_Down);
  EXPECT_EQ(data.state(), State::Browse);
  EXPECT_EQ(grid->model()->rowCount(), 3);
  EXPECT_EQ(data.recNo(), 3);
}

TEST_F(DataGridEditTest, CtrlDeleteAsksAndDeletesOnOk) {
  // Makes record 2 current, so once it is deleted the row at index 1 shows Item 3.
  data.next();
  // The answer has to be registered before the key press, because the question comes up while the
  // key is being handled.
  dialogs.expect(QStringLiteral("Excluir registro?"), ui::MsgButton::Cancel);
  uitest::press(window, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(grid->model()->rowCount(), 3);
  dialogs.expect(QStringLiteral("Excluir registro?"), ui::MsgButton::Ok);
  uitest::press(window, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(grid->model()->rowCount(), 2);
  EXPECT_EQ(data.recordCount(), 2);
  EXPECT_EQ(grid->model()->data(grid->model()->index(1, 1)).toString(), QStringLiteral("Item 3"));
  EXPECT_EQ(dialogs.shown().last().kind, ui::MsgKind::Confirmation);
}

TEST_F(DataGridEditTest, LeavingTheGridCommitsTheEditorBeforeTheExitHook) {
  auto* other = new QLineEdit(&window);
  other->setGeometry(0, 280, 100, 20);
  other->show();
  // Starts at a value QTD never takes, so a hook that did not run cannot pass for one that saw the
  // field.
  double seen = -1;
  ui::onExit(grid, [&] { seen = data.fieldByName("QTD").asFloat(); });
  uitest::type(window, "12");
  other->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(seen, 12);
  EXPECT_EQ(data.state(), State::Edit);
}

TEST_F(DataGridEditTest, TheKeyDownHookSeesKeysTypedInTheCellEditorFirst) {
  QList<int> keys;
  ui::onKeyDown(grid, [&](int& key, Qt::KeyboardModifiers) {
    keys << key;
    // Setting the key to 0 swallows it: 5, x and 6 are all seen by the hook, but only 56 reaches
    // the field.
    if (key == Qt::Key_X) key = 0;
  });
  uitest::type(window, "5");
  ASSERT_TRUE(grid->editorMode());
  uitest::type(window, "x6");
  uitest::press(window, Qt::Key_F3);
  EXPECT_EQ(keys, (QList<int>{Qt::Key_5, Qt::Key_X, Qt::Key_6, Qt::Key_F3}));
  uitest::press(window, Qt::Key_Return);
  EXPECT_EQ(data.fieldByName("QTD").asFloat(), 56);
}

TEST_F(DataGridEditTest, TheRowIndicatorMarksTheCurrentRowAndItsState) {
  QAbstractItemModel* m = grid->model();
  EXPECT_EQ(m->headerData(0, Qt::Vertical).toString(), QStringLiteral("\u25B6"));
  EXPECT_EQ(m->headerData(1, Qt::Vertical).toString(), QString());
  uitest::type(window, "1");
  EXPECT_EQ(m->headerData(0, Qt::Vertical).toString(), QStringLiteral("I"));
  grid->setRowIndicator(false);
  EXPECT_FALSE(grid->verticalHeader()->isVisible());
}

// Each move or change of state repaints the rows whose mark changes, not the whole header.
TEST_F(DataGridEditTest, TheRowIndicatorAnnouncesOnlyTheRowsWhoseMarkChanges) {
  QList<QPair<int, int>> announced;
  QObject::connect(grid->model(), &QAbstractItemModel::headerDataChanged, grid,
                   [&](Qt::Orientation o, int first, int last) {
                     if (o == Qt::Vertical) announced.append({first, last});
                   });
  data.setRecNo(3);
  // Going from record 1 to record 3 clears the mark of row 0 and sets that of row 2; row 1 in
  // between is not announced.
  EXPECT_EQ(announced, (QList<QPair<int, int>>{{0, 0}, {2, 2}}));
  announced.clear();
  data.edit();
  EXPECT_EQ(announced, (QList<QPair<int, int>>{{2, 2}}));
}

}  // namespace
