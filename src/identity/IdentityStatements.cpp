// Statements of the identity dialogs.
#include "IdentityStatements.h"

namespace entrega::identity {

// Builds the SQL of the identity dialogs as lists of lines, with the values left as named
// parameters for the caller to bind before opening.
QStringList verificaSenhaQuery1Sql() {
  return {QStringLiteral("SELECT /*PRG #4760*/ * FROM DUAL")};
}

QStringList login5Query1Sql() {
  return {QStringLiteral("select * from dual")};
}

QStringList usuarioIdSql() {
  return {QStringLiteral("SELECT user_id id FROM all_users"),
          QStringLiteral("WHERE  username = :usuario ")};
}

// A card whose user name is null gives no row, so the caller handles it like an unknown card.
QStringList usuarioDoCartaoSql() {
  return {QStringLiteral("SELECT USERNAME"), QStringLiteral("  FROM ORVEX_RH.FUNCIONARIO"),
          QStringLiteral(" WHERE NUMERO_CARTAO = :NUMERO_CARTAO"),
          QStringLiteral("   AND USERNAME IS NOT NULL")};
}

}  // namespace entrega::identity
