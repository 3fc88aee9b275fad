// TF_LoginSaidaMaterial.
#include "TF_LoginSaidaMaterial.h"

#include "IdentityStatements.h"
#include "LoginFields.h"

#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/ui/Components.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hooks.h"

#include <QLabel>
#include <QLineEdit>

namespace entrega {

// Extends the login dialog with a badge number that supplies the user name. Leaving NumeroCartao
// runs NumeroCartaoExit, which looks the badge up and fills the disabled Usuario field; the
// password check itself is inherited from TF_Login5 and reads that field.
TF_LoginSaidaMaterial::TF_LoginSaidaMaterial(QWidget* parent) : TF_Login5(parent) {
  setObjectName(QStringLiteral("F_LoginSaidaMaterial"));
  setWindowTitle(QStringLiteral("Login de Confirmação"));
  setClientSize(420, 200);
  Label1->setText(QStringLiteral("Digite o número do cartão do usuário e a senha"));
  Label4 = ui::make<QLabel>(this, "Label4");
  Label4->setText(QStringLiteral("Número Cartão"));
  NumeroCartao = ui::make<QLineEdit>(this, "NumeroCartao");
  // The base constructor put the user name in row 0 and the password in row 1. Both move down one
  // row to make room for the badge, which is why the form is 30 taller than the base.
  identity::placeFieldRow(Label4, NumeroCartao, 0);
  identity::placeFieldRow(Label2, Usuario, 1);
  identity::placeFieldRow(Label3, Senha, 2);
  ui::setTabOrder({NumeroCartao, Usuario, Senha});
  ui::onExit(NumeroCartao, [this] { NumeroCartaoExit(NumeroCartao); });
}

void TF_LoginSaidaMaterial::FormShow(QObject* sender) {
  TF_Login5::FormShow(sender);
  // The user name comes only from the badge.
  Usuario->setEnabled(false);
  QPalette grey = Usuario->palette();
  grey.setColor(QPalette::Disabled, QPalette::Base, palette().color(QPalette::Button));
  Usuario->setPalette(grey);
  // Must follow the base FormShow, which puts the focus on the password.
  ui::setFocus(NumeroCartao);
}

void TF_LoginSaidaMaterial::NumeroCartaoExit(QObject*) {
  // Leaving the field empty is allowed and keeps the user name as it is.
  if (NumeroCartao->text().isEmpty()) return;
  const qint64 cartao = db::strToInt(NumeroCartao->text());  // letters raise a conversion error
  auto q = db::makeTempQuery();
  q->setSql(identity::usuarioDoCartaoSql());
  q->paramByName(QStringLiteral("NUMERO_CARTAO")).setAsInteger(cartao);
  q->open();
  if (!q->isEmpty()) {
    Usuario->setText(q->fieldByName(QStringLiteral("USERNAME")).asString());
    return;
  }
  ui::messageDlg(QStringLiteral("Usuario não encontrado!"), ui::MsgKind::Information,
                 ui::MsgButtons::Ok);
  // Drops a user name that an earlier badge may have filled in. With the number cleared too,
  // leaving the field again returns at once instead of repeating the message.
  Usuario->clear();
  NumeroCartao->clear();
  ui::setFocus(NumeroCartao);
}

}  // namespace entrega
