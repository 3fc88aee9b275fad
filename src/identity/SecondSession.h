// The proof of a password: a second, private session on the main connection's server, opened
// with the main connection's parameters and only the user name and the password replaced. The
// server judges the password; this side stores and compares none.
#pragma once

#include <QString>

class QLineEdit;

namespace db {
class Database;
class Query;
}  // namespace db

namespace entrega::identity {

// Opens `login` for `user` and `password` with the parameters of the database that
// `mainQuery` runs on (opening `mainQuery` first, so that the main connection is up). With
// `copyServerName` the server name is also set from the main connection on its own. Every
// failure (wrong password, unknown user, locked account, unreachable server) is swallowed: true
// exactly when `login` is connected. The password is taken out of `login`'s parameter list as
// soon as the attempt is over.
bool openSecondSession(db::Database& login, db::Query& mainQuery, const QString& user,
                       const QString& password, bool copyServerName);

// A password field: every character shows as "*".
void maskPassword(QLineEdit* senha);
// Empties a password field, its undo history included.
void forgetPassword(QLineEdit* senha);
// Takes the password out of a connection's parameter list (allowed while connected).
void forgetPassword(db::Database& login);

// Case rules of the login fields as the user types: the letters a to z only. The password's
// rule also folds text pasted or dropped into the field.
void typeInUpperCase(QLineEdit* edit);
void typeInLowerCase(QLineEdit* edit);

}  // namespace entrega::identity
