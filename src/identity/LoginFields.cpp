// The identity dialogs' fields.
#include "LoginFields.h"

#include "LoginPicture.h"
#include "SecondSession.h"

#include "platform/db/Database.h"
#include "platform/ui/Components.h"

#include <QLabel>
#include <QLineEdit>

namespace entrega::identity {

namespace {

// Creates and lays out the widgets both login dialogs share, and the connection object they test a
// password on. makeLoginFields creates the controls, passes each caption and edit pair to
// placeFieldRow and then attaches the masking and case rules. Positions are fixed pixels worked
// out from the constants below, so a dialog can move a pair later by calling placeFieldRow again.
constexpr int kFirstRow = 76;
constexpr int kRowHeight = 30;
constexpr int kCaptionsLeft = 76;
constexpr int kFieldsLeft = 176;

}  // namespace

LoginFields makeLoginFields(QWidget* form) {
  LoginFields f;
  f.Image1 = ui::make<QLabel>(form, "Image1");
  f.Image1->setGeometry(14, 50, 48, 48);
  f.Image1->setPixmap(loginPicture(48));
  f.Label1 = ui::make<QLabel>(form, "Label1");
  f.Label1->setText(QStringLiteral("Digite o nome do usuário e a senha"));
  f.Label1->setGeometry(kCaptionsLeft, 46, 336, 20);
  QFont bold = f.Label1->font();
  bold.setBold(true);
  f.Label1->setFont(bold);
  f.Label2 = ui::make<QLabel>(form, "Label2");
  f.Label2->setText(QStringLiteral("Usuário"));
  f.Usuario = ui::make<QLineEdit>(form, "Usuario");
  f.Label3 = ui::make<QLabel>(form, "Label3");
  f.Label3->setText(QStringLiteral("Senha"));
  f.Senha = ui::make<QLineEdit>(form, "Senha");
  placeFieldRow(f.Label2, f.Usuario, 0);
  placeFieldRow(f.Label3, f.Senha, 1);
  maskPassword(f.Senha);
  typeInUpperCase(f.Usuario);
  typeInLowerCase(f.Senha);
  return f;
}

void placeFieldRow(QLabel* label, QLineEdit* edit, int row) {
  // Row 0 puts the edit at y 76 and row 2 at 136. The caption starts 2 lower and is 96 wide,
  // ending 4 short of the edit.
  const int y = kFirstRow + row * kRowHeight;
  label->setGeometry(kCaptionsLeft, y + 2, kFieldsLeft - kCaptionsLeft - 4, 20);
  edit->setGeometry(kFieldsLeft, y, 220, 22);
}

db::Database* makeLoginDatabase(QObject* form, const QString& databaseName) {
  auto* database = ui::make<db::Database>(form, "Database_Login");
  database->setDatabaseName(databaseName);
  // Only a starting value: openSecondSession replaces it with the main connection's driver before
  // opening.
  database->setDriverName(QStringLiteral("ORACLE"));
  return database;
}

}  // namespace entrega::identity
