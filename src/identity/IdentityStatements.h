// Statements of the identity dialogs, as the dialogs send them.
#pragma once

#include <QStringList>

namespace entrega::identity {

// Query1 of the password dialog and of the login dialog: opened only to reach the main
// connection and its parameters.
QStringList verificaSenhaQuery1Sql();
QStringList login5Query1Sql();
// The server's numeric id of a database user.
QStringList usuarioIdSql();
// The database user named by a badge number.
QStringList usuarioDoCartaoSql();

}  // namespace entrega::identity
