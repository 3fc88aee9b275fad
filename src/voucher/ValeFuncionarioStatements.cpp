// Statements of the employee voucher.
#include "ValeFuncionarioStatements.h"

namespace entrega::vale {

namespace {

// The two totals of the per-cost-object statements: the discounted entries of the period of the
// outer entry's employee, with `filter` narrowing them further.
QStringList totals(const QStringList& filter) {
  // SUM gives NULL when no entry matches, so a total may come out empty. The statement around
  // these lines turns that into 0 with NVL.
  QStringList lines;
  // The first pass writes the TOTAL_ENTRADAS column from the 'E' entries, the second TOTAL_SAIDAS
  // from the 'S' entries. Both columns end in a comma, so the caller has to put another column
  // after them. The operation is written into the text as a literal because it comes from this
  // fixed pair; the period and the employee do not.
  for (const char* operation : {"E", "S"}) {
    lines
        << QStringLiteral("               (SELECT SUM(CC.VALOR_TOTAL)")
        << QStringLiteral("                  FROM ORVEX_MAT.CONTA_CORRENTE_ESTOQUE CC")
        << QStringLiteral("                 WHERE CC.CODIGO_FUNCIONARIO = C.CODIGO_FUNCIONARIO")
        << filter
        << QStringLiteral("                   AND CC.OPERACAO = '%1'").arg(QLatin1String(operation))
        << QStringLiteral("                   AND CC.DESCONTADO = 'S'")
        << QStringLiteral("                   AND CC.TIPO_CONTA_CORRENTE = 'F'")
        << QStringLiteral("                   AND CC.DATA_SALDO BETWEEN :DATA1 AND :DATA2) %1")
               .arg(QLatin1String(*operation == 'E' ? "TOTAL_ENTRADAS," : "TOTAL_SAIDAS,"));
  }
  // The lines of `filter` go in unchanged: arg() is applied only to the two literals that hold a
  // %1.
  return lines;
}

// Builds the statement in two levels: the inner SELECT gives the employee, both totals and the
// cost object, and the outer one subtracts. With 'S' entries of 100 and 'E' entries of 30 the
// result is 100 - 30 = 70. DISTINCT folds the many entries of one cost object into one row. The
// period and DESCONTADO limit the totals only, so a cost object without such entries still gets a
// row, with 0.
QStringList perCostObject(const QStringList& totalsFilter, const QStringList& outerFilter) {
  QStringList lines{
      QStringLiteral("SELECT \"Codigo\", \"Funcionario\","),
      QStringLiteral("       NVL(TOTAL_SAIDAS,0) - NVL(TOTAL_ENTRADAS,0) \"Total_Funcionario\","),
      QStringLiteral("       OBJETO_CUSTO"),
      QStringLiteral(
          "  FROM (SELECT DISTINCT F.CODIGO_FUNCIONARIO \"Codigo\", F.NOME \"Funcionario\","),
  };
  // The totals must stand between the name and the cost object, since their last line ends in a
  // comma.
  lines << totals(totalsFilter);
  // The (+) keeps entries whose cost object has no row in OBJETO_CUSTO. Their text is then the
  // code and the dash alone, as in "12 - ".
  lines << QStringLiteral(
               "               C.CODIGO_OBJETO_CUSTO || ' - ' || O.DESCRICAO OBJETO_CUSTO")
        << QStringLiteral(
               "          FROM ORVEX_MAT.CONTA_CORRENTE_ESTOQUE C, ORVEX_RH.FUNCIONARIO F,")
        << QStringLiteral("               ORVEX_GER.OBJETO_CUSTO O")
        << QStringLiteral("         WHERE C.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO")
        << QStringLiteral("           AND C.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO (+)")
        << QStringLiteral("           AND C.TIPO_CONTA_CORRENTE = 'F'")
        << QStringLiteral("           AND C.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO");
  // These lines continue the WHERE clause, so each has to start with AND. An empty list adds
  // nothing.
  lines << outerFilter;
  // Closes the inner SELECT on whichever line came last, the employee condition or the last filter
  // line.
  lines.last() += QLatin1Char(')');
  return lines;
}

}  // namespace

// The filter ties both totals to the cost object of the outer row. Without it every row would show
// the employee's sum over all cost objects.
QStringList valeFuncionarioSql() {
  return perCostObject(
      {QStringLiteral("                   AND CC.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO")},
      {});
}

// The totals are subqueries of their own, so document and kind have to be given twice: through CC
// for the sums and through C for the rows. ESPECIE is compared with LIKE, so :TIPO_DOC may hold a
// pattern, and '%' takes every kind that is not null.
QStringList valeDocumentosSql() {
  return perCostObject(
      {QStringLiteral(
           "                   AND CC.DOCUMENTO = DECODE(:DOCUMENTO, 0, CC.DOCUMENTO, :DOCUMENTO)"),
       QStringLiteral("                   AND CC.ESPECIE LIKE :TIPO_DOC")},
      {QStringLiteral("           AND C.DOCUMENTO = :DOCUMENTO"),
       QStringLiteral("           AND C.ESPECIE LIKE :TIPO_DOC")});
}

// Sums in one pass with GROUP BY instead of subqueries: DECODE sends an entry's value to the
// column of its operation and 0 to the other. Entries S 50, S 20 and E 10 of one material give 70
// - 10 = 60, and 60 * 1 installment is VALOR_VALE. Period and DESCONTADO filter the entries
// themselves here, so a material without such entries gives no row. A :DOCUMENTO of 0 compares the
// column with itself and so takes any document.
QStringList itemValeFuncionarioSql() {
  return {
      QStringLiteral("SELECT \"Codigo\", \"Funcionario\", CODIGO_MATERIAL, MATERIAL,"),
      QStringLiteral("       NVL(TOTAL_SAIDAS,0) - NVL(TOTAL_ENTRADAS,0) \"Total_Funcionario\","),
      QStringLiteral("       OBJETO_CUSTO, PARCELAS,"),
      QStringLiteral("       (NVL(TOTAL_SAIDAS,0) - NVL(TOTAL_ENTRADAS,0)) * PARCELAS VALOR_VALE"),
      QStringLiteral("  FROM (SELECT F.CODIGO_FUNCIONARIO \"Codigo\", F.NOME \"Funcionario\","),
      QStringLiteral("               C.CODIGO_MATERIAL, M.NOME MATERIAL,"),
      QStringLiteral("               SUM(DECODE(C.OPERACAO,'E',C.VALOR_TOTAL,0)) TOTAL_ENTRADAS,"),
      QStringLiteral("               SUM(DECODE(C.OPERACAO,'S',C.VALOR_TOTAL,0)) TOTAL_SAIDAS,"),
      QStringLiteral("               C.CODIGO_OBJETO_CUSTO || ' - ' || O.DESCRICAO OBJETO_CUSTO,"),
      QStringLiteral("               1 PARCELAS"),
      QStringLiteral("          FROM ORVEX_MAT.CONTA_CORRENTE_ESTOQUE C, ORVEX_RH.FUNCIONARIO F,"),
      QStringLiteral("               ORVEX_GER.OBJETO_CUSTO O, ORVEX_MAT.MATERIAL M"),
      QStringLiteral("         WHERE C.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO"),
      QStringLiteral("           AND C.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO (+)"),
      QStringLiteral("           AND C.CODIGO_MATERIAL = M.CODIGO_MATERIAL"),
      QStringLiteral("           AND C.TIPO_CONTA_CORRENTE = 'F'"),
      QStringLiteral("           AND C.DESCONTADO = 'S'"),
      QStringLiteral("           AND C.DATA_SALDO BETWEEN :DATA1 AND :DATA2"),
      QStringLiteral("           AND C.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO"),
      QStringLiteral("           AND C.DOCUMENTO = DECODE(:DOCUMENTO,0,C.DOCUMENTO,:DOCUMENTO)"),
      QStringLiteral("           AND C.ESPECIE LIKE :TIPO_DOC"),
      QStringLiteral("         GROUP BY F.CODIGO_FUNCIONARIO, F.NOME, C.CODIGO_MATERIAL, M.NOME,"),
      QStringLiteral("                  C.TIPO_CONTA_CORRENTE,"),
      QStringLiteral("                  C.CODIGO_OBJETO_CUSTO || ' - ' || O.DESCRICAO)"),
  };
}

// Stores one installment for each execution. The key comes from the sequence, so it is not among
// the parameters.
QStringList gravaValesSql() {
  return {
      QStringLiteral("INSERT INTO ORVEX_MAT.VALE_FUNCIONARIOS"),
      QStringLiteral("  (ID_VALE_FUNCIONARIO, ANO_DOCUMENTO, NUMERO_DOCUMENTO, VALOR,"),
      QStringLiteral(
          "   SEQUENCIA_PARCELA, SITUACAO, DATA_EMISSAO, DATA_VENCIMENTO, CODIGO_MATERIAL)"),
      QStringLiteral("VALUES"),
      QStringLiteral("  (ORVEX_MAT.SQ_VALE_FUNCIONARIO.NEXTVAL, :ANO_DOCUMENTO, :NUMERO_DOCUMENTO, "
                     ":VALOR,"),
      QStringLiteral("   :SEQUENCIA_PARCELA, :SITUACAO, :DATA_EMISSAO, :DATA_VENCIMENTO, "
                     ":CODIGO_MATERIAL)"),
  };
}

// NVL lets a row without a material be found by binding 0, which a plain comparison with NULL
// could never match.
QStringList valesGravadosSql() {
  return {
      QStringLiteral("SELECT VALOR, DATA_VENCIMENTO"),
      QStringLiteral("  FROM ORVEX_MAT.VALE_FUNCIONARIOS"),
      QStringLiteral(" WHERE ANO_DOCUMENTO = :ANO_DOCUMENTO"),
      QStringLiteral("   AND NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO"),
      QStringLiteral("   AND NVL(CODIGO_MATERIAL, 0) = :CODIGO_MATERIAL"),
      QStringLiteral(" ORDER BY SEQUENCIA_PARCELA"),
  };
}

// The second line starts without a space, so the lines need a separator when they are joined.
QStringList nomeFuncionarioSql() {
  return {QStringLiteral("SELECT NOME, ID_ENTIDADE FROM ORVEX_RH.FUNCIONARIO"),
          QStringLiteral("WHERE CODIGO_FUNCIONARIO = :codigo_funcionario")};
}

// A document has one row for each of its entries; DISTINCT reduces them to one row for each
// employee.
QStringList documentoSql() {
  return {QStringLiteral("SELECT DISTINCT CCE.CODIGO_FUNCIONARIO"),
          QStringLiteral("  FROM ORVEX_MAT.CONTA_CORRENTE_ESTOQUE CCE"),
          QStringLiteral(" WHERE CCE.DOCUMENTO = :DOCUMENTO"),
          QStringLiteral("   AND CCE.TIPO_CONTA_CORRENTE = 'F'"),
          QStringLiteral("   AND CCE.ESPECIE LIKE :TIPO_DOC")};
}

// The join limits the list to employees with at least one entry of type 'F', and DISTINCT names
// each of them once.
QString funcionarioLookupSql() {
  return QStringLiteral(
      "SELECT DISTINCT F.NOME \"Nome\", F.CODIGO_FUNCIONARIO \"Funcionário\"\n"
      "  FROM ORVEX_RH.FUNCIONARIO F, ORVEX_MAT.CONTA_CORRENTE_ESTOQUE C\n"
      " WHERE F.CODIGO_FUNCIONARIO = C.CODIGO_FUNCIONARIO\n"
      "   AND C.TIPO_CONTA_CORRENTE = 'F'");
}

}  // namespace entrega::vale
