// TF_VerificaSenha ("Login"): the user already connected types his password again; a second
// session opened with it on the same server is the proof.
#pragma once

#include "lookup/TFilter5.h"

class QLabel;
class QLineEdit;

namespace db {
class Database;
class Query;
}  // namespace db

namespace entrega {

class TF_VerificaSenha : public TFilter5 {
  Q_OBJECT
 public:
  explicit TF_VerificaSenha(QWidget* parent = nullptr);

  QLabel* Label1;
  QLabel* Label2;
  QLineEdit* Usuario;
  QLabel* Label3;
  QLineEdit* Senha;
  QLabel* Image1;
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
