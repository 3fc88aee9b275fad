// Test support for widget tests: a fixture that answers message boxes and print dialogs and
// drives modal forms from scripts queued by the test, failing the test on anything it did not
// expect and on any expectation left unused; plus helpers to show windows and press keys
// offscreen.
#pragma once

#include "ScriptedDialogs.h"
#include "ScriptedModals.h"
#include "ScriptedPrintDialogs.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Modal.h"
#include "platform/ui/PrintDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace uitest {

// Shows a window and makes it the active one, so that it has the keyboard focus.
inline void showAndActivate(QWidget& window) {
  window.show();
  window.activateWindow();
  for (int i = 0; i < 20 && QApplication::activeWindow() != &window; ++i)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The control that has the focus in `window` (the window itself when none has it).
inline QWidget* focused(QWidget& window) {
  QWidget* w = window.window()->focusWidget();
  return w ? w : window.window();
}

// Presses a key as the user would: it goes to the focused control of the window.
inline void press(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(focused(window), Qt::Key(key), modifiers);
}

inline void type(QWidget& window, const QString& text) {
  for (QChar c : text) QTest::keyClicks(focused(window), QString(c));
}

// Runs the pending deletes of forms freed with deleteLater.
inline void flushDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialogs.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    modals.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    printers.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    previousPrinters_ = ui::setPrintDialogService(&printers);
    previousDialogs_ = ui::setDialogService(&dialogs);
    previousModals_ = ui::setModalHost(&modals);
    previousBeep_ = ui::setBeepHook([this] { ++beeps; });
    previousHandler_ = ui::setExceptionHandler({});
  }

  void TearDown() override {
    dialogs.verifyAllShown();
    modals.verifyAllUsed();
    printers.verifyAllUsed();
    flushDeletes();
    ui::setExceptionHandler(previousHandler_);
    ui::setBeepHook(previousBeep_);
    ui::setModalHost(previousModals_);
    ui::setDialogService(previousDialogs_);
    ui::setPrintDialogService(previousPrinters_);
  }

  ui::ScriptedDialogs dialogs;
  ui::ScriptedModals modals;
  // Answers the print dialogs (a file, a printer or a cancel); any other is a failure.
  ui::ScriptedPrintDialogs printers;
  int beeps = 0;

 private:
  ui::DialogService* previousDialogs_ = nullptr;
  ui::ModalHost* previousModals_ = nullptr;
  ui::PrintDialogService* previousPrinters_ = nullptr;
  std::function<void()> previousBeep_;
  ui::ExceptionHandler previousHandler_;
};

}  // namespace uitest
