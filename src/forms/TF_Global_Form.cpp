// TF_Global_Form.
#include "TF_Global_Form.h"

#include "platform/ui/FontPolicy.h"

#include <QFont>

namespace entrega {

// Sets up the window and its tool bar strip, whose four controls land in members for descendants
// to use. B_SairClick is wired to no control here; a descendant does that.
TF_Global_Form::TF_Global_Form(QWidget* parent) : ui::Form(parent) {
  setWindowTitle(QStringLiteral("<Inserir um Título>"));
  setClientSize(400, 212);
  setPosition(ui::FormPosition::ScreenCenter);
  setBorderStyle(ui::BorderStyle::Single);
  setFont(ui::designerFont(QStringLiteral("MS Sans Serif"), 8));
  ui::buildToolBarStrip(alignLayout())
      .assignTo(Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
}

void TF_Global_Form::B_SairClick(QObject*) {
  Close();
}

}  // namespace entrega
