// TF_Global_Form: layout base of the first family of base forms: the white tool bar strip
// across the top, and the base exit action that TF_Single_Form binds to its exit button.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/ToolBarStrip.h"

namespace ui {
class Bevel;
class Panel;
class ToolBar;
}  // namespace ui

namespace entrega {

class TF_Global_Form : public ui::Form {
  Q_OBJECT
 public:
  explicit TF_Global_Form(QWidget* parent = nullptr);

  // Asks the form to close (one request per user action, however many overrides extend it).
  virtual void B_SairClick(QObject* sender);

  ui::Panel* Panel_ToolBar;
  ui::Panel* Panel_TopToolBar;
  ui::ToolBar* ToolBar1;
  ui::Bevel* Bevel_Panel;
};

}  // namespace entrega
