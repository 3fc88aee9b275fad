// The modal runner: driven forms, nested forms, and the failures of the driven double.
#include "UiTestSupport.h"
#include "platform/ui/Connect.h"
#include "platform/ui/Form.h"

#include <QPushButton>
#include <QTimer>

namespace {

// Runs dialogs through ui::execModal and ui::Form::ShowModal and checks the result code, the
// visibility and the modal-run flag. Under the scripted host a queued driver receives the dialog
// during the run and has to close it before returning; drivers are taken in the order they were
// queued. The RealModalRun tests install a null host instead, so the form is closed from a timer
// or from its own show handler. DriverFailures sends the double's complaints to a list, which lets
// a test assert them instead of failing by them.
class ModalTest : public uitest::UiTest {};

TEST_F(ModalTest, ADriverSeesTheFormShownModallyAndItsResultIsReturned) {
  QDialog dialog;
  dialog.setObjectName("F_Teste");
  bool sawIt = false;
  // The driver runs inside execModal, the only time the modal state can be seen, so it stores its
  // findings for the check after the run.
  modals.expect("F_Teste", [&](QDialog& d) {
    sawIt = &d == &dialog && d.isVisible() && ui::isModalRun(d) && d.isModal();
    d.accept();
  });
  EXPECT_EQ(ui::execModal(dialog), QDialog::Accepted);
  EXPECT_TRUE(sawIt);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(ui::isModalRun(dialog));
  EXPECT_EQ(modals.shownForms(), QStringList{"F_Teste"});
}

TEST_F(ModalTest, ADriverCanOpenNestedFormsDrivenByTheNextDrivers) {
  QDialog outer, inner;
  outer.setObjectName("F_Outer");
  inner.setObjectName("F_Inner");
  auto* open = new QPushButton(&outer);
  int innerResult = -1;
  // The click starts a second execModal while the driver of F_Outer is still on the stack, so
  // "inner done" can only follow the whole inner run.
  ui::onClick(open, &outer, [&] { innerResult = ui::execModal(inner); });
  QStringList steps;
  modals
      .expect("F_Outer",
              [&](QDialog& d) {
                steps << "outer shown";
                open->click();
                steps << "inner done";
                d.reject();
              })
      .expect("F_Inner", [&](QDialog& d) {
        steps << "inner shown";
        EXPECT_TRUE(outer.isVisible());
        // A code other than Accepted or Rejected shows that the result comes back unchanged; -1
        // would mean that the inner run never returned one.
        d.done(7);
      });
  EXPECT_EQ(ui::execModal(outer), QDialog::Rejected);
  EXPECT_EQ(innerResult, 7);
  EXPECT_EQ(steps, (QStringList{"outer shown", "inner shown", "inner done"}));
}

TEST(RealModalRun, AHandlerInsideTheRunClosesItWhileTheOpenerStillRuns) {
  ui::ScopedModalHost real(nullptr);
  ui::Form form;
  auto* button = new QPushButton(&form);
  ui::onClick(button, &form, [&] { form.Close(); });
  bool wasModalRun = false;
  // The zero timer fires once events are processed, which here happens inside ShowModal, so the
  // click lands on a form already shown.
  QTimer::singleShot(0, &form, [&] {
    wasModalRun = ui::isModalRun(form) && form.isVisible();
    button->click();
  });
  // A watchdog: if Close did not end the run, hiding the form does, and the test fails instead of
  // hanging.
  QTimer::singleShot(3000, &form, [&] {
    if (!form.isVisible()) return;
    ADD_FAILURE() << "the close request never ended the run";
    form.hide();
  });
  int result = -1;
  // Opened from a handler: the close request must not wait for that handler to end.
  ui::guarded([&] { result = form.ShowModal(); });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_TRUE(wasModalRun);
  EXPECT_FALSE(ui::isModalRun(form));
}

// A form whose show handler confirms it at once (a search that finds a single row).
class ConfirmsOnShow : public ui::Form {
 public:
  void FormShow(QObject* sender) override {
    ui::Form::FormShow(sender);
    // The result is set while the form is still being shown, so a run that only waited for a later
    // close would wait for ever.
    done(QDialog::Accepted);
  }
};

TEST(RealModalRun, AFormThatClosesWhileItIsShownEndsTheRunAtOnce) {
  ui::ScopedModalHost real(nullptr);
  ConfirmsOnShow form;
  bool hung = false;
  QTimer::singleShot(3000, &form, [&] {
    hung = true;
    // The qualified call goes straight to QDialog::done, past any override, and its Rejected also
    // breaks the expected result.
    form.QDialog::done(QDialog::Rejected);
  });
  EXPECT_EQ(form.ShowModal(), QDialog::Accepted);
  EXPECT_FALSE(hung);
  EXPECT_FALSE(form.isVisible());
}

class DriverFailures : public ::testing::Test {
 protected:
  void SetUp() override {
    driven.onFailure = [this](const QString& m) { reported << m; };
    previous = ui::setModalHost(&driven);
  }
  // The host is a member of the fixture, so it must be uninstalled before the fixture is
  // destroyed.
  void TearDown() override { ui::setModalHost(previous); }
  ui::ScriptedModals driven;
  QStringList reported;
  ui::ModalHost* previous = nullptr;
};

TEST_F(DriverFailures, AFormNoDriverExpectsFailsAndIsCancelled) {
  QDialog d;
  d.setObjectName("F_Surpresa");
  EXPECT_EQ(ui::execModal(d), QDialog::Rejected);
  // An assertion, not an expectation: reported[0] below needs an entry.
  ASSERT_EQ(reported.size(), 1);
  EXPECT_TRUE(reported[0].contains("F_Surpresa"));
  EXPECT_FALSE(d.isVisible());
}

TEST_F(DriverFailures, AFormOfAnotherNameFails) {
  QDialog d;
  d.setObjectName("F_B");
  driven.expect("F_A", [](QDialog& x) { x.accept(); });
  EXPECT_EQ(ui::execModal(d), QDialog::Rejected);
  ASSERT_EQ(reported.size(), 1);
  EXPECT_TRUE(reported[0].contains("F_A") && reported[0].contains("F_B"));
}

TEST_F(DriverFailures, AFormLeftOpenByItsDriverFailsAndIsClosed) {
  QDialog d;
  // A driver queued without a name takes the unnamed dialog; it returns without closing it.
  driven.expect([](QDialog&) {});
  EXPECT_EQ(ui::execModal(d), QDialog::Rejected);
  ASSERT_EQ(reported.size(), 1);
  EXPECT_TRUE(reported[0].contains("left open"));
  EXPECT_FALSE(d.isVisible());
}

TEST_F(DriverFailures, ADriverThatThrowsFails) {
  QDialog d;
  driven.expect([](QDialog& x) {
    x.accept();
    throw std::runtime_error("boom");
  });
  // The result is not checked, because accept() ran before the throw; what counts is that the
  // exception becomes a report and does not escape execModal.
  ui::execModal(d);
  ASSERT_EQ(reported.size(), 1);
  EXPECT_TRUE(reported[0].contains("boom"));
}

TEST_F(DriverFailures, ADriverLeftUnusedFailsAtTheEnd) {
  driven.expect("F_Nunca", [](QDialog& x) { x.accept(); });
  driven.verifyAllUsed();
  ASSERT_EQ(reported.size(), 1);
  EXPECT_TRUE(reported[0].contains("F_Nunca"));
}

}  // namespace
