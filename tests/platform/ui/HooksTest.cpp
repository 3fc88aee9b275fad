// Control hooks: exit handlers that keep the focus, enter handlers, focus moves that re-raise,
// key handlers, and context-menu shortcuts (nearest menu first, disabled items swallow).
#include "UiTestSupport.h"
#include "platform/db/Error.h"
#include "platform/ui/Connect.h"
#include "platform/ui/Form.h"
#include "platform/ui/Hooks.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

namespace {

// Follows a focus move, a key press or a menu shortcut from the event to the handlers hooked on
// the controls. Three line edits sit on one form, and a has the focus when each test starts. An
// exit handler may refuse by throwing or may move the focus itself; in both cases the control
// first aimed at must not see its enter handler run. Errors raised by a move through ui::setFocus
// return to the caller, while those of a plain Qt focus move go to the exception handler.
class HooksTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    a = new QLineEdit(&form);
    b = new QLineEdit(&form);
    c = new QLineEdit(&form);
    uitest::showAndActivate(form);
    a->setFocus();
    ASSERT_TRUE(a->hasFocus());
  }
  ui::Form form;
  QLineEdit *a, *b, *c;
  QStringList log;
};

TEST_F(HooksTest, ExitAndEnterRunWhenTheFocusMoves) {
  ui::onExit(a, [&] { log << "exit a"; });
  ui::onEnter(b, [&] { log << "enter b"; });
  b->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(b->hasFocus());
  EXPECT_EQ(log, (QStringList{"exit a", "enter b"}));
}

TEST_F(HooksTest, AnExitThatAbortsKeepsTheFocusAndTheOtherControlNeverEnters) {
  // Captured by reference, so the same hook refuses at first and lets the focus go once the flag
  // is cleared.
  bool refuse = true;
  ui::onExit(a, [&] {
    log << "exit a";
    if (refuse) db::abortSilently();
  });
  ui::onEnter(b, [&] { log << "enter b"; });
  // Would log if the focus settled on b and was then taken back; the list compared below shows
  // that it does not run.
  ui::onExit(b, [&] { log << "exit b"; });
  b->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(a->hasFocus());
  EXPECT_EQ(log, QStringList{"exit a"});
  uitest::press(form, Qt::Key_Tab);
  EXPECT_TRUE(a->hasFocus()) << "Tab is refused the same way";
  refuse = false;
  // Emptied so that the comparison covers the accepted move alone, without entries from the
  // refused ones.
  log.clear();
  uitest::press(form, Qt::Key_Tab);
  EXPECT_TRUE(b->hasFocus());
  EXPECT_EQ(log, (QStringList{"exit a", "enter b"}));
}

TEST_F(HooksTest, AnExitHandlerThatMovesTheFocusItselfWins) {
  // Read through the reference at each exit: the first round sends the focus back to a, the second
  // on to c.
  QWidget* target = a;
  ui::onExit(a, [&] {
    log << "exit a";
    // Moving the focus from inside the exit must not run the same exit again; each round logs a
    // single "exit a".
    target->setFocus();
  });
  ui::onExit(b, [&] { log << "exit b"; });
  ui::onEnter(b, [&] { log << "enter b"; });
  ui::onEnter(c, [&] { log << "enter c"; });
  b->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(a->hasFocus()) << "back on the control left";
  EXPECT_EQ(log, QStringList{"exit a"}) << "b never had the focus";
  log.clear();
  target = c;
  b->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(c->hasFocus());
  EXPECT_EQ(log, (QStringList{"exit a", "enter c"}));
}

TEST_F(HooksTest, AnExitThatRefusesAfterFocusingAFieldToCorrectLeavesTheFocusThere) {
  ui::onExit(a, [&] {
    log << "exit a";
    // This inner move takes effect and runs c's enter handler. The abort after it cancels only the
    // move to b, so the focus stays on c.
    ui::setFocus(c);
    db::abortSilently();
  });
  ui::onEnter(b, [&] { log << "enter b"; });
  ui::onEnter(c, [&] { log << "enter c"; });
  // The caller asked for the move, so the abort reaches it and can end the action it is part of.
  EXPECT_THROW(ui::setFocus(b), db::SilentAbort);
  EXPECT_TRUE(c->hasFocus());
  EXPECT_EQ(log, (QStringList{"exit a", "enter c"})) << "b never had the focus";
}

TEST_F(HooksTest, ARealMessageBoxInARefusingExitLeavesTheFocusWhereItWas) {
  // A null service opens an actual box, whose window takes the activation away from the form in
  // the middle of the focus move.
  ui::ScopedDialogService real(nullptr);
  ui::onExit(a, [&] {
    // Queued before the blocking call; it fires in the box's own event loop and presses the first
    // button so that the call can return.
    QTimer::singleShot(0, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        box->buttons().first()->click();
    });
    ui::messageDlg(QStringLiteral("Almoxarifado não Cadastrado no Sistema!"), ui::MsgKind::Warning,
                   ui::MsgButtons::Ok);
    db::abortSilently();
  });
  ui::onEnter(b, [&] { log << "enter b"; });
  b->setFocus(Qt::TabFocusReason);
  // A few rounds let the events left by the closing box arrive before the focus is judged.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  // focusWidget() names the form's focus child even while the window is inactive, whereas
  // hasFocus() needs an active window; hence the second check after reactivation.
  EXPECT_EQ(form.focusWidget(), a);
  uitest::showAndActivate(form);  // the offscreen platform does not reactivate it by itself
  EXPECT_TRUE(a->hasFocus());
  EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
}

TEST_F(HooksTest, AnExitErrorReachesTheHandlerWhenTheUserMovedTheFocus) {
  ui::onExit(a, [] { throw db::DatabaseError(QStringLiteral("ORA-00942")); });
  // A plain Qt focus move has no caller to throw to, so the error ends in the default handler's
  // box. Its answer must be queued before the move.
  dialogs.expect(QStringLiteral("ORA-00942"));
  b->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(a->hasFocus());
}

TEST_F(HooksTest, SetFocusAndTakeFocusOffRaiseWhatTheExitRaised) {
  ui::onExit(a, [] { db::abortSilently(); });
  EXPECT_THROW(ui::setFocus(b), db::SilentAbort);
  EXPECT_TRUE(a->hasFocus());
  // Taking the focus off the form counts as leaving a, so the exit handler can refuse this as
  // well.
  EXPECT_THROW(ui::takeFocusOff(&form), db::SilentAbort);
  EXPECT_TRUE(a->hasFocus());
  // Replaces the refusing handler instead of adding to it; otherwise the next call would throw
  // again.
  ui::onExit(a, [&] { log << "exit a"; });
  ui::takeFocusOff(&form);
  EXPECT_EQ(ui::activeControl(&form), nullptr);
  EXPECT_EQ(log, QStringList{"exit a"});
}

TEST_F(HooksTest, KeyHandlersRunBeforeTheControlAndMayConsumeOrReplace) {
  QList<int> downs;
  ui::onKeyDown(a, [&](int& key, Qt::KeyboardModifiers) {
    // Noted before the key is zeroed, so F3 appears in downs although it is consumed.
    downs << key;
    if (key == Qt::Key_F3) key = 0;
  });
  // Runs after the key-down hook: Q is still listed in downs, but its character is dropped. Typing
  // "qmz" therefore leaves "Mz".
  ui::onKeyPress(a, [](QChar& ch) {
    if (ch == QLatin1Char('q')) ch = QChar();
    if (ch == QLatin1Char('m')) ch = QLatin1Char('M');
  });
  uitest::press(form, Qt::Key_F3);
  uitest::type(form, "qmz");
  EXPECT_EQ(a->text(), QStringLiteral("Mz"));
  EXPECT_EQ(downs, (QList<int>{Qt::Key_F3, Qt::Key_Q, Qt::Key_M, Qt::Key_Z}));
}

TEST_F(HooksTest, KeyCharactersFollowTheHostConventions) {
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    QString text;
    QChar expected;
  };
  // Ctrl with a letter gives the letter's place in the alphabet, C as 3 and V as 22. Tab and Alt+S
  // give a null character although their events carry text.
  const QList<Case> cases = {
      {Qt::Key_Return, Qt::NoModifier, "\r", QChar(13)},
      {Qt::Key_Enter, Qt::KeypadModifier, "\r", QChar(13)},
      {Qt::Key_Escape, Qt::NoModifier, "\x1b", QChar(27)},
      {Qt::Key_Backspace, Qt::NoModifier, "\b", QChar(8)},
      {Qt::Key_C, Qt::ControlModifier, "\x03", QChar(3)},
      {Qt::Key_V, Qt::ControlModifier, "\x16", QChar(22)},
      {Qt::Key_A, Qt::NoModifier, "a", QChar('a')},
      {Qt::Key_Comma, Qt::NoModifier, ",", QChar(',')},
      {Qt::Key_F3, Qt::NoModifier, "", QChar()},
      {Qt::Key_Tab, Qt::NoModifier, "\t", QChar()},
      {Qt::Key_Left, Qt::NoModifier, "", QChar()},
      {Qt::Key_S, Qt::AltModifier, "s", QChar()},
  };
  for (const Case& c : cases) {
    // The event is built by hand and not sent, so only the translation is tested and no control
    // can change the result.
    QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.text);
    EXPECT_EQ(ui::keyChar(e), c.expected) << c.key;
  }
}

TEST_F(HooksTest, MenuShortcutsWorkInsideTheirOwnerNearestFirst) {
  // Neither menu is opened. The search starts at the focused control and moves outwards, so Escape
  // in a, which has no menu, finds the form's item.
  auto* formMenu = new QMenu(&form);
  auto* formEsc = ui::addMenuItem(formMenu, "Sair1", "&Sair", QKeySequence(Qt::Key_Escape));
  auto* formF3 = ui::addMenuItem(formMenu, "Pesquisar1", "&Pesquisar", QKeySequence(Qt::Key_F3));
  ui::setPopupMenu(&form, formMenu);
  auto* bMenu = new QMenu(b);
  auto* bEsc = ui::addMenuItem(bMenu, "Cancela1", "Cancela", QKeySequence(Qt::Key_Escape));
  ui::setPopupMenu(b, bMenu);
  ui::onTriggered(formEsc, &form, [&] { log << "form esc"; });
  ui::onTriggered(formF3, &form, [&] { log << "form f3"; });
  ui::onTriggered(bEsc, &form, [&] { log << "b esc"; });

  uitest::press(form, Qt::Key_Escape);  // in a
  b->setFocus();
  uitest::press(form, Qt::Key_Escape);  // in b: its own menu wins
  uitest::press(form, Qt::Key_F3);      // in b: the form's menu still applies
  // A disabled item still claims its shortcut, so the second F3 adds nothing to the log. The "x"
  // typed in between shows that ordinary keys pass.
  formF3->setEnabled(false);
  uitest::type(form, "x");
  uitest::press(form, Qt::Key_F3);  // disabled: swallowed, nothing runs
  EXPECT_EQ(log, (QStringList{"form esc", "b esc", "form f3"}));
  EXPECT_EQ(b->text(), QStringLiteral("x"));
}

TEST_F(HooksTest, TabOrderAndSelectNextFollowTheDesignerOrder) {
  // Differs from the order of creation, a, b, c, so a pass cannot come from Qt's default order.
  ui::setTabOrder({c, a, b});
  c->setFocus();
  form.selectNext();
  EXPECT_TRUE(a->hasFocus());
  form.selectNext();
  EXPECT_TRUE(b->hasFocus());
  b->setEnabled(false);
  c->setFocus();
  // The first step goes from c to a; the second skips the disabled b and wraps round to c.
  form.selectNext();
  form.selectNext();
  EXPECT_TRUE(c->hasFocus()) << "a disabled control is skipped and the order wraps";
}

TEST_F(HooksTest, ActiveControlIsNullWithoutFocus) {
  EXPECT_EQ(ui::activeControl(&form), a);
  // The focus on the form itself does not count as an active control.
  form.setFocus();
  EXPECT_EQ(ui::activeControl(&form), nullptr);
}

}  // namespace
