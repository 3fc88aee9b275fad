// TF_Global_Form5: layout base of the second family of base forms: the white tool bar strip
// with a separator panel at the start of the tool bar. It has no handlers of its own.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/ToolBarStrip.h"

namespace ui {
class Bevel;
class Panel;
class ToolBar;
}  // namespace ui

namespace entrega {

class TF_Global_Form5 : public ui::Form {
  Q_OBJECT
 public:
  explicit TF_Global_Form5(QWidget* parent = nullptr);

  ui::Panel* Panel_ToolBar;
  ui::Panel* Panel_TopToolBar;
  ui::ToolBar* ToolBar1;
  ui::Bevel* Bevel_Panel;
  ui::Panel* Panel_Separator_1;
};

}  // namespace entrega
