// Statements of the label reading dialog.
#include "EtiquetaStatements.h"

namespace entrega::etiqueta {

QStringList itemRequisicaoSql() {
  return {
      QStringLiteral("SELECT /*PRG# 7787*/ I.ANO_REQUISICAO, I.NUMERO_REQUISICAO, "
                     "M.CODIGO_MATERIAL, M.NOME,"),
      QStringLiteral("       I.QUANTIDADE_RETIRADA, I.QUANTIDADE_APROVADA"),
      QStringLiteral("  FROM ORVEX_MAT.ITEM_REQUISICAO I, ORVEX_MAT.MATERIAL M"),
      QStringLiteral(" WHERE I.CODIGO_MATERIAL = M.CODIGO_MATERIAL"),
      QStringLiteral("   AND I.ANO_REQUISICAO = :ANO_REQUISICAO"),
      QStringLiteral("   AND I.NUMERO_REQUISICAO = :NUMERO_REQUISICAO"),
      QStringLiteral("   AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL"),
  };
}

QStringList incrementoSql() {
  // A withdrawn quantity left empty counts as none, as the dialog's check counted it: without
  // NVL the sum would stay empty and the read would be lost while the dialog reports it done.
  // The limits the dialog checks hold in the write itself: another counter may have read the
  // same item between the dialog's check and this statement, and then no row is changed.
  return {
      QStringLiteral("UPDATE /*PRG# 7787*/ ORVEX_MAT.ITEM_REQUISICAO"),
      QStringLiteral("   SET QUANTIDADE_RETIRADA = (NVL(QUANTIDADE_RETIRADA, 0) + "
                     ":QUANTIDADE_RETIRADA)"),
      QStringLiteral(" WHERE ANO_REQUISICAO = :ANO_REQUISICAO"),
      QStringLiteral("   AND NUMERO_REQUISICAO = :NUMERO_REQUISICAO"),
      QStringLiteral("   AND CODIGO_MATERIAL = :CODIGO_MATERIAL"),
      QStringLiteral("   AND NVL(QUANTIDADE_RETIRADA, 0) + :QUANTIDADE_RETIRADA >= 0"),
      QStringLiteral("   AND NVL(QUANTIDADE_RETIRADA, 0) + :QUANTIDADE_RETIRADA <= "
                     "NVL(QUANTIDADE_APROVADA, 0)"),
  };
}

QStringList parametroPerifericosSql() {
  return {
      QStringLiteral("SELECT /*PRG #6018 */ * FROM orvex_pcp.parametro_balanca"),
      QStringLiteral("WHERE codigo_empresa = :codigo_empresa"),
      QStringLiteral("AND estacao        = :estacao"),
  };
}

}  // namespace entrega::etiqueta
