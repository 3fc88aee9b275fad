// Statements of the returns panel.
#include "SaidaMaterialReturnsStatements.h"

#include "data/SharedRoutinesStatements.h"

namespace entrega::saida {

namespace {

// What both lists select and how they join, up to their own conditions.
QStringList returnsHead(bool withGroup) {
  // The requisition serves here only to name the employee: year and number pick it, and
  // c.codigo_funcionario = r.codigo_funcionario then brings in account entries from that
  // employee's other requisitions too. A requisition without an employee lists nothing, since null
  // equals nothing. The (+) keeps materials that have no default return type, and NVL counts a
  // null devolvido as not returned. The text stops inside the WHERE, so a caller may add further
  // AND lines before the order.
  return {
      QStringLiteral("SELECT /*PRG# 2067*/ c.codigo_material, m.nome, c.data_saldo, c.quantidade,"),
      QStringLiteral("       c.sequencial_material, m.tipo_devolucao_default, t.descricao "
                     "tipo_devolucao") +
          (withGroup ? QStringLiteral(", m.codigo_grupo") : QString()),
      QStringLiteral("  FROM orvex_mat.conta_corrente_estoque c, orvex_mat.material m, "
                     "orvex_mat.requisicao r,"),
      QStringLiteral("       orvex_mat.tipo_devolucao t"),
      QStringLiteral(" WHERE c.codigo_material = m.codigo_material"),
      QStringLiteral("   AND c.codigo_funcionario = r.codigo_funcionario"),
      QStringLiteral("   AND m.tipo_devolucao_default = t.Id_Tipo_Devolucao (+)"),
      QStringLiteral("   AND c.tipo_conta_corrente = 'F'"),
      QStringLiteral("   AND NVL(c.devolvido,0)    = 0"),
      QStringLiteral("   AND r.ano_requisicao      = :p_ano_requisicao"),
      QStringLiteral("   AND r.numero_requisicao   = :p_numero_requisicao"),
  };
}

// Goes last in both lists. Entries of one material stay together, the latest due date first;
// Oracle puts null dates ahead of them in a descending order.
const QString kReturnsOrder = QStringLiteral(" ORDER BY c.codigo_material, c.data_vencimento DESC");

}  // namespace

QStringList materialDevolverRequisicaoSql() {
  // The match is by group, not by material: an item of group 7 brings in the employee's open
  // entries of group 7, even for materials the requisition doesn't have. IN lists an entry once
  // however many items share its group, where a join would repeat it.
  return returnsHead(true) +
         QStringList{
             QStringLiteral("   AND m.codigo_grupo IN (SELECT mat.codigo_grupo"),
             QStringLiteral("                            FROM orvex_mat.item_requisicao ite, "
                            "orvex_mat.material mat"),
             QStringLiteral("                           WHERE ite.numero_requisicao = "
                            ":p_numero_requisicao"),
             QStringLiteral("                             AND ite.ano_requisicao    = "
                            ":p_ano_requisicao"),
             QStringLiteral("                             AND ite.codigo_material = "
                            "mat.codigo_material)"),
             kReturnsOrder,
         };
}

QStringList materialDevolverTodosSql() {
  // Keeps the parameter names of the other list, so that AdrockRadioButton1Click can swap the
  // statements and openMaterialDevolver can fill either one.
  return returnsHead(false) << kReturnsOrder;
}

QString tipoDevolucaoLookupSql(double empresa) {
  // The company goes in as text, not as a parameter. Format 'g' drops trailing zeros, so 12 gives
  // "12" and not "12.000000"; a whole number of up to 15 digits is written without an exponent.
  return QStringLiteral(
             "select id_tipo_devolucao \"Código\", descricao \"Tipo Devolução\" from "
             "orvex_mat.tipo_devolucao where codigo_empresa = ") +
         QString::number(empresa, 'g', 15);
}

QStringList devolverMaterialSql() {
  // Update and commit travel as one block, so each entry btnDevolverClick sends is final before
  // the next one starts. When no row matches, the update changes nothing and raises no error, and
  // the block still commits.
  return {
      QStringLiteral("BEGIN"),
      QStringLiteral("  UPDATE /*PRG# 2067*/ orvex_mat.conta_corrente_estoque"),
      QStringLiteral("     SET devolvido = 1,"),
      QStringLiteral("         usuario_devolucao = TRIM(USER),"),
      QStringLiteral("         data_devolucao = SYSDATE,"),
      QStringLiteral("         id_tipo_devolucao = :id_tipo_devolucao"),
      QStringLiteral("   WHERE sequencial_material = :sequencial_material"),
      // An entry returned meanwhile (by another counter, or picked twice) keeps its return.
      QStringLiteral("     AND NVL(devolvido, 0) = 0;"),
      QStringLiteral("  COMMIT;"),
      QStringLiteral("END;"),
  };
}

QStringList descricaoTipoDevolucaoSql() {
  return data::buscaValorSql(QStringLiteral("ORVEX_MAT.TIPO_DEVOLUCAO"),
                             QStringLiteral("DESCRICAO"), QStringLiteral("ID_TIPO_DEVOLUCAO"),
                             QString());
}

}  // namespace entrega::saida
