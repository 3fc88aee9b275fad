// Statements of the delivery screen.
#include "SaidaMaterialStatements.h"

namespace entrega::saida {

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

QStringList itemRequisicaoSql() {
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

QStringList itemModifySql() {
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
  return {
      QStringLiteral("DELETE /*PRG# 2067*/ FROM ORVEX_MAT.ITEM_REQUISICAO"),
      QStringLiteral(" WHERE CODIGO_MATERIAL = :OLD_CODIGO_MATERIAL"),
      QStringLiteral("   AND ANO_REQUISICAO = :OLD_ANO_REQUISICAO"),
      QStringLiteral("   AND NUMERO_REQUISICAO = :OLD_NUMERO_REQUISICAO"),
  };
}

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
  return QStringLiteral(
      "SELECT /*PRG# 2055*/ Nome \"Nome\", Codigo_Almoxarifado \"Almoxarifado\" FROM "
      "ORVEX_MAT.V_Almoxarifado ");
}

QStringList declaracaoSql() {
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

}  // namespace entrega::saida
