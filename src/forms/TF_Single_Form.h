// TF_Single_Form: base of the first family's screens: the exit button and its Esc menu item,
// Enter moving between controls (and between a grid's columns), and the library-wide current
// form name and form-created flag.
#pragma once

#include "TF_Global_Form.h"

class QAction;
class QMenu;

namespace ui {
class SpeedButton;
}

namespace entrega {

class TF_Single_Form : public TF_Global_Form {
  Q_OBJECT
 public:
  explicit TF_Single_Form(QWidget* parent = nullptr);

  void B_SairClick(QObject* sender) override;
  // Processes the pending window events (the screen behind repaints), then sets the
  // form-created flag.
  void FormCreate(QObject* sender) override;
  // Enter: next control, or next column inside a data grid; even a memo gets no new line.
  void FormKeyPress(QObject* sender, QChar& key) override;
  // Esc: a click of B_Sair, whichever handler the actual form binds to it (also when hidden).
  virtual void Sair1Click(QObject* sender);
  void FormShow(QObject* sender) override;
  void FormDestroy(QObject* sender) override;

  QMenu* PopupMenu3;
  QAction* Sair1;
  ui::SpeedButton* B_Sair;
};

}  // namespace entrega
