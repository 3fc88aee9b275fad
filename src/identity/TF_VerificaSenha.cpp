// TF_VerificaSenha.
#include "TF_VerificaSenha.h"

#include "IdentityStatements.h"
#include "LoginFields.h"
#include "SecondSession.h"

#include "data/SharedRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hooks.h"

#include <QLabel>
#include <QLineEdit>

namespace entrega {

// Has the connected user confirm his password by opening a second session with it. FormShow fills
// in the user name from UsuarioBanco and resets Conectou, the key handlers lead to
// SpeedButton2Click, and that method sets Conectou and closes the dialog on success. After a
// failure the dialog stays open for another try.
TF_VerificaSenha::TF_VerificaSenha(QWidget* parent) : TFilter5(parent) {
  setObjectName(QStringLiteral("F_VerificaSenha"));
  setWindowTitle(QStringLiteral("Login"));
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setPosition(ui::FormPosition::ScreenCenter);
  setKeyPreview(false);  // Enter does not move between the fields here
  setClientSize(420, 170);

  identity::setUpLoginDialog(*this, QStringLiteral("Database_Senha"),
                             identity::verificaSenhaQuery1Sql());
}

void TF_VerificaSenha::FormShow(QObject* sender) {
  TFilter5::FormShow(sender);
  Usuario->setText(UsuarioBanco());
  // Reset at each showing, so that a success from an earlier use is not taken for this one.
  Conectou = 0;
  if (Senha->isVisible() && Senha->isEnabled()) ui::setFocus(Senha);
}

void TF_VerificaSenha::FormClose(QObject* sender, ui::CloseAction& action) {
  TFilter5::FormClose(sender, action);
  // Only the field needs wiping: openSecondSession has already taken the password out of the
  // connection's parameters.
  identity::forgetPassword(Senha);
}

void TF_VerificaSenha::UsuarioExit(QObject*) {
  Usuario->setText(Usuario->text().toUpper());  // accented letters too
}

void TF_VerificaSenha::UsuarioKeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    key = 0;
    ui::setFocus(Senha);
  } else if (key == Qt::Key_Escape) {
    key = 0;
    // Escape runs the same check as the button, so it closes the dialog only if the password is
    // accepted.
    SpeedButton2Click(SpeedButton2);
  }
}

void TF_VerificaSenha::SenhaKeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
  // Other keys go through unchanged, with key left as it came.
  if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape) return;
  key = 0;
  SpeedButton2Click(SpeedButton2);
}

void TF_VerificaSenha::SpeedButton2Click(QObject*) {
  // The last argument has the server name copied on its own as well as with the full parameter
  // list, which TF_Login5 does not ask for.
  if (identity::openSecondSession(*Database_Login, *Query1, Usuario->text(), Senha->text(), true)) {
    Conectou = 1;
    Close();
    return;
  }
  Conectou = 0;
  ui::messageDlg(QStringLiteral("Senha e usuário não combinam !"), ui::MsgKind::Error,
                 ui::MsgButtons::Ok);
  ui::setFocus(Senha);
  Senha->selectAll();  // the next try replaces what was typed
}

}  // namespace entrega
