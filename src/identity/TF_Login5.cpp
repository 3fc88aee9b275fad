// TF_Login5.
#include "TF_Login5.h"

#include "IdentityStatements.h"
#include "LoginPicture.h"
#include "SecondSession.h"

#include "platform/db/Database.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/ui/Components.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hooks.h"

#include <QLabel>
#include <QLineEdit>

namespace entrega {

TF_Login5::TF_Login5(QWidget* parent) : TFilter5(parent) {
  setObjectName(QStringLiteral("F_Login5"));
  setWindowTitle(QString());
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
  Usuario = ui::make<QLineEdit>(this, "Usuario");
  Label3 = ui::make<QLabel>(this, "Label3");
  Label3->setText(QStringLiteral("Senha"));
  Senha = ui::make<QLineEdit>(this, "Senha");
  identity::maskPassword(Senha);
  placeRow(Label2, Usuario, 0);
  placeRow(Label3, Senha, 1);
  identity::typeInUpperCase(Usuario);
  identity::typeInLowerCase(Senha);
  // The password comes first, then the user name.
  QWidget::setTabOrder(Senha, Usuario);

  Database_Login = ui::make<db::Database>(this, "Database_Login");
  Database_Login->setDatabaseName(QStringLiteral("Database_Login"));
  Database_Login->setDriverName(QStringLiteral("ORACLE"));
  Query1 = ui::make<db::Query>(this, "Query1");
  Query1->setSql(identity::login5Query1Sql());

  ui::onExit(Usuario, [this] { UsuarioExit(Usuario); });
  ui::onKeyDown(Usuario, [this](int& key, Qt::KeyboardModifiers shift) {
    UsuarioKeyDown(Usuario, key, shift);
  });
  ui::onKeyDown(Senha,
                [this](int& key, Qt::KeyboardModifiers shift) { SenhaKeyDown(Senha, key, shift); });
}

void TF_Login5::placeRow(QLabel* label, QLineEdit* edit, int row) {
  const int y = kFirstRow + row * kRowHeight;
  label->setGeometry(76, y + 2, kFieldsLeft - 80, 20);
  edit->setGeometry(kFieldsLeft, y, 220, 22);
}

void TF_Login5::FormShow(QObject* sender) {
  TFilter5::FormShow(sender);
  Query1->open();
  ui::setFocus(Senha);  // the first field in tab order
}

void TF_Login5::FormClose(QObject* sender, ui::CloseAction& action) {
  TFilter5::FormClose(sender, action);
  Database_Login->close();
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
  ui::takeFocusOff(this);  // the user name's exit handler upper-cases it
  if (!identity::openSecondSession(*Database_Login, *Query1, Usuario->text(), Senha->text(),
                                   false)) {
    conectou = false;
    ui::messageDlg(QStringLiteral("Usuário e senha não combinam !"), ui::MsgKind::Error,
                   ui::MsgButtons::Ok);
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
  conectou = false;
  Close();
}

}  // namespace entrega
