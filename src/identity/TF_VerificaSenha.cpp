// TF_VerificaSenha.
#include "TF_VerificaSenha.h"

#include "IdentityStatements.h"
#include "LoginPicture.h"
#include "SecondSession.h"

#include "data/SharedRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Components.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hooks.h"

#include <QLabel>
#include <QLineEdit>

namespace entrega {

TF_VerificaSenha::TF_VerificaSenha(QWidget* parent) : TFilter5(parent) {
  setObjectName(QStringLiteral("F_VerificaSenha"));
  setWindowTitle(QStringLiteral("Login"));
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setPosition(ui::FormPosition::ScreenCenter);
  setKeyPreview(false);  // Enter does not move between the fields here
  setClientSize(420, 170);

  Image1 = ui::make<QLabel>(this, "Image1");
  Image1->setGeometry(14, 50, 48, 48);
  Image1->setPixmap(identity::loginPicture(48));
  Label1 = ui::make<QLabel>(this, "Label1");
  Label1->setText(QStringLiteral("Digite o nome do usuário e a senha"));
  Label1->setGeometry(76, 46, 336, 20);
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  Label2 = ui::make<QLabel>(this, "Label2");
  Label2->setText(QStringLiteral("Usuário"));
  Label2->setGeometry(76, 78, 96, 20);
  Usuario = ui::make<QLineEdit>(this, "Usuario");
  Usuario->setGeometry(176, 76, 220, 22);
  Label3 = ui::make<QLabel>(this, "Label3");
  Label3->setText(QStringLiteral("Senha"));
  Label3->setGeometry(76, 108, 96, 20);
  Senha = ui::make<QLineEdit>(this, "Senha");
  Senha->setGeometry(176, 106, 220, 22);
  identity::maskPassword(Senha);
  identity::typeInUpperCase(Usuario);
  identity::typeInLowerCase(Senha);

  Database_Login = ui::make<db::Database>(this, "Database_Login");
  Database_Login->setDatabaseName(QStringLiteral("Database_Senha"));
  Database_Login->setDriverName(QStringLiteral("ORACLE"));
  Query1 = ui::make<db::Query>(this, "Query1");
  Query1->setSql(identity::verificaSenhaQuery1Sql());

  ui::onExit(Usuario, [this] { UsuarioExit(Usuario); });
  ui::onKeyDown(Usuario, [this](int& key, Qt::KeyboardModifiers shift) {
    UsuarioKeyDown(Usuario, key, shift);
  });
  ui::onKeyDown(Senha,
                [this](int& key, Qt::KeyboardModifiers shift) { SenhaKeyDown(Senha, key, shift); });
}

void TF_VerificaSenha::FormShow(QObject* sender) {
  TFilter5::FormShow(sender);
  Usuario->setText(UsuarioBanco());
  Conectou = 0;
  if (Senha->isVisible() && Senha->isEnabled()) ui::setFocus(Senha);
}

void TF_VerificaSenha::FormClose(QObject* sender, ui::CloseAction& action) {
  TFilter5::FormClose(sender, action);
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
    SpeedButton2Click(SpeedButton2);
  }
}

void TF_VerificaSenha::SenhaKeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape) return;
  key = 0;
  SpeedButton2Click(SpeedButton2);
}

void TF_VerificaSenha::SpeedButton2Click(QObject*) {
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
