// TFilter5: base of the small OK/Cancel dialogs of the second family: the white tool bar with
// OK (SpeedButton2) and Cancel (SpeedButton1), which take the focus off the current field
// first (its exit handler runs and may keep the dialog open), and Enter moving through the
// fields, memos included.
#pragma once

#include "platform/ui/Form.h"

namespace ui {
class Bevel;
class Panel;
class SpeedButton;
class ToolBar;
}  // namespace ui

namespace entrega {

class TFilter5 : public ui::Form {
  Q_OBJECT
 public:
  explicit TFilter5(QWidget* parent = nullptr);

  // OK: the focused control's exit handler runs; unless it stops the action, the modal run
  // ends with the OK result.
  virtual void SpeedButton2Click(QObject* sender);
  // Cancel: the same, with the Cancel result.
  virtual void SpeedButton1Click(QObject* sender);
  // Enter: next column inside a data grid (the grid gets the key too); with no focused control
  // the key passes; anywhere else it is swallowed and the focus moves on (a failing move is
  // ignored).
  void FormKeyPress(QObject* sender, QChar& key) override;

  ui::Panel* Panel_ToolBar;
  ui::Panel* Panel_TopToolBar;
  ui::ToolBar* ToolBar1;
  ui::Bevel* Bevel_Panel;
  ui::SpeedButton* SpeedButton2;
  ui::SpeedButton* SpeedButton1;
};

}  // namespace entrega
