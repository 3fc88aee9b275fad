// TF_Single_Form5: base of the second family's screens. Behaves as TF_Single_Form, with its
// own texts and sizes, except that a memo keeps the Enter key (a new line).
#pragma once

#include "TF_Global_Form5.h"

class QAction;
class QMenu;

namespace ui {
class SpeedButton;
}

namespace entrega {

class TF_Single_Form5 : public TF_Global_Form5 {
  Q_OBJECT
 public:
  explicit TF_Single_Form5(QWidget* parent = nullptr);

  // Asks the form to close (one request per user action, however many overrides extend it).
  virtual void B_SairClick(QObject* sender);
  void FormCreate(QObject* sender) override;
  // Enter: next control, or next column inside a data grid; a memo gets its new line.
  void FormKeyPress(QObject* sender, QChar& key) override;
  virtual void Sair1Click(QObject* sender);
  void FormShow(QObject* sender) override;
  void FormDestroy(QObject* sender) override;

  ui::SpeedButton* B_Sair;
  QMenu* PopupMenu3;
  QAction* Sair1;
};

}  // namespace entrega
