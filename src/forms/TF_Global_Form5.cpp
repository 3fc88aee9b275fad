// TF_Global_Form5.
#include "TF_Global_Form5.h"

#include "platform/ui/FontPolicy.h"

#include <QFont>

namespace entrega {

// Sets up the window and its tool bar strip with white WindowText, which a descendant wanting dark
// text must set back. The strip is kept in a local because assignTo fills four members and the
// separator is copied separately.
TF_Global_Form5::TF_Global_Form5(QWidget* parent) : ui::Form(parent) {
  setWindowTitle(QStringLiteral("<Inserir um Título>"));
  setClientSize(398, 210);
  setPosition(ui::FormPosition::ScreenCenter);
  setBorderStyle(ui::BorderStyle::Single);
  setFont(ui::designerFont(QStringLiteral("MS Sans Serif"), 8));
  QPalette p = palette();
  p.setColor(QPalette::WindowText, Qt::white);
  setPalette(p);
  ui::ToolBarStripOptions options;
  options.separator = true;
  const ui::ToolBarStrip strip = ui::buildToolBarStrip(alignLayout(), options);
  strip.assignTo(Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
  Panel_Separator_1 = strip.Panel_Separator_1;
}

}  // namespace entrega
