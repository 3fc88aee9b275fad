// TFilter5.
#include "TFilter5.h"

#include "platform/ui/Components.h"
#include "platform/ui/Connect.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EnterNavigation.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/ToolBarStrip.h"

#include <QStyle>

namespace entrega {

// Builds an OK/Cancel dialog that ends its modal run with an explicit result: SpeedButton2 gives
// Accepted, SpeedButton1 gives Rejected. Both handlers take the focus off the current field before
// they end the dialog. FormKeyPress handles Enter under its own rules, without the memo exception
// that TFilter sets.
TFilter5::TFilter5(QWidget* parent) : ui::Form(parent) {
  setClientSize(400, 212);
  setBorderStyle(ui::BorderStyle::Sizeable);
  setPosition(ui::FormPosition::Designed);
  setKeyPreview(true);
  ui::ToolBarStripOptions options;
  options.buttonHeight = 25;
  ui::buildToolBarStrip(alignLayout(), options)
      .assignTo(Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);

  // The OK button is added first although its number is the higher one; check the name before
  // wiring or overriding a handler.
  SpeedButton2 =
      ui::addToolButton(ToolBar1, "SpeedButton2", QStringLiteral("&OK"), QStyle::SP_DialogOkButton);
  SpeedButton1 = ui::addToolButton(ToolBar1, "SpeedButton1", QStringLiteral("&Cancela"),
                                   QStyle::SP_DialogCancelButton);

  ui::onClick(SpeedButton2, this, [this] { SpeedButton2Click(SpeedButton2); });
  ui::onClick(SpeedButton1, this, [this] { SpeedButton1Click(SpeedButton1); });
}

void TFilter5::SpeedButton2Click(QObject*) {
  ui::takeFocusOff(this);  // raises what the field's exit handler raised: the dialog stays
  done(QDialog::Accepted);
}

void TFilter5::SpeedButton1Click(QObject*) {
  // An exception raised here skips done, so Cancel too can leave the dialog open.
  ui::takeFocusOff(this);
  done(QDialog::Rejected);
}

void TFilter5::FormKeyPress(QObject* sender, QChar& key) {
  ui::Form::FormKeyPress(sender, key);
  ui::EnterRules rules;
  rules.passWithoutFocus = true;
  rules.ignoreMoveFailure = true;
  ui::enterNavigation(*this, key, rules);
}

}  // namespace entrega
