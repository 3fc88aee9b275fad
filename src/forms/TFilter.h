// TFilter: base of the small modal dialogs that collect a few values: the white tool bar with
// OK and Cancel, and Enter moving through the fields. OK and Cancel both just close the
// dialog (so it ends with the Cancel result); a descendant that must know which one was
// pressed records it in its own overrides and calls the base handler last.
#pragma once

#include "platform/ui/Form.h"

namespace ui {
class Bevel;
class Panel;
class SpeedButton;
class ToolBar;
}  // namespace ui

namespace entrega {

class TFilter : public ui::Form {
  Q_OBJECT
 public:
  explicit TFilter(QWidget* parent = nullptr);

  virtual void B_OKClick(QObject* sender);
  virtual void B_CancelaClick(QObject* sender);
  // Enter: next column inside a data grid (the grid gets the key too); a memo gets its new
  // line; anywhere else the key is swallowed and the focus moves to the next control.
  void FormKeyPress(QObject* sender, QChar& key) override;

  ui::Panel* Panel_ToolBar;
  ui::Panel* Panel_TopToolBar;
  ui::ToolBar* ToolBar1;
  ui::Bevel* Bevel_Panel;
  ui::SpeedButton* B_OK;
  ui::SpeedButton* B_Cancela;
};

}  // namespace entrega
