// TF_Single_Form.
#include "TF_Single_Form.h"

#include "FormState.h"
#include "platform/ui/Components.h"
#include "platform/ui/Connect.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EnterNavigation.h"
#include "platform/ui/Hooks.h"

#include <QCoreApplication>
#include <QStyle>

namespace entrega {

// Adds the exit button and the Esc menu item to the strip built by TF_Global_Form, and reports the
// form's life to the shared form state. Both exit paths meet in B_SairClick: Sair1Click presses
// B_Sair, and that click calls the virtual handler, which closes the form. The overridden form
// events run the base handler first, then add their own step.
TF_Single_Form::TF_Single_Form(QWidget* parent) : TF_Global_Form(parent) {
  setBorderStyle(ui::BorderStyle::Sizeable);
  setKeyPreview(true);

  PopupMenu3 = ui::make<QMenu>(this, "PopupMenu3");
  Sair1 =
      ui::addMenuItem(PopupMenu3, "Sair1", QStringLiteral("&Salir"), QKeySequence(Qt::Key_Escape));
  ui::setPopupMenu(this, PopupMenu3);

  B_Sair = ui::make<ui::SpeedButton>(ToolBar1, "B_Sair");
  B_Sair->setText(QStringLiteral("&Sair"));
  B_Sair->setToolTip(QStringLiteral("Cerra la pantalla"));
  B_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  B_Sair->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  ui::setToolButtonFont(B_Sair);
  B_Sair->resize(80, 26);
  ToolBar1->addControl(B_Sair);

  ui::onClick(B_Sair, this, [this] { B_SairClick(B_Sair); });
  ui::onTriggered(Sair1, this, [this] { Sair1Click(Sair1); });
}

void TF_Single_Form::B_SairClick(QObject* sender) {
  TF_Global_Form::B_SairClick(sender);
}

void TF_Single_Form::FormCreate(QObject* sender) {
  TF_Global_Form::FormCreate(sender);
  // Pending events are handled while this form is still being created, so other handlers can run
  // before the flag is set.
  QCoreApplication::processEvents();
  forms::setFormCreated();
}

void TF_Single_Form::FormKeyPress(QObject* sender, QChar& key) {
  TF_Global_Form::FormKeyPress(sender, key);
  ui::enterNavigation(*this, key, ui::EnterRules{});
}

void TF_Single_Form::Sair1Click(QObject*) {
  ui::performClick(B_Sair);
}

void TF_Single_Form::FormShow(QObject* sender) {
  TF_Global_Form::FormShow(sender);
  forms::setCurrentFormName(objectName());
}

void TF_Single_Form::FormDestroy(QObject* sender) {
  TF_Global_Form::FormDestroy(sender);
  // Clears the name even if another form set it later: show A, show B, destroy A, and it is empty
  // while B is still up.
  forms::setCurrentFormName(QString());
}

}  // namespace entrega
