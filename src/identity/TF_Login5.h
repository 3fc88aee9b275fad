// TF_Login5: checks a database user name and password by opening a second, private session on
// the same server with them; the pair is valid exactly when that session opens. Base of the
// badge confirmation dialog TF_LoginSaidaMaterial.
#pragma once

#include "LoginFields.h"
#include "forms/TFilter5.h"

namespace db {
class Database;
class Query;
}  // namespace db

namespace entrega {

// The padlock, caption, user name and password fields come from identity::LoginFields.
class TF_Login5 : public TFilter5, public identity::LoginFields {
  Q_OBJECT
 public:
  explicit TF_Login5(QWidget* parent = nullptr);

  db::Database* Database_Login;
  db::Query* Query1;

  // Results, read by the caller after the dialog closed: whether the last attempt opened the
  // private session, the user name that succeeded and the server's numeric id of that user.
  bool conectou = false;
  QString current_user;
  qint64 codigo_user = 0;

  void FormShow(QObject* sender) override;
  void FormClose(QObject* sender, ui::CloseAction& action) override;
  void UsuarioExit(QObject* sender);
  void UsuarioKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
  void SenhaKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
  // The check: it does not end the dialog with the OK result; only a success or Cancel end it.
  void SpeedButton2Click(QObject* sender) override;
  void SpeedButton1Click(QObject* sender) override;
};

}  // namespace entrega
