// TF_Login5.
#include "TF_Login5.h"

#include "IdentityStatements.h"
#include "LoginFields.h"
#include "SecondSession.h"

#include "platform/db/Database.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hooks.h"

#include <QLabel>
#include <QLineEdit>

namespace entrega {

// Asks for a user name and password and tests them by opening a private session through
// identity::openSecondSession. The constructor builds the shared fields, FormShow opens Query1 on
// the main connection, and SpeedButton2Click runs the test and, on success, looks up the user's
// numeric id. The outcome stays in conectou, current_user and codigo_user for the caller, while
// FormClose ends the session and wipes the password.
TF_Login5::TF_Login5(QWidget* parent) : TFilter5(parent) {
  setObjectName(QStringLiteral("F_Login5"));
  setWindowTitle(QString());
  setClientSize(420, 170);

  identity::setUpLoginDialog(*this, QStringLiteral("Database_Login"), identity::login5Query1Sql());
  // The password comes first, then the user name.
  QWidget::setTabOrder(Senha, Usuario);
}

void TF_Login5::FormShow(QObject* sender) {
  TFilter5::FormShow(sender);
  Query1->open();
  ui::setFocus(Senha);  // the first field in tab order
}

void TF_Login5::FormClose(QObject* sender, ui::CloseAction& action) {
  TFilter5::FormClose(sender, action);
  Database_Login->close();
  // openSecondSession already removes the password after each attempt; this repeats it at closing,
  // whichever way the dialog ends.
  identity::forgetPassword(*Database_Login);
  identity::forgetPassword(Senha);
}

void TF_Login5::UsuarioExit(QObject*) {
  Usuario->setText(db::upperAscii(Usuario->text()));
}

void TF_Login5::UsuarioKeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
  if (key != Qt::Key_Escape) return;
  key = 0;
  SpeedButton1Click(SpeedButton1);
}

void TF_Login5::SenhaKeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    key = 0;
    SpeedButton2Click(SpeedButton2);
  } else if (key == Qt::Key_Escape) {
    key = 0;
    SpeedButton1Click(SpeedButton1);
  }
}

void TF_Login5::SpeedButton2Click(QObject*) {
  // This has to come before the texts are read below, or a name still being edited would be sent
  // as typed.
  ui::takeFocusOff(this);  // the user name's exit handler upper-cases it
  if (!identity::openSecondSession(*Database_Login, *Query1, Usuario->text(), Senha->text(),
                                   false)) {
    conectou = false;
    ui::messageDlg(QStringLiteral("Usuário e senha não combinam !"), ui::MsgKind::Error,
                   ui::MsgButtons::Ok);
    // codigo_user is not reset here and may still hold an earlier user's id, so it means something
    // only when conectou is true.
    current_user.clear();
    ui::setFocus(Senha);
    Senha->selectAll();  // the next try replaces what was typed
    return;
  }
  conectou = true;
  current_user = Usuario->text();
  auto q = db::makeTempQuery();
  q->setSql(identity::usuarioIdSql());
  q->paramByName(QStringLiteral("usuario")).setAsString(current_user);
  q->open();
  codigo_user = q->fieldByName(QStringLiteral("id")).asInteger();
  Close();  // closing ends the private session again
}

void TF_Login5::SpeedButton1Click(QObject*) {
  ui::takeFocusOff(this);
  // Cancelling overrides an earlier success, but current_user and codigo_user keep their values.
  conectou = false;
  Close();
}

}  // namespace entrega
