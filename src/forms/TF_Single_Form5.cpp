// TF_Single_Form5.
#include "TF_Single_Form5.h"

#include "FormState.h"
#include "platform/ui/Components.h"
#include "platform/ui/Connect.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EnterNavigation.h"
#include "platform/ui/Hooks.h"

#include <QCoreApplication>
#include <QStyle>

namespace entrega {

// Gives the second family its exit button and Esc item on top of TF_Global_Form5, and keeps the
// shared form name and created flag up to date. Sair1Click presses B_Sair instead of closing the
// form itself, so an override of B_SairClick serves both paths. The form events call the base
// handler before their own step.
TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent) {
  setBorderStyle(ui::BorderStyle::Sizeable);
  setKeyPreview(true);
  // Undoes the white WindowText that TF_Global_Form5 put in the palette, so the form's text is
  // black again.
  QPalette p = palette();
  p.setColor(QPalette::WindowText, Qt::black);
  setPalette(p);

  B_Sair = ui::make<ui::SpeedButton>(ToolBar1, "B_Sair");
  B_Sair->setText(QStringLiteral("&Sair"));
  B_Sair->setToolTip(QStringLiteral("Fechar a tela"));
  B_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  B_Sair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  B_Sair->setIconSize(QSize(8, 8));  // glyph and caption share the 26-pixel height
  ui::setToolButtonFont(B_Sair);
  B_Sair->resize(65, 26);
  ToolBar1->addControl(B_Sair);

  PopupMenu3 = ui::make<QMenu>(this, "PopupMenu3");
  Sair1 =
      ui::addMenuItem(PopupMenu3, "Sair1", QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
  ui::setPopupMenu(this, PopupMenu3);

  ui::onClick(B_Sair, this, [this] { B_SairClick(B_Sair); });
  ui::onTriggered(Sair1, this, [this] { Sair1Click(Sair1); });
}

// The base class has no exit handler, so the close request is made here, unlike in TF_Single_Form,
// which passes it up.
void TF_Single_Form5::B_SairClick(QObject*) {
  Close();
}

void TF_Single_Form5::FormCreate(QObject* sender) {
  TF_Global_Form5::FormCreate(sender);
  QCoreApplication::processEvents();
  forms::setFormCreated();
}

void TF_Single_Form5::FormKeyPress(QObject* sender, QChar& key) {
  TF_Global_Form5::FormKeyPress(sender, key);
  ui::EnterRules rules;
  rules.memoKeepsEnter = true;
  ui::enterNavigation(*this, key, rules);
}

void TF_Single_Form5::Sair1Click(QObject*) {
  ui::performClick(B_Sair);
}

void TF_Single_Form5::FormShow(QObject* sender) {
  TF_Global_Form5::FormShow(sender);
  forms::setCurrentFormName(objectName());
}

void TF_Single_Form5::FormDestroy(QObject* sender) {
  TF_Global_Form5::FormDestroy(sender);
  // The name is cleared, not restored: after A and then B are shown, destroying B leaves it empty,
  // not A.
  forms::setCurrentFormName(QString());
}

}  // namespace entrega
