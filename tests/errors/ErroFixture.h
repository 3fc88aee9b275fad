// Fixture of the error dialog's tests: the demo server on Data_Base, the dialog created as at
// library start and installed as the application's exception handler, and helpers that raise
// an exception through a guarded handler and drive the dialog when it shows.
#pragma once

#include "DemoServerFixture.h"
#include "errors/TF_Erro.h"
#include "platform/db/Error.h"
#include "platform/ui/Controls.h"

#include <QPlainTextEdit>

namespace errotest {

class ErroTest : public demotest::DemoServerTest {
 protected:
  void SetUp() override {
    DemoServerTest::SetUp();
    form = ui::createForm<entrega::TF_Erro>();
    entrega::F_Erro = form.get();
    ui::setExceptionHandler(
        [](const std::exception& e) { entrega::F_Erro->Translate(nullptr, e); });
  }
  void TearDown() override {
    ui::setExceptionHandler({});
    entrega::F_Erro = nullptr;
    form.reset();
    DemoServerTest::TearDown();
  }

  // An event handler that fails with `message`, run as every handler of the library runs.
  static bool failWith(const QString& message) {
    return ui::guarded([&] { throw db::DatabaseError(message); });
  }
  // The lines of Memo1.
  QStringList memoLines() const { return form->Memo1->toPlainText().split(QLatin1Char('\n')); }
  // Expects the error dialog; `inside` runs while it is up, then OK closes it (unless `inside`
  // closed it).
  void expectDialog(std::function<void(entrega::TF_Erro&)> inside = {}) {
    modals.expect(QStringLiteral("F_Erro"), [this, inside](QDialog& dialog) {
      EXPECT_EQ(&dialog, form.get());
      if (inside) inside(*form);
      if (dialog.isVisible()) form->SpeedButton1->click();
    });
  }

  ui::FormPtr<entrega::TF_Erro> form;
};

}  // namespace errotest
