// TF_VerificaSenha ("Login"): the user already connected types his password again; a second
// session opened with it on the same server is the proof.
#pragma once

#include "LoginFields.h"
#include "forms/TFilter5.h"

namespace db {
class Database;
class Query;
}  // namespace db

namespace entrega {

// The padlock, caption, user name and password fields come from identity::LoginFields.
class TF_VerificaSenha : public TFilter5, public identity::LoginFields {
  Q_OBJECT
 public:
  explicit TF_VerificaSenha(QWidget* parent = nullptr);

  db::Database* Database_Login;  // stays connected after a success until the dialog is released
  db::Query* Query1;
  // 1 when the password was accepted, read by the caller after the dialog closed.
  int Conectou = 0;

  void FormShow(QObject* sender) override;
  // The typed password never outlives the dialog.
  void FormClose(QObject* sender, ui::CloseAction& action) override;
  void UsuarioExit(QObject* sender);
  void UsuarioKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
  // Enter and also Escape try the password.
  void SenhaKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
  void SpeedButton2Click(QObject* sender) override;
};

}  // namespace entrega
