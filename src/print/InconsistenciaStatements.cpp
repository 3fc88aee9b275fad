// Statements of the accounting inconsistency report.
#include "InconsistenciaStatements.h"

namespace entrega::inconsistencia {

QStringList inconsistenciasSql() {
  return {QStringLiteral("select i.*, substr(i.descricao_erro, 1, 250) descricao"),
          QStringLiteral("  from orvex_fis.inconsistencia_contabilizacao i"),
          QStringLiteral(" order by i.data, i.especie")};
}

}  // namespace entrega::inconsistencia
