// Statements of the delivery screen.
#include "SaidaMaterialStatements.h"

#include "data/SharedRoutinesStatements.h"

namespace entrega::saida {

// The two joins differ on purpose in effect: a requisition without an employee still comes back,
// with NOME_FUNCIONARIO null, while one whose movement type is null or unknown gives no row at
// all. DESCRICAO is the movement type's description. Other handlers read these columns by name,
// such as TIPO_REQUISICAO in b_ComprovanteClick, so a renamed alias breaks them.
QStringList requisicaoSql() {
  return {
      QStringLiteral("SELECT /*PRG# 2067*/ RQ.ANO_REQUISICAO, RQ.NUMERO_REQUISICAO, RQ.DATA, "
                     "RQ.RETIRANTE, RQ.ATENDIDA,"),
      QStringLiteral("       RQ.AUTORIZANTE, RQ.SOLICITANTE, RQ.DOCUMENTO, RQ.TIPO_REQUISICAO, "
                     "RQ.CODIGO_FUNCIONARIO,"),
      QStringLiteral(
          "       RQ.OBSERVACOES, RQ.CODIGO_EMPRESA, F.NOME NOME_FUNCIONARIO, TP.DESCRICAO"),
      QStringLiteral(
          "  FROM ORVEX_MAT.REQUISICAO RQ, ORVEX_RH.FUNCIONARIO F, ORVEX_MAT.TIPO_MOVIMENTACAO TP"),
      QStringLiteral(" WHERE RQ.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO (+)"),
      QStringLiteral("   AND RQ.CODIGO_TIPO_MOVIMENTACAO = TP.CODIGO_TIPO_MOVIMENTACAO"),
      QStringLiteral("   AND RQ.NUMERO_REQUISICAO = :NUMERO_REQUISICAO"),
      QStringLiteral("   AND RQ.ANO_REQUISICAO = :ANO_REQUISICAO"),
  };
}

// One row per approved item of the requisition, with its current stock, shelf address, cost object
// and commitment. Items whose approved quantity is zero or null are left out by the last
// condition. Cost object and commitment are outer joined, so an item without them is still listed.
QStringList itemRequisicaoSql() {
  // The CASE tells "nothing entered yet" from "delivered zero": a withdrawn quantity of 0 shows as
  // null while ATENDIDA is 0 or null, but as 0 once ATENDIDA is 1; a quantity of 3 shows as 3
  // either way. The DECODE makes warehouse 0 mean all warehouses: with 0 the column is compared
  // with itself, with 5 it must be 5. An item with a null warehouse passes neither way.
  return {
      QStringLiteral("SELECT /*PRG# 2067*/ ITEM_REQUISICAO.ANO_REQUISICAO, "
                     "ITEM_REQUISICAO.NUMERO_REQUISICAO,"),
      QStringLiteral(
          "       MATERIAL.NOME, MATERIAL.CODIGO_GRUPO, MATERIAL.TIPO_VALIDACAO_DURABILIDADE,"),
      QStringLiteral(
          "       ITEM_REQUISICAO.QUANTIDADE_DIGITADA, ITEM_REQUISICAO.CODIGO_UNIDADE_DIGITADA,"),
      QStringLiteral("       ITEM_REQUISICAO.QUANTIDADE_APROVADA, MATERIAL.CODIGO_UNIDADE_MEDIDA "
                     "UNIDADE_MEDIDA,"),
      QStringLiteral("       CASE WHEN (ITEM_REQUISICAO.QUANTIDADE_RETIRADA = 0) AND "
                     "(NVL(REQUISICAO.ATENDIDA, 0) = 0) THEN NULL"),
      QStringLiteral(
          "            ELSE ITEM_REQUISICAO.QUANTIDADE_RETIRADA END QUANTIDADE_RETIRADA,"),
      QStringLiteral(
          "       ITEM_REQUISICAO.DATA_ATENDIMENTO, ITEM_REQUISICAO.CODIGO_ALMOXARIFADO,"),
      QStringLiteral("       UPPER(ITEM_REQUISICAO.DESCONTADO) DESCONTADO, "
                     "ITEM_REQUISICAO.CODIGO_UNIDADE_DIGITADA_RET,"),
      QStringLiteral("       ORVEX_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(ESTOQUE.CODIGO_MATERIAL, "
                     "ITEM_REQUISICAO.CODIGO_ALMOXARIFADO,"),
      QStringLiteral("                                            SYSDATE) ESTOQUE_ATUAL,"),
      QStringLiteral("       (SELECT DESCRICAO FROM ORVEX_MAT.ENDERECO_ALMOXARIFADO"),
      QStringLiteral("         WHERE ENDERECO_ALMOXARIFADO.ID_ENDERECO_ALMOXARIFADO(+) = "
                     "ESTOQUE.ID_ENDERECO_ALMOXARIFADO) ENDERECAMENTO,"),
      QStringLiteral(
          "       O.DESCRICAO DESCRICAO_OBJETO_CUSTO, ITEM_REQUISICAO.CODIGO_OBJETO_CUSTO,"),
      QStringLiteral("       ITEM_REQUISICAO.CODIGO_EMPENHO, EMPENHO.DESCRICAO DESC_EMPENHO, "
                     "ITEM_REQUISICAO.CODIGO_MATERIAL"),
      QStringLiteral("  FROM ORVEX_MAT.ITEM_REQUISICAO, ORVEX_MAT.ESTOQUE, ORVEX_MAT.MATERIAL, "
                     "ORVEX_GER.OBJETO_CUSTO O,"),
      QStringLiteral("       ORVEX_GER.EMPENHO, ORVEX_MAT.REQUISICAO"),
      QStringLiteral(" WHERE ITEM_REQUISICAO.CODIGO_MATERIAL = ESTOQUE.CODIGO_MATERIAL(+)"),
      QStringLiteral("   AND ITEM_REQUISICAO.CODIGO_ALMOXARIFADO = ESTOQUE.CODIGO_ALMOXARIFADO"),
      QStringLiteral("   AND ITEM_REQUISICAO.CODIGO_MATERIAL = MATERIAL.CODIGO_MATERIAL(+)"),
      QStringLiteral("   AND ITEM_REQUISICAO.NUMERO_REQUISICAO = :NUMERO_REQUISICAO"),
      QStringLiteral("   AND ITEM_REQUISICAO.ANO_REQUISICAO = :ANO_REQUISICAO"),
      QStringLiteral("   AND ITEM_REQUISICAO.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO (+)"),
      QStringLiteral("   AND ITEM_REQUISICAO.CODIGO_EMPENHO = EMPENHO.CODIGO_EMPENHO (+)"),
      QStringLiteral("   AND ITEM_REQUISICAO.ANO_REQUISICAO = REQUISICAO.ANO_REQUISICAO"),
      QStringLiteral("   AND ITEM_REQUISICAO.NUMERO_REQUISICAO = REQUISICAO.NUMERO_REQUISICAO"),
      QStringLiteral("   AND ITEM_REQUISICAO.CODIGO_ALMOXARIFADO = DECODE(:CODIGO_ALMOXARIFADO , "
                     "0, ITEM_REQUISICAO.CODIGO_ALMOXARIFADO , :CODIGO_ALMOXARIFADO)"),
      QStringLiteral("and ITEM_REQUISICAO.QUANTIDADE_APROVADA > 0"),
  };
}

// Writes an edited row of itemRequisicaoSql back to its table. That query joins several tables, so
// the update has to be spelled out here, and only the item's own columns can be set.
QStringList itemModifySql() {
  // One entered quantity fills both QUANTIDADE_RETIRADA and QUANTIDADE_DIGITADA_RET, which keeps
  // the two equal. The row is found by material, year and number under their OLD_ names. The
  // warehouse is not part of that key, because the same statement may change it.
  return {
      QStringLiteral("UPDATE /*PRG# 2067*/ ORVEX_MAT.ITEM_REQUISICAO"),
      QStringLiteral("   SET QUANTIDADE_RETIRADA = :QUANTIDADE_RETIRADA,"),
      QStringLiteral("       QUANTIDADE_DIGITADA_RET = :QUANTIDADE_RETIRADA,"),
      QStringLiteral("       CODIGO_UNIDADE_DIGITADA_RET = :CODIGO_UNIDADE_DIGITADA_RET,"),
      QStringLiteral("       DESCONTADO = UPPER(:DESCONTADO),"),
      QStringLiteral("       CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO,"),
      QStringLiteral("       CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO"),
      QStringLiteral(" WHERE CODIGO_MATERIAL = :OLD_CODIGO_MATERIAL"),
      QStringLiteral("   AND ANO_REQUISICAO = :OLD_ANO_REQUISICAO"),
      QStringLiteral("   AND NUMERO_REQUISICAO = :OLD_NUMERO_REQUISICAO"),
  };
}

QStringList itemInsertSql() {
  return {
      QStringLiteral(
          "INSERT /*PRG# 2067*/ INTO ORVEX_MAT.ITEM_REQUISICAO (QUANTIDADE_RETIRADA, DESCONTADO)"),
      QStringLiteral("VALUES (:QUANTIDADE_RETIRADA, UPPER(:DESCONTADO))"),
  };
}

QStringList itemDeleteSql() {
  // Finds the item by the same three-part key as itemModifySql; a change to the key has to be made
  // in both.
  return {
      QStringLiteral("DELETE /*PRG# 2067*/ FROM ORVEX_MAT.ITEM_REQUISICAO"),
      QStringLiteral(" WHERE CODIGO_MATERIAL = :OLD_CODIGO_MATERIAL"),
      QStringLiteral("   AND ANO_REQUISICAO = :OLD_ANO_REQUISICAO"),
      QStringLiteral("   AND NUMERO_REQUISICAO = :OLD_NUMERO_REQUISICAO"),
  };
}

// Switches of one company, which the handlers compare with 1, so any other value counts as off.
// With imprime_vale_funcionario at 1 the receipt is the employee voucher, otherwise the
// declaration; with utiliza_devolucao_funcionario at 1 a return without a type is refused.
QStringList parametrosSql() {
  return {
      QStringLiteral("select /*PRG# 2067*/ utiliza_devolucao_funcionario, utiliza_leitura_cracha, "
                     "imprime_vale_funcionario"),
      QStringLiteral("from orvex_mat.parametro_materiais"),
      QStringLiteral("where codigo_empresa = :codigo_empresa"),
  };
}

QStringList nomeFuncionarioSql() {
  return {
      QStringLiteral(" SELECT /*PRG# 2067*/ NOME "),
      QStringLiteral("   FROM ORVEX_RH.FUNCIONARIO "),
      QStringLiteral("  WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO "),
  };
}

QString almoxarifadoLookupSql() {
  // The name is the first column and the code the second, the reverse of the return-type lookup. A
  // caller that picks columns by position has to follow this order.
  return QStringLiteral(
      "SELECT /*PRG# 2055*/ Nome \"Nome\", Codigo_Almoxarifado \"Almoxarifado\" FROM "
      "ORVEX_MAT.V_Almoxarifado ");
}

// One row per item of the requisition, with the company, employee and job repeated on each.
// showDeclaration fills the three parameters, and the header band takes razao_social from the
// result for the declaration's text.
QStringList declaracaoSql() {
  // The company is tied to nothing but :codigo_empresa, so an unknown company leaves the
  // declaration without rows. Employee and job are outer joined, and a requisition without an
  // employee still prints. The subquery adds up the returned entries of the item: returns of 1 and
  // 2 give 3, and no return gives 0 through nvl instead of null. Trim removes the blank left after
  // the CNPJ when there is no state registration.
  return {
      QStringLiteral("SELECT /*PRG# 2067*/ e.razao_social,"),
      QStringLiteral("       e.endereco ||' '||e.numero endereco,"),
      QStringLiteral("       Trim('CNPJ: '||orvex.formata_cnpj(e.cgc) ||' '||"
                     "decode(e.inscricao_estadual,null,'','IE: '||e.inscricao_estadual)) cnpj,"),
      QStringLiteral("       r.data,"),
      QStringLiteral("       i.data_atendimento,"),
      QStringLiteral("       i.codigo_material,"),
      QStringLiteral("       m.nome nome_material,"),
      QStringLiteral("       i.quantidade_requisitada,"),
      QStringLiteral("       i.quantidade_retirada,"),
      QStringLiteral("       f.nome nome_funcionario,"),
      QStringLiteral("       c.descricao descricao_cargo,"),
      QStringLiteral("       nvl((select sum(cce.quantidade)"),
      QStringLiteral("              from orvex_mat.conta_corrente_estoque cce"),
      QStringLiteral("             where cce.devolvido = 1"),
      QStringLiteral("               and cce.sequencial_material = i.sequencial_material), 0) "
                     "quantidade_devolvida"),
      QStringLiteral("  from orvex_mat.item_requisicao i,"),
      QStringLiteral("       orvex_mat.requisicao r,"),
      QStringLiteral("       orvex_mat.material m,"),
      QStringLiteral("       orvex_rh.funcionario f,"),
      QStringLiteral("       orvex_rh.cargo c,"),
      QStringLiteral("       orvex_fis.empresa e"),
      QStringLiteral(" where i.ano_requisicao = r.ano_requisicao"),
      QStringLiteral("   and i.numero_requisicao = r.numero_requisicao"),
      QStringLiteral("   and i.codigo_material = m.codigo_material"),
      QStringLiteral("   and r.codigo_funcionario = f.codigo_funcionario(+)"),
      QStringLiteral("   and f.id_cargo = c.id_cargo(+)"),
      QStringLiteral("   and r.ano_requisicao = :ano_requisicao"),
      QStringLiteral("   and r.numero_requisicao = :numero_requisicao"),
      QStringLiteral("   and e.codigo_empresa = :codigo_empresa"),
  };
}

namespace {

// The latest value of `column` among the employee's delivered type 'F' requisitions of the item's
// material, taken from the requisitions dated on the latest such date. Only a delivery puts the
// equipment in the employee's hands: a requisition still pending (this one, or another waiting
// beside it) is no candidate, or two pending requisitions would block each other.
QStringList latestOf(const QString& column) {
  // The subquery is correlated: r and i are aliases of the statement that holds it, so it can't
  // run alone. The r3 block repeats the r2 conditions, and the two must change together; if r3
  // dropped "atendida = 1", the latest date could be that of a pending requisition, and r2 would
  // then find nothing on it. MAX returns a single value, which the "=" before it needs even when
  // two requisitions share the date.
  return {
      QStringLiteral("       (SELECT MAX(r2.%1)").arg(column),
      QStringLiteral("          FROM orvex_mat.requisicao r2, orvex_mat.item_requisicao i2"),
      QStringLiteral("         WHERE r2.ano_requisicao = i2.ano_requisicao"),
      QStringLiteral("           AND r2.numero_requisicao = i2.numero_requisicao"),
      QStringLiteral("           AND r2.tipo_requisicao = 'F'"),
      QStringLiteral("           AND r2.atendida = 1"),
      QStringLiteral("           AND r2.codigo_funcionario = r.codigo_funcionario"),
      QStringLiteral("           AND i2.codigo_material = i.codigo_material"),
      QStringLiteral("           AND NOT (r2.ano_requisicao = :ano_requisicao AND "
                     "r2.numero_requisicao = :numero_requisicao)"),
      QStringLiteral("           AND r2.DATA = (SELECT MAX(r3.DATA)"),
      QStringLiteral("                            FROM orvex_mat.requisicao r3, "
                     "orvex_mat.item_requisicao i3"),
      QStringLiteral("                           WHERE r3.ano_requisicao = i3.ano_requisicao"),
      QStringLiteral(
          "                             AND r3.numero_requisicao = i3.numero_requisicao"),
      QStringLiteral("                             AND r3.tipo_requisicao = 'F'"),
      QStringLiteral("                             AND r3.atendida = 1"),
      QStringLiteral(
          "                             AND r3.codigo_funcionario = r.codigo_funcionario"),
      QStringLiteral("                             AND i3.codigo_material = i.codigo_material"),
      QStringLiteral(
          "                             AND NOT (r3.ano_requisicao = :ano_requisicao AND "
          "r3.numero_requisicao = :numero_requisicao)))"),
  };
}

}  // namespace

// Finds the employee's last delivery of a material, or of the materials of a group, before the
// requisition in hand, which is left out by its year and number together. For deliveries on 3
// March and 10 June only the June one passes.
QStringList durabilidadeMaterialSql() {
  // Subtracting dates in Oracle gives days: with :DATA at 10 June and a delivery on 1 June,
  // durabilidade is 9, next to the material's own durabilidade_epi. A 0 in :codigo_material or
  // :codigo_grupo switches that condition off, though a material without a group still fails, as
  // null never equals null. The last line ends in "=" and is incomplete until a subquery follows.
  QStringList lines = {
      QStringLiteral("SELECT /*PRG# 2067*/ r.numero_requisicao, r.ano_requisicao, r.DATA, "
                     "m.codigo_material, r.codigo_funcionario,"),
      QStringLiteral("       m.durabilidade_epi, :DATA - r.DATA durabilidade"),
      QStringLiteral(
          "  FROM orvex_mat.requisicao r, orvex_mat.item_requisicao i, orvex_mat.material m"),
      QStringLiteral(" WHERE r.ano_requisicao = i.ano_requisicao"),
      QStringLiteral("   AND r.numero_requisicao = i.numero_requisicao"),
      QStringLiteral("   AND i.codigo_material = m.codigo_material"),
      QStringLiteral("   AND r.tipo_requisicao = 'F'"),
      QStringLiteral("   AND r.atendida = 1"),
      QStringLiteral("   AND i.codigo_material = decode(:codigo_material, "
                     "0,i.codigo_material,:codigo_material)"),
      QStringLiteral(
          "   AND m.codigo_grupo    = decode(:codigo_grupo, 0,m.codigo_grupo,:codigo_grupo)"),
      QStringLiteral("   AND r.codigo_funcionario = :codigo_funcionario"),
      QStringLiteral("   AND NOT (r.ano_requisicao = :ano_requisicao AND "
                     "r.numero_requisicao = :numero_requisicao)"),
      QStringLiteral("   AND r.numero_requisicao ="),
  };
  // Completes the open comparison above; latestOf brings its own parentheses.
  lines += latestOf(QStringLiteral("numero_requisicao"));
  // The number alone doesn't identify a requisition, as the key used throughout is year and
  // number, so the year is compared as well.
  lines << QStringLiteral("   AND r.ano_requisicao =");
  // Both calls must share the same conditions, which is why the subquery is built by one function
  // and only the column changes.
  lines += latestOf(QStringLiteral("ano_requisicao"));
  // By group, each material of the group gives its own latest requisition: the latest of them
  // decides, always the same one.
  lines << QStringLiteral(
      " ORDER BY r.DATA DESC, r.ano_requisicao DESC, r.numero_requisicao DESC, "
      "m.codigo_material");
  return lines;
}

QStringList estoqueAtualSql() {
  // Uses the same database function as ESTOQUE_ATUAL in itemRequisicaoSql, also at SYSDATE, so
  // this figure and the list's are worked out alike; they can differ when stock moves between the
  // two reads.
  return {
      QStringLiteral("SELECT /*PRG# 2067*/ ORVEX_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(:CODIGO_MATERIAL,"
                     ":CODIGO_ALMOXARIFADO, SYSDATE) ESTOQUE_ATUAL"),
      QStringLiteral(" FROM ORVEX_MAT.ESTOQUE "),
  };
}

QStringList liberaRequisicaoEpiSql() {
  // A user without an employee record gives no row, which a caller has to tell apart from a row
  // whose flag is null.
  return {
      QStringLiteral(" SELECT /*PRG# 2067*/ f.liberar_requisicao_epi FROM orvex_rh.funcionario f "
                     "WHERE f.username LIKE :usuario "),
  };
}

QStringList tempoRequisicaoMaterialSql() {
  // The parameter is :MATERIAL, not :CODIGO_MATERIAL as in the stock query. An unknown material
  // gives no row, while a known one without a time set gives a null.
  return {
      QStringLiteral(" SELECT /*PRG# 2067*/ TEMPO_REQUISICAO_MATERIAL "),
      QStringLiteral("   FROM ORVEX_MAT.MATERIAL "),
      QStringLiteral("  WHERE CODIGO_MATERIAL = :MATERIAL "),
  };
}

// Answers a yes-or-no question: a row means that the requisition has workflow history and its
// situacao is still null; no row means that one of the two fails.
QStringList aprovacaoWorkflowSql() {
  // EXISTS keeps the answer from growing with the number of history entries. The chave column is
  // compared with id_requisicao under id_tabela_base 5 alone, so an equal key recorded for another
  // table doesn't count.
  return {
      QStringLiteral("SELECT 1   "),
      QStringLiteral("  FROM orvex_mat.requisicao t "),
      QStringLiteral(" WHERE t.ano_requisicao    = :ano_requisicao          "),
      QStringLiteral("   AND t.numero_requisicao = :numero_requisicao       "),
      QStringLiteral("   AND t.situacao IS NULL                             "),
      QStringLiteral("   AND EXISTS (SELECT 1                               "),
      QStringLiteral("                 FROM orvex_ger.historico_workflow w  "),
      QStringLiteral("                WHERE w.chave = t.id_requisicao       "),
      QStringLiteral("                  AND w.id_tabela_base = 5)           "),
  };
}

QString confirmaSaidaProcedure() {
  return QStringLiteral("ORVEX_MAT.CONFIRMAR_SAIDA_MATERIAL");
}

QStringList confirmaSaidaParams() {
  // Year, number and user, in this order, name the requisition to confirm and who confirms it.
  // They go with the procedure of confirmaSaidaProcedure, so a change to its signature has to be
  // repeated here.
  return {QStringLiteral("ANO_REQUISICAO#"), QStringLiteral("NUMERO_REQUISICAO#"),
          QStringLiteral("USUARIO#")};
}

QStringList nomeAlmoxarifadoSql() {
  // Reads the same view as almoxarifadoLookupSql, so a code typed by hand and one picked from the
  // lookup lead to the same name.
  return data::buscaValorSql(QStringLiteral("ORVEX_MAT.V_Almoxarifado"), QStringLiteral("Nome"),
                             QStringLiteral("Codigo_Almoxarifado"), QString());
}

}  // namespace entrega::saida
