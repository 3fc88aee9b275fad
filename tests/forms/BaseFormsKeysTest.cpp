// Keys on the base forms: Enter moves between controls and grid columns (the families differ
// only for memos), other keys pass, Esc runs the exit action through Sair1, and one Esc or one
// click makes one close request even when the screen extends the exit action.
#include "SampleForms.h"
#include "UiTestSupport.h"
#include "platform/ui/Connect.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Hooks.h"

#include <QMenu>

namespace {

using formstest::Sample1;
using formstest::Sample5;

// Sends key presses and mouse clicks to sample forms of both families and checks where focus,
// text, grid column and visibility end up. The Enter cases are table rows that checkEnter runs on
// a new form each, once per family. The Esc and click checks use two members of the sample form:
// exitClicks counts runs of the exit action, and refuseClose makes FormClose veto the close and
// show a message, so the number of messages tells how many close requests were made. Expected
// dialogs and modal runs are queued before the event that raises them.
enum class Start { Edit, Check, Memo, GridFirstColumn, GridLastColumn, SingleColumnGrid, Nothing };

struct EnterCase {
  const char* name;
  Start start;
  const char* focus1;  // focused control afterwards, family 1
  const char* focus5;  // and family 5
  bool newline5;       // family 5 memo gets a line break (family 1 never)
  int column;          // selected grid column afterwards; -1 when not a grid
};

// The data set has the fields A, B and C, so Enter on column 0 selects 1 and Enter on column 2
// wraps to 0. The narrow grid has only B, so its column 0 is followed by itself.
const QList<EnterCase> kEnterCases = {
    {"edit", Start::Edit, "check", "check", false, -1},
    {"check box", Start::Check, "memo", "memo", false, -1},
    {"memo", Start::Memo, "edit2", "memo", true, -1},
    {"grid, first column", Start::GridFirstColumn, "grid", "grid", false, 1},
    {"grid, last column", Start::GridLastColumn, "grid", "grid", false, 0},
    {"grid with one column", Start::SingleColumnGrid, "narrow", "narrow", false, 0},
    {"no focused control", Start::Nothing, "edit1", "edit1", false, -1},
};

template <class Form>
QString controlName(Form& f, QWidget* w) {
  if (w == f.edit1) return "edit1";
  if (w == f.check) return "check";
  if (w == f.memo) return "memo";
  if (w == f.edit2) return "edit2";
  if (w == f.grid) return "grid";
  if (w == f.narrow) return "narrow";
  return w ? w->metaObject()->className() : QStringLiteral("none");
}

template <class Form>
void checkEnter(const EnterCase& c, bool family5) {
  SCOPED_TRACE(c.name);
  auto form = ui::createForm<Form>();
  uitest::showAndActivate(*form);
  int returns = 0;
  // QLineEdit emits returnPressed when Enter reaches it, so a count of zero shows that the form
  // used up the key. This also covers the case without a focused control, where edit1 gains the
  // focus during the same key press.
  QObject::connect(form->edit1, &QLineEdit::returnPressed, [&] { ++returns; });
  ui::DataGrid* grid = nullptr;
  switch (c.start) {
    case Start::Edit:
      form->edit1->setFocus();
      break;
    case Start::Check:
      form->check->setFocus();
      break;
    case Start::Memo:
      form->memo->setFocus();
      break;
    case Start::GridFirstColumn:
    case Start::GridLastColumn:
      grid = form->grid;
      grid->setFocus();
      grid->setSelectedIndex(c.start == Start::GridFirstColumn ? 0 : 2);
      break;
    case Start::SingleColumnGrid:
      grid = form->narrow;
      grid->setFocus();
      break;
    case Start::Nothing:
      form->setFocus();
      break;
  }
  uitest::press(*form, Qt::Key_Return);
  EXPECT_EQ(controlName(*form, form->activeControl()), QString(family5 ? c.focus5 : c.focus1));
  // The memo starts empty, so "\n" means exactly one line break. The check runs for every case:
  // from the check box the focus lands in the memo, and the same Enter must not add a line there.
  EXPECT_EQ(form->memo->toPlainText(), QString(family5 && c.newline5 ? "\n" : ""));
  EXPECT_EQ(returns, 0) << "the edit never sees the Enter key";
  // Outside the grid cases the pointer stays null, so their column of -1 is never compared.
  if (grid) {
    EXPECT_EQ(grid->selectedIndex(), c.column);
    EXPECT_EQ(grid->currentIndex().row(), 0) << "the row stays";
    EXPECT_TRUE(grid->editorMode()) << "the grid got the key too and opened its editor";
  }
}

class BaseFormKeys : public uitest::UiTest {};

TEST_F(BaseFormKeys, EnterFamily1) {
  for (const EnterCase& c : kEnterCases) checkEnter<Sample1>(c, false);
}

TEST_F(BaseFormKeys, EnterFamily5) {
  for (const EnterCase& c : kEnterCases) checkEnter<Sample5>(c, true);
}

template <class Form>
void checkOtherKeysPass() {
  auto form = ui::createForm<Form>();
  uitest::showAndActivate(*form);
  form->edit1->setFocus();
  uitest::type(*form, "ab1");
  uitest::press(*form, Qt::Key_Backspace);
  uitest::press(*form, Qt::Key_Tab);
  // Backspace turns "ab1" into "ab", and Tab then goes to check, the control created right after
  // edit1.
  EXPECT_EQ(form->edit1->text(), QStringLiteral("ab"));
  EXPECT_TRUE(form->check->hasFocus());
}

TEST_F(BaseFormKeys, OtherKeysReachTheControlUnchanged) {
  checkOtherKeysPass<Sample1>();
  checkOtherKeysPass<Sample5>();
}

enum class Trigger { EscInEdit, EscInGrid, Click };

template <class Form>
void pull(Form& form, Trigger t) {
  switch (t) {
    case Trigger::EscInEdit:
      form.edit1->setFocus();
      uitest::press(form, Qt::Key_Escape);
      break;
    case Trigger::EscInGrid:
      form.grid->setFocus();
      uitest::press(form, Qt::Key_Escape);
      break;
    case Trigger::Click:
      QTest::mouseClick(form.B_Sair, Qt::LeftButton);
      break;
  }
}

template <class Form>
void checkOneCloseRequest(ui::ScriptedDialogs& dialogs, Trigger t) {
  auto form = ui::createForm<Form>();
  form->refuseClose = true;
  uitest::showAndActivate(*form);
  // The dialogs object is shared by all runs of the test, so messages are counted from here.
  const auto before = dialogs.shown().size();
  dialogs.expect(QStringLiteral("Deve ser efetuada a confirmação da saída !"));
  pull(*form, t);
  // The sample exit action calls the base action and then Close itself. If both counted as
  // requests, FormClose would run twice and show two messages.
  EXPECT_EQ(form->exitClicks, 1);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(dialogs.pending(), 0);
  EXPECT_EQ(dialogs.shown().size(), before + 1) << "one request, one message";
  form->refuseClose = false;
  pull(*form, t);
  EXPECT_EQ(form->exitClicks, 2);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(BaseFormKeys, OneEscOrClickIsOneCloseRequest) {
  for (Trigger t : {Trigger::EscInEdit, Trigger::EscInGrid, Trigger::Click}) {
    SCOPED_TRACE(int(t));
    checkOneCloseRequest<Sample1>(dialogs, t);
    checkOneCloseRequest<Sample5>(dialogs, t);
  }
}

template <class Form>
void checkHiddenExitButton() {
  auto form = ui::createForm<Form>();
  form->B_Sair->hide();
  uitest::showAndActivate(*form);
  form->edit2->setFocus();
  uitest::press(*form, Qt::Key_Escape);
  EXPECT_EQ(form->exitClicks, 1);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(BaseFormKeys, EscWorksWithTheExitButtonHidden) {
  checkHiddenExitButton<Sample1>();
  checkHiddenExitButton<Sample5>();
}

template <class Form>
void checkModalEsc(ui::ScriptedModals& modals, ui::ScriptedDialogs& dialogs) {
  auto form = ui::createForm<Form>();
  form->refuseClose = true;
  // The callback runs inside ShowModal: the first Esc is refused and leaves the modal run going,
  // the second is accepted and ends it. That makes two runs of the exit action.
  modals.expect("F_Sample", [&](QDialog&) {
    form->edit1->setFocus();
    dialogs.expect(QStringLiteral("Deve ser efetuada a confirmação da saída !"));
    uitest::press(*form, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    form->refuseClose = false;
    uitest::press(*form, Qt::Key_Escape);
  });
  // Starting from Accepted makes sure that the Rejected expected below is not just a leftover
  // start value.
  form->setResult(QDialog::Accepted);
  EXPECT_EQ(form->ShowModal(), QDialog::Rejected);
  EXPECT_EQ(form->exitClicks, 2);
}

TEST_F(BaseFormKeys, EscEndsAModalRunWithCancel) {
  checkModalEsc<Sample1>(modals, dialogs);
  checkModalEsc<Sample5>(modals, dialogs);
}

TEST_F(BaseFormKeys, AControlsOwnEscItemWinsOverSair1) {
  auto form = ui::createForm<Sample1>();
  auto* menu = new QMenu(form->edit2);
  QAction* own = ui::addMenuItem(menu, "Cancela1", "Cancela", QKeySequence(Qt::Key_Escape));
  ui::setPopupMenu(form->edit2, menu);
  int ownRuns = 0;
  ui::onTriggered(own, form.get(), [&] { ++ownRuns; });
  uitest::showAndActivate(*form);
  // Sair1 has the same Esc shortcut on the form, so the focus in edit2, whose menu holds the other
  // item, decides which one runs.
  form->edit2->setFocus();
  uitest::press(*form, Qt::Key_Escape);
  EXPECT_EQ(ownRuns, 1);
  EXPECT_EQ(form->exitClicks, 0);
  EXPECT_TRUE(form->isVisible());
}

}  // namespace
