// Statements of the error dialog.
#include "ErroStatements.h"

namespace entrega::erro {

// Supplies the error dialog's SQL: a one-row query that translates a message, and two PL/SQL
// blocks that record and then clear accounting inconsistencies.
QStringList mensagemErroSql() {
  return {QStringLiteral("select orvex.pkg_erro.mensagem_erro(:1) mensagem from dual")};
}

QStringList gravaInconsistenciaSql() {
  // The pieces join into one string; the leading blanks keep BEGIN apart from the call.
  return {QStringLiteral("BEGIN") +
          QStringLiteral("  ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") +
          QStringLiteral("END;")};
}

QStringList zeraInconsistenciaSql() {
  return {QStringLiteral("BEGIN") +
          QStringLiteral("  ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
          QStringLiteral("  DELETE ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO;") +
          QStringLiteral("END;")};
}

}  // namespace entrega::erro
