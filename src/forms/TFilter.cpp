// TFilter.
#include "TFilter.h"

#include "platform/ui/Components.h"
#include "platform/ui/Connect.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EnterNavigation.h"
#include "platform/ui/ToolBarStrip.h"

#include <QStyle>

namespace entrega {

// Builds a small dialog whose tool bar holds OK and Cancel and whose key handler moves Enter
// through the fields. Each click goes through a lambda to a virtual handler, so a descendant's
// override runs without new wiring. Both handlers here only call Close and keep no record of which
// button was pressed.
TFilter::TFilter(QWidget* parent) : ui::Form(parent) {
  setClientSize(400, 212);
  setBorderStyle(ui::BorderStyle::Single);
  setPosition(ui::FormPosition::ScreenCenter);
  setKeyPreview(true);
  ui::ToolBarStripOptions options;
  options.buttonHeight = 25;
  ui::buildToolBarStrip(alignLayout(), options)
      .assignTo(Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);

  // ToolBar1 is set by assignTo just above, so the buttons can only be added after it.
  B_OK = ui::addToolButton(ToolBar1, "B_OK", QStringLiteral("&OK"), QStyle::SP_DialogOkButton);
  B_Cancela = ui::addToolButton(ToolBar1, "B_Cancela", QStringLiteral("&Cancela"),
                                QStyle::SP_DialogCancelButton);

  ui::onClick(B_OK, this, [this] { B_OKClick(B_OK); });
  ui::onClick(B_Cancela, this, [this] { B_CancelaClick(B_Cancela); });
}

void TFilter::B_OKClick(QObject*) {
  Close();
}

void TFilter::B_CancelaClick(QObject*) {
  Close();
}

void TFilter::FormKeyPress(QObject* sender, QChar& key) {
  ui::Form::FormKeyPress(sender, key);
  ui::EnterRules rules;
  rules.memoKeepsEnter = true;
  ui::enterNavigation(*this, key, rules);
}

}  // namespace entrega
