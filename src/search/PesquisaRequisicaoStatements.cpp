// Statements of the requisition search.
#include "PesquisaRequisicaoStatements.h"

#include "data/SharedRoutinesStatements.h"

namespace entrega::pesquisa {

namespace {

// Builds the SQL of the requisition lists and their lookups, in Oracle syntax. The served and the
// all lists come from an outer join grouped to one row per requisition, the not served ones from
// the requisition table alone with EXISTS tests. Both forms share the columns, filters and order
// held in these constants, so the leading fields are the same whichever list is open. The code
// filters are always in the text and are switched off by the value bound to them; only the state
// and the period change the text.
const QString kColumns = QStringLiteral(
    "SELECT RQ.NUMERO_REQUISICAO, RQ.ANO_REQUISICAO, RQ.DATA, RQ.ATENDIDA, RQ.AUTORIZANTE, "
    "RQ.TIPO_REQUISICAO");
const QString kPeriodo = QStringLiteral("RQ.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL");
// DECODE yields the column itself for 'N' and the bound name otherwise, so 'ANA' matches that
// exact name and not names that begin with it.
const QString kAutorizante =
    QStringLiteral("RQ.AUTORIZANTE = DECODE(:AUTORIZANTE, 'N', RQ.AUTORIZANTE, :AUTORIZANTE)");
// In the outer join a requisition without items has a null material here, and null = null is not
// true, so this condition drops it even with 0.
const QString kMaterial =
    QStringLiteral("IR.CODIGO_MATERIAL = DECODE(:MATERIAL, 0, IR.CODIGO_MATERIAL, :MATERIAL)");
const QString kOrdem = QStringLiteral(" ORDER BY RQ.DATA, RQ.NUMERO_REQUISICAO, RQ.ANO_REQUISICAO");

// Served and all: the requisition with its items, one row per requisition.
QStringList joinForm(bool atendidas, bool periodo) {
  QStringList s{
      kColumns,
      QStringLiteral("  FROM ORVEX_MAT.REQUISICAO RQ, ORVEX_MAT.ITEM_REQUISICAO IR"),
      QStringLiteral(" WHERE RQ.NUMERO_REQUISICAO = IR.NUMERO_REQUISICAO(+)"),
      QStringLiteral("   AND RQ.ANO_REQUISICAO = IR.ANO_REQUISICAO(+)"),
  };
  if (periodo) s << QStringLiteral("   AND ") + kPeriodo;
  // The item's warehouse decides and the destination counts only where the item has none: with an
  // item in 3 and destination 5, filter 3 finds the requisition and filter 5 does not.
  s << QStringLiteral("   AND ") + kAutorizante << QStringLiteral("   AND ") + kMaterial
    << QStringLiteral(
           "   AND NVL(IR.CODIGO_ALMOXARIFADO, RQ.CODIGO_ALMOXARIFADO_DESTINO) = "
           "DECODE(:ALMOXARIFADO, 0, NVL(IR.CODIGO_ALMOXARIFADO, RQ.CODIGO_ALMOXARIFADO_DESTINO), "
           ":ALMOXARIFADO)");
  if (atendidas) s << QStringLiteral("   AND RQ.ATENDIDA = 1");
  // The join gives one row per item, so three items would show a requisition three times; grouping
  // by every selected column folds them into one.
  s << QStringLiteral(
      " GROUP BY RQ.NUMERO_REQUISICAO, RQ.ANO_REQUISICAO, RQ.DATA, RQ.ATENDIDA, RQ.AUTORIZANTE, "
      "RQ.TIPO_REQUISICAO");
  // The served list without a period names the date without its alias.
  s << (atendidas && !periodo
            ? QStringLiteral(" ORDER BY DATA, RQ.NUMERO_REQUISICAO, RQ.ANO_REQUISICAO")
            : kOrdem);
  return s;
}

// Not served: the requisition alone, its items looked at only by the filters that need them.
QStringList existsForm(bool periodo) {
  // The extra column goes after the shared ones, so code that reads fields by position is not
  // disturbed.
  QStringList s{
      kColumns + (periodo ? QStringLiteral(", RQ.CODIGO_ALMOXARIFADO_DESTINO") : QString()),
      QStringLiteral("  FROM ORVEX_MAT.REQUISICAO RQ")};
  // Whichever condition comes first must bring the WHERE, since all later ones start with AND.
  if (periodo)
    s << QStringLiteral(" WHERE ") + kPeriodo << QStringLiteral("   AND RQ.ATENDIDA IS NULL");
  else
    s << QStringLiteral(" WHERE RQ.ATENDIDA IS NULL");
  // Left without its closing bracket so that each filter can append its own condition on the item.
  const QString item = QStringLiteral(
      "SELECT 1 FROM ORVEX_MAT.ITEM_REQUISICAO IR WHERE IR.NUMERO_REQUISICAO = "
      "RQ.NUMERO_REQUISICAO AND IR.ANO_REQUISICAO = RQ.ANO_REQUISICAO");
  // With :MATERIAL at 0 the items are not needed, so a requisition without items stays in this
  // list. The warehouse test accepts an item or the destination: with an item in 3 and destination
  // 5, both 3 and 5 find it.
  s << QStringLiteral("   AND ") + kAutorizante << QStringLiteral("   AND (:MATERIAL = 0")
    << QStringLiteral("        OR EXISTS (") + item + QStringLiteral(" AND ") + kMaterial +
           QStringLiteral("))")
    << QStringLiteral("   AND (:ALMOXARIFADO = 0")
    << QStringLiteral("        OR EXISTS (") + item +
           QStringLiteral(
               " AND IR.CODIGO_ALMOXARIFADO = DECODE(:ALMOXARIFADO, 0, "
               "IR.CODIGO_ALMOXARIFADO, :ALMOXARIFADO))")
    << QStringLiteral(
           "        OR RQ.CODIGO_ALMOXARIFADO_DESTINO = DECODE(:ALMOXARIFADO, 0, "
           "RQ.CODIGO_ALMOXARIFADO_DESTINO, :ALMOXARIFADO))")
    << kOrdem;
  return s;
}

}  // namespace

QStringList requisicoesSql(Atendimento atendimento, bool periodo) {
  switch (atendimento) {
    case Atendimento::Atendidas:
      return joinForm(true, periodo);
    case Atendimento::NaoAtendidas:
      return existsForm(periodo);
    case Atendimento::Todas:
      break;
  }
  // Todas leaves the switch to arrive here, as would a value outside the enum.
  return joinForm(false, periodo);
}

QString materialLookupSql() {
  return QStringLiteral(
      "select codigo_material \"Código\", nome \"Material\" from orvex_mat.material order by "
      "nome");
}

QStringList autorizanteLookupSql() {
  // DISTINCT reduces the many requisitions of one authoriser to a single name; wildcards for the
  // LIKE have to come inside :WordSearch.
  return {QStringLiteral("select distinct autorizante \"Autorizante\" from orvex_mat.requisicao"),
          QStringLiteral("where autorizante like :WordSearch"),
          QStringLiteral(" order by autorizante")};
}

QString almoxarifadoLookupSql() {
  return QStringLiteral(
      "SELECT A.CODIGO_ALMOXARIFADO \"Código\", A.NOME \"Almoxarifado\" FROM "
      "ORVEX_MAT.V_ALMOXARIFADO A ORDER BY A.CODIGO_ALMOXARIFADO");
}

QStringList nomeMaterialSql() {
  return data::buscaValorSql(QStringLiteral("ORVEX_MAT.MATERIAL"), QStringLiteral("nome"),
                             QStringLiteral("Codigo_material"), QString());
}

QStringList nomeAlmoxarifadoSql() {
  return data::buscaValorSql(QStringLiteral("ORVEX_MAT.V_ALMOXARIFADO"), QStringLiteral("NOME"),
                             QStringLiteral("CODIGO_ALMOXARIFADO"), QString());
}

}  // namespace entrega::pesquisa
