// The fields both identity dialogs show under their tool bar: the padlock, the caption line, the
// user name (typed in upper case) and the password (typed in lower case, shown as "*"), one
// caption and edit per row.
#pragma once

#include "platform/db/Query.h"
#include "platform/ui/Components.h"
#include "platform/ui/Hooks.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QObject;
class QWidget;

namespace db {
class Database;
}

namespace entrega::identity {

struct LoginFields {
  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Usuario = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* Senha = nullptr;
};

// Creates the fields on `form` with their designer names; the user name in row 0, the password
// in row 1.
LoginFields makeLoginFields(QWidget* form);
// Puts a caption and its edit in field row `row`.
void placeFieldRow(QLabel* label, QLineEdit* edit, int row);
// The dialog's private second connection (component Database_Login) under `databaseName`.
db::Database* makeLoginDatabase(QObject* form, const QString& databaseName);

// Gives a login dialog its fields, its second connection, its Query1 (`query1` on the main
// connection) and binds the handlers of its user name and password fields.
template <class Dialog>
void setUpLoginDialog(Dialog& d, const QString& databaseName, const QStringList& query1) {
  static_cast<LoginFields&>(d) = makeLoginFields(&d);
  d.Database_Login = makeLoginDatabase(&d, databaseName);
  d.Query1 = ui::make<db::Query>(&d, "Query1");
  d.Query1->setSql(query1);
  ui::onExit(d.Usuario, [&d] { d.UsuarioExit(d.Usuario); });
  ui::onKeyDown(d.Usuario, [&d](int& key, Qt::KeyboardModifiers shift) {
    d.UsuarioKeyDown(d.Usuario, key, shift);
  });
  ui::onKeyDown(d.Senha, [&d](int& key, Qt::KeyboardModifiers shift) {
    d.SenhaKeyDown(d.Senha, key, shift);
  });
}

}  // namespace entrega::identity
