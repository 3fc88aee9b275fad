// The guarded dispatcher: quiet aborts, the exception handler, the default error box, deferred
// actions, and handlers that raise inside Qt's event delivery.
#include "UiTestSupport.h"
#include "platform/db/Error.h"
#include "platform/ui/Connect.h"
#include "platform/ui/Hooks.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Checks that whatever an action throws stops at the guard instead of travelling on into Qt.
// guarded returns true for a completed action and false after an exception; a silent abort ends
// there, while other exceptions go to the installed handler. The fixture installs one that
// collects messages in handled, and some tests replace it. Deferred actions wait for the outermost
// guard to end, unless a barrier starts a new level.
class GuardTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui::setExceptionHandler(
        [this](const std::exception& e) { handled << ui::exceptionMessage(e); });
  }
  QStringList handled;
};

TEST_F(GuardTest, SilentAbortEndsTheActionQuietly) {
  bool after = false;
  EXPECT_FALSE(ui::guarded([&] {
    // Leaves by throwing, so the next line is not reached and after stays false.
    db::abortSilently();
    after = true;
  }));
  EXPECT_FALSE(after);
  EXPECT_TRUE(handled.isEmpty());
}

TEST_F(GuardTest, OtherExceptionsReachTheHandlerWithTheirMessage) {
  struct Case {
    std::function<void()> raise;
    QString message;
  };
  // The last row throws an int, which is no std::exception; the handler still receives one, with a
  // fixed message.
  const QList<Case> cases = {
      {[] { throw db::DatabaseError(QStringLiteral("ORA-01403: no data found")); },
       QStringLiteral("ORA-01403: no data found")},
      {[] { throw std::runtime_error("falhou"); }, QStringLiteral("falhou")},
      {[] { throw 42; }, QStringLiteral("Erro desconhecido")},
  };
  for (const Case& c : cases) {
    handled.clear();
    EXPECT_FALSE(ui::guarded(c.raise));
    EXPECT_EQ(handled, QStringList{c.message});
  }
}

TEST_F(GuardTest, CompletedActionReturnsTrue) {
  EXPECT_TRUE(ui::guarded([] {}));
  EXPECT_TRUE(handled.isEmpty());
}

TEST_F(GuardTest, DefaultHandlerShowsTheMessageInAnErrorBox) {
  // An empty handler brings back the default one, which reports through the dialog service. An
  // empty queue at the end shows that the box appeared.
  ui::setExceptionHandler({});
  ui::ScriptedDialogs::Expectation e;
  e.text = QStringLiteral("Tabela inexistente");
  e.kind = ui::MsgKind::Error;
  e.caption = QStringLiteral("Erro");
  dialogs.expect(e);
  ui::guarded([] { throw db::DatabaseError(QStringLiteral("Tabela inexistente")); });
  EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(GuardTest, AHandlerThatFailsInTurnDoesNotEscape) {
  // The handler itself throws while dealing with "first"; the guard must swallow that too and
  // still return false.
  ui::setExceptionHandler([](const std::exception&) { throw std::runtime_error("again"); });
  EXPECT_FALSE(ui::guarded([] { throw std::runtime_error("first"); }));
}

TEST_F(GuardTest, NothingEscapesSignalKeyPaintOrTimerDelivery) {
  QWidget window;
  auto* button = new QPushButton(QStringLiteral("x"), &window);
  auto* edit = new QLineEdit(&window);
  int calls = 0;
  ui::onClick(button, &window, [&] {
    ++calls;
    throw std::runtime_error("click");
  });
  ui::onKeyDown(edit, [&](int&, Qt::KeyboardModifiers) {
    ++calls;
    throw std::runtime_error("key");
  });
  ui::onEvent(edit, QEvent::Paint, [&](QEvent*) -> bool {
    ++calls;
    throw std::runtime_error("paint");
  });
  uitest::showAndActivate(window);
  QTest::mouseClick(button, Qt::LeftButton);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A);
  // repaint() delivers the paint event at once, so this handler has thrown by the time the call
  // returns.
  edit->repaint();
  QTimer::singleShot(0, &window, [&] {
    // QTimer knows nothing of the guard, so the timer's body has to enter it by itself, unlike the
    // hooks above.
    ui::guarded([&] {
      ++calls;
      throw std::runtime_error("timer");
    });
  });
  QCoreApplication::processEvents();
  // A lower bound, because the edit may be painted more than once: showing it and moving the focus
  // can each cause a paint.
  EXPECT_GE(calls, 4);
  EXPECT_TRUE(handled.contains(QStringLiteral("click")));
  EXPECT_TRUE(handled.contains(QStringLiteral("key")));
  EXPECT_TRUE(handled.contains(QStringLiteral("paint")));
  EXPECT_TRUE(handled.contains(QStringLiteral("timer")));
  EXPECT_EQ(edit->text(), QString()) << "a key whose handler failed is not typed";
}

TEST_F(GuardTest, DeferredActionsRunWhenTheOutermostHandlerEnds) {
  QStringList order;
  ui::guarded([&] {
    // Registered first but run last: the end of the inner guard does not release it, only the end
    // of the outer one.
    ui::deferToDispatchEnd([&] { order << QStringLiteral("deferred"); });
    ui::guarded([&] { order << QStringLiteral("inner"); });
    order << QStringLiteral("outer");
  });
  EXPECT_EQ(order, (QStringList{"inner", "outer", "deferred"}));
  order.clear();
  // With no guard running there is nothing to wait for, so the action runs immediately.
  ui::deferToDispatchEnd([&] { order << QStringLiteral("now"); });
  EXPECT_EQ(order, QStringList{"now"});
}

TEST_F(GuardTest, ABarrierGivesANestedRunItsOwnDeferredActions) {
  QStringList order;
  ui::guarded([&] {
    {
      // Inside this block the next guard counts as outermost, so its deferred action runs before
      // "after inner handler". Without the barrier it would wait for the outer guard and come
      // last.
      ui::DispatchBarrier barrier;
      ui::guarded([&] { ui::deferToDispatchEnd([&] { order << QStringLiteral("inner"); }); });
      order << QStringLiteral("after inner handler");
    }
    order << QStringLiteral("outer");
  });
  EXPECT_EQ(order, (QStringList{"inner", "after inner handler", "outer"}));
}

}  // namespace
