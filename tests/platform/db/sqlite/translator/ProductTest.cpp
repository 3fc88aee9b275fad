// The statements the screens send, as they send them.
#include "Fixture.h"

#include <QDate>

namespace db::sqlite::test {
namespace {

// A macro, because adjacent literals join at compile time and case 514 puts this text between two
// more pieces. The join to ESTOQUE has (+) on the material but not on the warehouse, so a
// null-filled stock row fails the second condition and the item drops out. A warehouse bind of 0
// makes DECODE return the column itself, which lets all non-null warehouses through. The CASE
// turns a withdrawn quantity of 0 into NULL while ATENDIDA is null or 0: PARAFUSO SEXTAVADO shows
// 0 in case 536 and NULL here.
#define ITEM_LOAD                                                                                \
  "SELECT /*PRG# 2067*/ ITEM_REQUISICAO.ANO_REQUISICAO, ITEM_REQUISICAO.NUMERO_REQUISICAO, "     \
  "MATERIAL.NOME, "                                                                              \
  "MATERIAL.CODIGO_GRUPO, MATERIAL.TIPO_VALIDACAO_DURABILIDADE, "                                \
  "ITEM_REQUISICAO.QUANTIDADE_DIGITADA, "                                                        \
  "ITEM_REQUISICAO.CODIGO_UNIDADE_DIGITADA, ITEM_REQUISICAO.QUANTIDADE_APROVADA, "               \
  "MATERIAL.CODIGO_UNIDADE_MEDIDA "                                                              \
  "UNIDADE_MEDIDA,\n CASE WHEN (ITEM_REQUISICAO.QUANTIDADE_RETIRADA = 0) AND "                   \
  "(NVL(REQUISICAO.ATENDIDA, 0) = 0) "                                                           \
  "THEN NULL ELSE ITEM_REQUISICAO.QUANTIDADE_RETIRADA END QUANTIDADE_RETIRADA,\n "               \
  "ITEM_REQUISICAO.DATA_ATENDIMENTO, ITEM_REQUISICAO.CODIGO_ALMOXARIFADO, "                      \
  "UPPER(ITEM_REQUISICAO.DESCONTADO) "                                                           \
  "DESCONTADO, ITEM_REQUISICAO.CODIGO_UNIDADE_DIGITADA_RET,\n "                                  \
  "ORVEX_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(ESTOQUE.CODIGO_MATERIAL, "                               \
  "ITEM_REQUISICAO.CODIGO_ALMOXARIFADO, SYSDATE) "                                               \
  "ESTOQUE_ATUAL,\n (SELECT DESCRICAO FROM ORVEX_MAT.ENDERECO_ALMOXARIFADO WHERE "               \
  "ENDERECO_ALMOXARIFADO.ID_ENDERECO_ALMOXARIFADO(+) = ESTOQUE.ID_ENDERECO_ALMOXARIFADO) "       \
  "ENDERECAMENTO,\n "                                                                            \
  "O.DESCRICAO DESCRICAO_OBJETO_CUSTO, ITEM_REQUISICAO.CODIGO_OBJETO_CUSTO, "                    \
  "ITEM_REQUISICAO.CODIGO_EMPENHO, "                                                             \
  "EMPENHO.DESCRICAO DESC_EMPENHO, ITEM_REQUISICAO.CODIGO_MATERIAL\nFROM "                       \
  "ORVEX_MAT.ITEM_REQUISICAO, "                                                                  \
  "ORVEX_MAT.ESTOQUE, ORVEX_MAT.MATERIAL, ORVEX_GER.OBJETO_CUSTO O, ORVEX_GER.EMPENHO, "         \
  "ORVEX_MAT.REQUISICAO\n"                                                                       \
  "WHERE ITEM_REQUISICAO.CODIGO_MATERIAL = ESTOQUE.CODIGO_MATERIAL(+) AND "                      \
  "ITEM_REQUISICAO.CODIGO_ALMOXARIFADO = "                                                       \
  "ESTOQUE.CODIGO_ALMOXARIFADO\n AND ITEM_REQUISICAO.CODIGO_MATERIAL = "                         \
  "MATERIAL.CODIGO_MATERIAL(+) AND "                                                             \
  "ITEM_REQUISICAO.NUMERO_REQUISICAO = :NUMERO_REQUISICAO AND ITEM_REQUISICAO.ANO_REQUISICAO = " \
  ":ANO_REQUISICAO\n "                                                                           \
  "AND ITEM_REQUISICAO.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO (+) AND "                     \
  "ITEM_REQUISICAO.CODIGO_EMPENHO = "                                                            \
  "EMPENHO.CODIGO_EMPENHO (+)\n AND ITEM_REQUISICAO.ANO_REQUISICAO = REQUISICAO.ANO_REQUISICAO " \
  "AND "                                                                                         \
  "ITEM_REQUISICAO.NUMERO_REQUISICAO = REQUISICAO.NUMERO_REQUISICAO\n AND "                      \
  "ITEM_REQUISICAO.CODIGO_ALMOXARIFADO = "                                                       \
  "DECODE(:CODIGO_ALMOXARIFADO , 0, ITEM_REQUISICAO.CODIGO_ALMOXARIFADO , "                      \
  ":CODIGO_ALMOXARIFADO)\nand "                                                                  \
  "ITEM_REQUISICAO.QUANTIDADE_APROVADA > 0"

// The 21 values follow the select list of ITEM_LOAD. The line break falls inside a value: the two
// literals join to "EMP 2024", the DESC_EMPENHO column, and the last 1 is CODIGO_MATERIAL. This is
// the row where the optional joins all find a partner: stock address A-01, cost object 500 and
// commitment 900. The macros hold no newline, so the cases put "\n" between them in whatever order
// they expect.
#define ITEM_ROW_1                                                                                 \
  "2024|1|PARAFUSO SEXTAVADO|10|M|10|UN|10|UN|NULL|NULL|1|N|NULL|100|A-01|MANUTENCAO|500|900|EMP " \
  "2024|1"
// The item with nothing optional filled in. It has no cost object and no commitment, and the (+)
// on those two joins keeps it in the list with four NULLs in a row for them. The NULL just before
// those four is the address, from a scalar subquery that finds no row or a null description. UPPER
// of a null DESCONTADO stays NULL as well. Stock is still 50, since the stock join itself must
// succeed for the item to appear.
#define ITEM_ROW_2 \
  "2024|1|LUVA DE RASPA|20|G|2|PR|2|PR|NULL|NULL|1|NULL|NULL|50|NULL|NULL|NULL|NULL|NULL|2"
// The one item in warehouse 2, so case 513, which binds 2.0, expects this row alone. It has a cost
// object but no commitment, which shows that the two outer joins work independently. Its withdrawn
// quantity is null in the table, as case 536 shows, so the CASE test "= 0" is not true and the
// ELSE branch passes the NULL on. In case 514 it comes last by name, because Ó sorts after the
// plain letters in a byte order comparison.
#define ITEM_ROW_3 \
  "2024|1|Óculos de proteção|20|M|1|UN|1|UN|NULL|NULL|2|S|NULL|5|B-07|PRODUCAO|501|NULL|NULL|3"

// The statement ends in its own ORDER BY, so wrapping it tests an ordered subquery in FROM.
// Outside the parentheses just the quoted aliases exist: case 517 can sort by "Material", while
// case 518 sorts by "NOME" and must get ORA-00904 although the table has that column. The accented
// alias must come back unchanged as a column name in case 516. Sorting is by character code, so in
// 517 PARA'FUSO ESPECIAL stands before PARAFUSO SEXTAVADO, the apostrophe being lower than any
// letter.
#define LOOKUP \
  "select codigo_material \"Código\", nome \"Material\" from orvex_mat.material order by nome"

// Neutral values switch the filters off: 'N' for the authorizer and 0 for material and warehouse
// make DECODE return the column, which is then compared with itself. That comparison is not true
// for a null, so with :MATERIAL at 0 the null item row made by the outer join still fails, and a
// requisition without items is not found. The join gives one row per matching item; the GROUP BY
// over all the selected columns folds them back into one per requisition. NVL falls back to the
// requisition's destination warehouse when the item has none.
#define SEARCH_SERVED                                                                              \
  "SELECT /*PRG# 2067*/ RQ.NUMERO_REQUISICAO, RQ.ANO_REQUISICAO, RQ.DATA, RQ.ATENDIDA, "           \
  "RQ.AUTORIZANTE, "                                                                               \
  "RQ.TIPO_REQUISICAO FROM ORVEX_MAT.REQUISICAO RQ, ORVEX_MAT.ITEM_REQUISICAO IR WHERE "           \
  "RQ.NUMERO_REQUISICAO = "                                                                        \
  "IR.NUMERO_REQUISICAO(+) AND RQ.ANO_REQUISICAO = IR.ANO_REQUISICAO(+) AND RQ.DATA BETWEEN "      \
  ":DATA_INICIAL AND "                                                                             \
  ":DATA_FINAL AND RQ.AUTORIZANTE = DECODE(:AUTORIZANTE, 'N', RQ.AUTORIZANTE, :AUTORIZANTE) AND "  \
  "IR.CODIGO_MATERIAL = DECODE(:MATERIAL, 0, IR.CODIGO_MATERIAL, :MATERIAL) AND "                  \
  "NVL(IR.CODIGO_ALMOXARIFADO, "                                                                   \
  "RQ.CODIGO_ALMOXARIFADO_DESTINO) = DECODE(:ALMOXARIFADO, 0, NVL(IR.CODIGO_ALMOXARIFADO, "        \
  "RQ.CODIGO_ALMOXARIFADO_DESTINO), :ALMOXARIFADO) AND RQ.ATENDIDA = 1 GROUP BY "                  \
  "RQ.NUMERO_REQUISICAO, "                                                                         \
  "RQ.ANO_REQUISICAO, RQ.DATA, RQ.ATENDIDA, RQ.AUTORIZANTE, RQ.TIPO_REQUISICAO ORDER BY RQ.DATA, " \
  "RQ.NUMERO_REQUISICAO, RQ.ANO_REQUISICAO"

// Items are tested with EXISTS instead of a join, so a requisition comes out once without a GROUP
// BY. A bind of 0 satisfies its whole OR group before the items matter, so here a requisition
// without items can be found, unlike in SEARCH_SERVED. The material and warehouse tests are
// separate and may be met by different items. In case 525 requisition 1/2024 does hold material 5,
// the CAPACETE of case 536, but warehouse 3 matches neither an item nor the destination. The cases
// reuse search(), so two date binds arrive that this statement does not name.
#define SEARCH_NOT_SERVED                                                                         \
  "SELECT /*PRG# 2067*/ RQ.NUMERO_REQUISICAO, RQ.ANO_REQUISICAO, RQ.DATA, RQ.ATENDIDA, "          \
  "RQ.AUTORIZANTE, "                                                                              \
  "RQ.TIPO_REQUISICAO FROM ORVEX_MAT.REQUISICAO RQ WHERE RQ.ATENDIDA IS NULL AND RQ.AUTORIZANTE " \
  "= "                                                                                            \
  "DECODE(:AUTORIZANTE, 'N', RQ.AUTORIZANTE, :AUTORIZANTE) AND (:MATERIAL = 0 OR EXISTS (SELECT " \
  "1 FROM "                                                                                       \
  "ORVEX_MAT.ITEM_REQUISICAO IR WHERE IR.NUMERO_REQUISICAO = RQ.NUMERO_REQUISICAO AND "           \
  "IR.ANO_REQUISICAO = "                                                                          \
  "RQ.ANO_REQUISICAO AND IR.CODIGO_MATERIAL = DECODE(:MATERIAL, 0, IR.CODIGO_MATERIAL, "          \
  ":MATERIAL))) AND "                                                                             \
  "(:ALMOXARIFADO = 0 OR EXISTS (SELECT 1 FROM ORVEX_MAT.ITEM_REQUISICAO IR WHERE "               \
  "IR.NUMERO_REQUISICAO = "                                                                       \
  "RQ.NUMERO_REQUISICAO AND IR.ANO_REQUISICAO = RQ.ANO_REQUISICAO AND IR.CODIGO_ALMOXARIFADO = "  \
  "DECODE(:ALMOXARIFADO, 0, IR.CODIGO_ALMOXARIFADO, :ALMOXARIFADO)) OR "                          \
  "RQ.CODIGO_ALMOXARIFADO_DESTINO = "                                                             \
  "DECODE(:ALMOXARIFADO, 0, RQ.CODIGO_ALMOXARIFADO_DESTINO, :ALMOXARIFADO)) ORDER BY RQ.DATA, "   \
  "RQ.NUMERO_REQUISICAO, RQ.ANO_REQUISICAO"

// The outer joins are chained: the requisition leads to the employee and the employee to the job.
// Without an employee the null id_cargo must still keep the row, which is why case 537 expects
// NULL for both names. DECODE matches a null state registration and yields an empty string; the
// separator before it is then a trailing blank, and Trim removes it, leaving "CNPJ:
// 98.765.432/0001-10". The company is tied to the rest by its bind alone, so one company row is
// paired with all the items. SUM over no returns is null, hence the nvl to 0.
#define DECLARATION                                                                                \
  "SELECT /*PRG*/ e.razao_social, e.endereco ||' '||e.numero endereco, Trim('CNPJ: "               \
  "'||orvex.formata_cnpj(e.cgc) "                                                                  \
  "||' '||decode(e.inscricao_estadual,null,'','IE: '||e.inscricao_estadual)) cnpj, r.data, "       \
  "f.nome "                                                                                        \
  "nome_funcionario, c.descricao cargo, m.nome material, i.quantidade_retirada, nvl((select "      \
  "sum(cce.quantidade) "                                                                           \
  "from orvex_mat.conta_corrente_estoque cce where cce.devolvido = 1 and cce.sequencial_material " \
  "= "                                                                                             \
  "i.sequencial_material),0) quantidade_devolvida FROM orvex_mat.item_requisicao i, "              \
  "orvex_mat.requisicao r, "                                                                       \
  "orvex_mat.material m, orvex_rh.funcionario f, orvex_rh.cargo c, orvex_fis.empresa e WHERE "     \
  "i.ano_requisicao = "                                                                            \
  "r.ano_requisicao AND i.numero_requisicao = r.numero_requisicao AND i.codigo_material = "        \
  "m.codigo_material AND "                                                                         \
  "r.codigo_funcionario = f.codigo_funcionario(+) AND f.id_cargo = c.id_cargo(+) AND "             \
  "r.ano_requisicao = "                                                                            \
  ":ano_requisicao AND r.numero_requisicao = :numero_requisicao AND e.codigo_empresa = "           \
  ":codigo_empresa"

// The argument must be a quoted column name, since it is joined to the literals around it:
// "numero_requisicao" gives max(r2.numero_requisicao). The innermost query finds the latest date
// on which the employee received the material on a requisition of type 'F', and the outer one
// takes the highest col among the requisitions of that date. Both levels refer to
// i.codigo_material, so the statement that uses the macro must have an item table under the alias
// i. This makes it a correlated subquery that reaches out through two levels.
#define DURABILITY_LAST(col)                                                                    \
  "(select max(r2." col                                                                         \
  ") from orvex_mat.requisicao r2, orvex_mat.item_requisicao i2 where r2.ano_requisicao = "     \
  "i2.ano_requisicao and r2.numero_requisicao = i2.numero_requisicao and r2.tipo_requisicao = " \
  "'F' and "                                                                                    \
  "r2.codigo_funcionario = :codigo_funcionario and i2.codigo_material = i.codigo_material and " \
  "r2.data = (select "                                                                          \
  "max(r3.data) from orvex_mat.requisicao r3, orvex_mat.item_requisicao i3 where "              \
  "r3.ano_requisicao = "                                                                        \
  "i3.ano_requisicao and r3.numero_requisicao = i3.numero_requisicao and r3.tipo_requisicao = " \
  "'F' and "                                                                                    \
  "r3.codigo_funcionario = :codigo_funcionario and i3.codigo_material = i.codigo_material))"

// The last two conditions keep the employee's latest issue of a material and drop the earlier
// ones. Dates are day numbers, so :DATA - r.DATA is a count of days: in case 527, 20/03/2024 is
// 45371 and the requisition's date is 45361, which gives 10. A material or group bind of 0 lifts
// that filter through DECODE. :codigo_funcionario occurs five times, once here and twice in each
// use of DURABILITY_LAST, yet the case supplies it once, so binding must go by name and not by
// position.
#define DURABILITY                                                                                 \
  "SELECT /*PRG# 2067*/ r.numero_requisicao, r.ano_requisicao, r.DATA, m.codigo_material, "        \
  "r.codigo_funcionario, "                                                                         \
  "m.durabilidade_epi, :DATA - r.DATA durabilidade FROM orvex_mat.requisicao r, "                  \
  "orvex_mat.item_requisicao i, "                                                                  \
  "orvex_mat.material m WHERE r.ano_requisicao = i.ano_requisicao and r.numero_requisicao = "      \
  "i.numero_requisicao "                                                                           \
  "and i.codigo_material = m.codigo_material and r.tipo_requisicao = 'F' and i.codigo_material = " \
  "decode(:codigo_material, 0,i.codigo_material,:codigo_material) and m.codigo_grupo    = "        \
  "decode(:codigo_grupo, "                                                                         \
  "0,m.codigo_grupo,:codigo_grupo) and r.codigo_funcionario = :codigo_funcionario AND "            \
  "r.numero_requisicao = " DURABILITY_LAST(                                                        \
      "numero_requisicao") " AND r.ano_requisicao = " DURABILITY_LAST("ano_requisicao")

// The inner query turns movements into two sums per material and cost object: DECODE sends the
// value of an 'E' row to one and of an 'S' row to the other, with 0 in the opposite sum. The outer
// query then subtracts entries from exits. Quoted and plain aliases are mixed, so "Codigo" must
// keep its case while MATERIAL is folded to upper case. In case 538 the type REQ leaves 8 for
// material 1; in 539 the pattern % also lets in movements of other types, whose net effect is -4,
// and the result is 4.
#define VOUCHER_ITEMS                                                                              \
  "SELECT DISTINCT \"Codigo\", \"Funcionario\", CODIGO_MATERIAL, MATERIAL, NVL(TOTAL_SAIDAS,0) - " \
  "NVL(TOTAL_ENTRADAS,0) \"Total_Funcionario\", OBJETO_CUSTO, 1 PARCELAS, (NVL(TOTAL_SAIDAS,0) - " \
  "NVL(TOTAL_ENTRADAS,0)) * 1 VALOR_VALE FROM (SELECT C.CODIGO_FUNCIONARIO \"Codigo\", F.NOME "    \
  "\"Funcionario\", "                                                                              \
  "C.CODIGO_MATERIAL, M.NOME MATERIAL, C.TIPO_CONTA_CORRENTE, C.CODIGO_OBJETO_CUSTO || ' - ' || "  \
  "O.DESCRICAO "                                                                                   \
  "OBJETO_CUSTO, SUM(DECODE(C.OPERACAO,'E',C.VALOR_TOTAL,0)) TOTAL_ENTRADAS, "                     \
  "SUM(DECODE(C.OPERACAO,'S',C.VALOR_TOTAL,0)) TOTAL_SAIDAS FROM "                                 \
  "ORVEX_MAT.CONTA_CORRENTE_ESTOQUE C, "                                                           \
  "ORVEX_RH.FUNCIONARIO F, ORVEX_GER.OBJETO_CUSTO O, ORVEX_MAT.MATERIAL M WHERE "                  \
  "C.CODIGO_FUNCIONARIO = "                                                                        \
  "F.CODIGO_FUNCIONARIO AND C.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO(+) AND "                 \
  "C.CODIGO_MATERIAL = "                                                                           \
  "M.CODIGO_MATERIAL AND C.TIPO_CONTA_CORRENTE = 'F' AND C.DESCONTADO = 'S' AND C.DATA_SALDO "     \
  "BETWEEN :DATA1 AND "                                                                            \
  ":DATA2 AND C.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO AND C.DOCUMENTO = "                       \
  "DECODE(:DOCUMENTO,0,C.DOCUMENTO,:DOCUMENTO) AND C.ESPECIE LIKE :TIPO_DOC GROUP BY "             \
  "C.CODIGO_FUNCIONARIO, "                                                                         \
  "F.NOME, C.CODIGO_MATERIAL, M.NOME, C.TIPO_CONTA_CORRENTE, C.CODIGO_OBJETO_CUSTO || ' - ' || "   \
  "O.DESCRICAO)"

// The argument is a quoted letter, "E" or "S", which lands between the single quotes of the SQL
// text. The subquery belongs to the row aliased C in the surrounding query and adds up that
// employee's movements for the same cost object, whatever the material. If C has a null cost
// object, the equality is not true for any row and the sum is null rather than 0; VOUCHER_TOTALS
// turns it into 0 with NVL.
#define VOUCHER_SUM(op)                                                                            \
  "(SELECT SUM(CC.VALOR_TOTAL) FROM ORVEX_MAT.CONTA_CORRENTE_ESTOQUE CC WHERE "                    \
  "CC.CODIGO_FUNCIONARIO = "                                                                       \
  "C.CODIGO_FUNCIONARIO AND CC.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO AND CC.OPERACAO = '" op \
  "' AND "                                                                                         \
  "CC.DESCONTADO = 'S' AND CC.TIPO_CONTA_CORRENTE = 'F' AND CC.DATA_SALDO BETWEEN :DATA1 AND "     \
  ":DATA2)"

// The DISTINCT matters because the FROM yields one row per movement, and movements of the same
// cost object produce identical rows. The period and the DESCONTADO test sit inside the two sums,
// so a cost object with nothing in the period still gets a line, with 0. Case 540 expects such a 0
// for the null cost object, whose label is " - " because || treats nulls as empty text. There is
// no filter on ESPECIE, so the totals 4 and 10 agree with case 539 and not with the 8 of case 538.
#define VOUCHER_TOTALS \
  "SELECT \"Codigo\", \"Funcionario\", NVL(TOTAL_SAIDAS,0) - NVL(TOTAL_ENTRADAS,0) " \
  "\"Total_Funcionario\", "         \
  "OBJETO_CUSTO FROM (SELECT DISTINCT C.CODIGO_FUNCIONARIO \"Codigo\", F.NOME \"Funcionario\", " VOUCHER_SUM("E")  \
  " TOTAL_ENTRADAS, " VOUCHER_SUM("S") " TOTAL_SAIDAS, C.CODIGO_OBJETO_CUSTO || ' - ' || O.DESCRICAO OBJETO_CUSTO " \
  "FROM ORVEX_MAT.CONTA_CORRENTE_ESTOQUE C, ORVEX_RH.FUNCIONARIO F, ORVEX_GER.OBJETO_CUSTO O WHERE "               \
  "C.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO AND C.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO(+) AND "           \
  "C.TIPO_CONTA_CORRENTE = 'F' AND C.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO)"

// The requisition serves to find the employee and the material groups; the movements are joined on
// the employee, not on the requisition. The list therefore holds what the employee still has from
// those groups, whichever requisition it came from: in case 534 movement 3001 is dated 45281,
// 21/12/2023, well before requisition 1/2024 at 45361. NVL counts a null devolvido as not
// returned. The (+) keeps materials without a default return type, such as LUVA DE RASPA. The
// second sort key, data_vencimento, is not among the selected columns.
#define RETURNS_LIST                                                                              \
  "SELECT /*PRG# 2067*/ c.codigo_material, m.nome, c.data_saldo, c.quantidade, "                  \
  "c.sequencial_material, "                                                                       \
  "m.tipo_devolucao_default, t.descricao tipo_devolucao, m.codigo_grupo FROM "                    \
  "orvex_mat.conta_corrente_estoque c, "                                                          \
  "orvex_mat.material m, orvex_mat.requisicao r, orvex_mat.tipo_devolucao t WHERE "               \
  "c.codigo_material = "                                                                          \
  "m.codigo_material AND c.codigo_funcionario = r.codigo_funcionario AND "                        \
  "m.tipo_devolucao_default = "                                                                   \
  "t.Id_Tipo_Devolucao (+) AND c.tipo_conta_corrente = 'F' AND NVL(c.devolvido,0)    = 0 AND "    \
  "r.ano_requisicao  "                                                                            \
  "    = :p_ano_requisicao AND r.numero_requisicao   = :p_numero_requisicao AND m.codigo_grupo "  \
  "IN (SELECT "                                                                                   \
  "mat.codigo_grupo FROM orvex_mat.item_requisicao ite, orvex_mat.material mat WHERE "            \
  "ite.numero_requisicao = "                                                                      \
  ":p_numero_requisicao AND ite.ano_requisicao    = :p_ano_requisicao AND ite.codigo_material = " \
  "mat.codigo_material) ORDER BY c.codigo_material, c.data_vencimento DESC"

// The requisition keys are bound as text although the columns are numeric, so '1' has to be
// compared as the number 1 for a row to be found. The 0.0 asks for all warehouses. The definition
// must stay above kProductCases: both are filled at run time, in the order they appear in the
// file, and cases 512 and 514 copy this vector while the table is being built.
const std::vector<Bind> kItems = {{"NUMERO_REQUISICAO", QStringLiteral("1")},
                                  {"ANO_REQUISICAO", QStringLiteral("2024")},
                                  {"CODIGO_ALMOXARIFADO", 0.0}};

// Binds for both search statements. Pass "N" for any authorizer and 0 for any material or
// warehouse; other values are compared as they are. For example search("N", 2, 0) in case 522
// leaves the material as the one active filter besides the period.
std::vector<Bind> search(const char* autorizante, double material, double almoxarifado) {
  // The period spans two years so that both served requisitions fall inside it: 45280.3333333333
  // is 20/12/2023 at 08:00 and 45363 is 12/03/2024. With the neutral values, case 521 can
  // therefore expect both. The names carry no colon and must match the placeholders of the
  // statements.
  return {{"DATA_INICIAL", QDate(2023, 1, 1)},
          {"DATA_FINAL", QDate(2024, 12, 31)},
          {"AUTORIZANTE", QString::fromUtf8(autorizante)},
          {"MATERIAL", material},
          {"ALMOXARIFADO", almoxarifado}};
}

// Binds for VOUCHER_ITEMS. The argument is a LIKE pattern for ESPECIE: "REQ" has no wildcard and
// matches just that type, while "%" accepts any that is not null. VOUCHER_TOTALS uses neither the
// document nor the type, and case 540 lists its three binds itself.
std::vector<Bind> voucher(const char* tipoDoc) {
  // The period is the year 2024, which leaves out the same employee's movement 3001, dated
  // 21/12/2023 in case 534. DOCUMENTO at 0 makes the DECODE in VOUCHER_ITEMS compare the column
  // with itself, so any movement with a document number passes.
  return {{"DATA1", QDate(2024, 1, 1)},
          {"DATA2", QDate(2024, 12, 31)},
          {"CODIGO_FUNCIONARIO", 7.0},
          {"DOCUMENTO", 0.0},
          {"TIPO_DOC", QString::fromUtf8(tipoDoc)}};
}

// Check query for case 506. SET ROLE returns no rows, so its effect is read back from the session
// table, where the role and the word after IDENTIFIED BY are expected as one value joined by a
// slash.
const char* const kSessionValue = "SELECT C_VALUE FROM ORVEX.ORVEX_SESSION WHERE NAME = 'ROLE'";

// Writes and blocks return no rows, so their cases carry a check query and the expected text
// belongs to that query: in 533 the stored 5, visible in case 537, plus 3 gives 8. Dates appear as
// day numbers; 45371.4376736111 in 501 is 20/03/2024, and its fraction times 86400 is 37815
// seconds, or 10:30:15. Asterisks in LIKE are plain characters, which is why 508 must leave
// OUTRO*BDE* in place. Rows start with "~" where the statement sets no order. Binds come as text,
// doubles and integers, and numeric columns must accept them all.
const Case kProductCases[] = {
    // Connection data module and shared routines
    {501, "SELECT SYSDATE \"Data\" FROM DUAL", "45371.4376736111", {}, nullptr, "Data:D"},
    {502, "select user \"USER\" from dual", "JSILVA", {}, nullptr, "USER:T"},
    {503, "select ORVEX.PKG_ORVEX.Get_Empresa EMPRESA from dual", "1", {}, nullptr, "EMPRESA:N"},
    {504,
     "BEGIN ORVEX.SET_NLS_PARAMETERS; END;",
     "1",
     {},
     "SELECT COUNT(*) FROM ORVEX.ORVEX_SESSION WHERE NAME = 'NLS'"},
    {505,
     "BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(:empresa); END;",
     "2",
     {{"empresa", 2.0}},
     "select ORVEX.PKG_ORVEX.Get_Empresa EMPRESA from dual"},
    {506, "SET ROLE ORVEX_USER IDENTIFIED BY ABC123", "ORVEX_USER/ABC123", {}, kSessionValue},
    {507,
     "select * from orvex.orvex_session where name like '*BDE*%' order by n_value",
     "*BDE*DEFAULT COMPANY|1|1\n*BDE*USER NAME|JSILVA|2",
     {},
     nullptr,
     "NAME:T,C_VALUE:T,N_VALUE:N"},
    {508,
     "delete orvex.orvex_session where name like '*BDE*%'",
     "OUTRO*BDE*",
     {},
     "select name from orvex.orvex_session"},
    {509,
     "select orvex.pkg_erro.mensagem_erro(:1) mensagem from dual",
     "Mensagem: ORA-00001: x",
     {{"1", QStringLiteral("ORA-00001: x")}},
     nullptr,
     "MENSAGEM:T"},
    {510,
     "BEGIN  ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;",
     "K1|Conta sem contrapartida",
     {},
     "SELECT CHAVE, DESCRICAO_ERRO FROM ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO"},
    {511,
     "BEGIN  ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
     "ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO;END;",
     "0",
     {},
     "SELECT COUNT(*) FROM ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO"},
    // Requisition loading: an item without a stock record in its warehouse is not listed
    {512, ITEM_LOAD, "~" ITEM_ROW_1 "\n" ITEM_ROW_2 "\n" ITEM_ROW_3, kItems, nullptr,
     "ANO_REQUISICAO:N,NUMERO_REQUISICAO:N,NOME:T,CODIGO_GRUPO:N,TIPO_VALIDACAO_DURABILIDADE:T,"
     "QUANTIDADE_DIGITADA:N,CODIGO_UNIDADE_DIGITADA:T,QUANTIDADE_APROVADA:N,UNIDADE_MEDIDA:T,"
     "QUANTIDADE_RETIRADA:N,DATA_ATENDIMENTO:D,CODIGO_ALMOXARIFADO:N,DESCONTADO:T,"
     "CODIGO_UNIDADE_DIGITADA_RET:T,ESTOQUE_ATUAL:N,ENDERECAMENTO:T,DESCRICAO_OBJETO_CUSTO:T,"
     "CODIGO_OBJETO_CUSTO:N,CODIGO_EMPENHO:N,DESC_EMPENHO:T,CODIGO_MATERIAL:N"},
    {513,
     ITEM_LOAD,
     ITEM_ROW_3,
     {{"NUMERO_REQUISICAO", QStringLiteral("1")},
      {"ANO_REQUISICAO", QStringLiteral("2024")},
      {"CODIGO_ALMOXARIFADO", 2.0}}},
    {514, "SELECT * FROM (" ITEM_LOAD ") X/* Clausula ORDER BY */ORDER BY \"NOME\"",
     ITEM_ROW_2 "\n" ITEM_ROW_1 "\n" ITEM_ROW_3, kItems},
    {515,
     "SELECT /*PRG# 2067*/ RQ.ANO_REQUISICAO, RQ.NUMERO_REQUISICAO, RQ.DATA, RQ.TIPO_REQUISICAO, "
     "F.NOME "
     "NOME_FUNCIONARIO, TP.DESCRICAO FROM ORVEX_MAT.REQUISICAO RQ, ORVEX_RH.FUNCIONARIO F, "
     "ORVEX_MAT.TIPO_MOVIMENTACAO TP WHERE RQ.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO (+) AND "
     "RQ.CODIGO_TIPO_MOVIMENTACAO = TP.CODIGO_TIPO_MOVIMENTACAO AND RQ.NUMERO_REQUISICAO = "
     ":NUMERO_REQUISICAO "
     "AND RQ.ANO_REQUISICAO = :ANO_REQUISICAO",
     "2024|2|45363|A|NULL|CONSUMO",
     {{"NUMERO_REQUISICAO", QStringLiteral("2")}, {"ANO_REQUISICAO", QStringLiteral("2024")}}},
    // Lookups wrap the caller's statement
    {516,
     "SELECT * FROM (\n" LOOKUP
     "\n)\n/* Clausula WHERE */\nWHERE Upper(\"Material\") LIKE '%PARA''FUSO%' \n/* "
     "Clausula ORDER BY */\nORDER BY \"Código\"",
     "4|PARA'FUSO ESPECIAL",
     {},
     nullptr,
     "Código:N,Material:T"},
    {517, "SELECT * FROM (" LOOKUP ") X/* Clausula ORDER BY */ORDER BY \"Material\"",
     "5|CAPACETE\n2|LUVA DE RASPA\n4|PARA'FUSO ESPECIAL\n1|PARAFUSO SEXTAVADO\n3|Óculos de "
     "proteção"},
    {518, "SELECT * FROM (" LOOKUP ") X/* Clausula ORDER BY */ORDER BY \"NOME\"",
     "!ORA-00904: \"NOME\""},
    {519,
     "select distinct autorizante \"Autorizante\" from orvex_mat.requisicao\r\n where autorizante "
     "like "
     ":WordSearch order by \"Autorizante\" ASC /* ORDER ASC */",
     "ANA\nCARLOS",
     {{"WordSearch", QStringLiteral("%")}},
     nullptr,
     "Autorizante:T"},
    {520,
     "SELECT /*PRG# 2055*/ Nome \"Nome\", Codigo_Almoxarifado \"Almoxarifado\" FROM "
     "ORVEX_MAT.V_Almoxarifado ",
     "~CENTRAL|1\nFILIAL|2"},
    // Requisition search
    {521, SEARCH_SERVED, "1|2023|45280.3333333333|1|CARLOS|F\n2|2024|45363|1|ANA|A",
     search("N", 0, 0)},
    {522, SEARCH_SERVED, "1|2023|45280.3333333333|1|CARLOS|F", search("N", 2, 0)},
    {523, SEARCH_SERVED, "2|2024|45363|1|ANA|A", search("ANA", 0, 2)},
    {524, SEARCH_NOT_SERVED, "1|2024|45361|NULL|CARLOS|F", search("N", 0, 0)},
    {525, SEARCH_NOT_SERVED, "", search("N", 5, 3)},
    {526, SEARCH_NOT_SERVED, "1|2024|45361|NULL|CARLOS|F", search("CARLOS", 3, 2)},
    // Item checks
    {527,
     DURABILITY,
     "1|2024|45361|2|7|60|10",
     {{"DATA", QDate(2024, 3, 20)},
      {"codigo_material", 2.0},
      {"codigo_grupo", 0.0},
      {"codigo_funcionario", 7.0}},
     nullptr,
     "NUMERO_REQUISICAO:N,ANO_REQUISICAO:N,DATA:D,CODIGO_MATERIAL:N,CODIGO_FUNCIONARIO:N,"
     "DURABILIDADE_EPI:N,"
     "DURABILIDADE:N"},
    {528,
     "SELECT /*PRG# 2067*/ "
     "ORVEX_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(:CODIGO_MATERIAL,:CODIGO_ALMOXARIFADO, SYSDATE) "
     "ESTOQUE_ATUAL\n FROM ORVEX_MAT.ESTOQUE ",
     "100\n100\n100\n100",
     {{"CODIGO_MATERIAL", 1.0}, {"CODIGO_ALMOXARIFADO", 1.0}}},
    {529,
     " SELECT /*PRG# 2067*/ f.liberar_requisicao_epi FROM orvex_rh.funcionario f WHERE f.username "
     "LIKE "
     ":usuario ",
     "1",
     {{"usuario", QStringLiteral("JSILVA")}}},
    {530,
     "SELECT 1   \n  FROM orvex_mat.requisicao t \n WHERE t.ano_requisicao    = :ano_requisicao    "
     "      \n   "
     "AND t.numero_requisicao = :numero_requisicao       \n   AND t.situacao IS NULL               "
     "           "
     "   \n   AND EXISTS (SELECT 1                               \n                 FROM "
     "orvex_ger.historico_workflow w  \n                WHERE w.chave = t.id_requisicao       \n   "
     "          "
     "     AND w.id_tabela_base = 5)           ",
     "1",
     {{"ano_requisicao", QStringLiteral("2024")}, {"numero_requisicao", QStringLiteral("1")}}},
    // Confirmation, item writes, label reading
    {531,
     "BEGIN ORVEX_MAT.CONFIRMAR_SAIDA_MATERIAL(ANO_REQUISICAO# => :ANO_REQUISICAO#, "
     "NUMERO_REQUISICAO# => "
     ":NUMERO_REQUISICAO#, USUARIO# => :USUARIO#); END;",
     "1|JSILVA",
     {{"ANO_REQUISICAO#", 2024.0},
      {"NUMERO_REQUISICAO#", 1.0},
      {"USUARIO#", QStringLiteral("JSILVA")}},
     "SELECT ATENDIDA, USUARIO_ATENDIMENTO FROM ORVEX_MAT.REQUISICAO WHERE ANO_REQUISICAO = 2024 "
     "AND "
     "NUMERO_REQUISICAO = 1"},
    {532,
     "UPDATE ORVEX_MAT.ITEM_REQUISICAO SET QUANTIDADE_RETIRADA = :QUANTIDADE_RETIRADA, DESCONTADO "
     "= "
     "UPPER(:DESCONTADO), CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO WHERE CODIGO_MATERIAL = "
     ":OLD_CODIGO_MATERIAL AND ANO_REQUISICAO = :OLD_ANO_REQUISICAO AND NUMERO_REQUISICAO = "
     ":OLD_NUMERO_REQUISICAO",
     "4|S|1",
     {{"QUANTIDADE_RETIRADA", 4.0},
      {"DESCONTADO", QStringLiteral("s")},
      {"CODIGO_ALMOXARIFADO", 1.0},
      {"OLD_CODIGO_MATERIAL", 1.0},
      {"OLD_ANO_REQUISICAO", 2024.0},
      {"OLD_NUMERO_REQUISICAO", 1.0}},
     "SELECT QUANTIDADE_RETIRADA, DESCONTADO, CODIGO_ALMOXARIFADO FROM ORVEX_MAT.ITEM_REQUISICAO "
     "WHERE "
     "ANO_REQUISICAO = 2024 AND NUMERO_REQUISICAO = 1 AND CODIGO_MATERIAL = 1"},
    {533,
     "UPDATE /*PRG# 7787*/ ORVEX_MAT.ITEM_REQUISICAO SET QUANTIDADE_RETIRADA = "
     "(QUANTIDADE_RETIRADA + "
     ":QUANTIDADE_RETIRADA) WHERE ANO_REQUISICAO = :ANO_REQUISICAO AND NUMERO_REQUISICAO = "
     ":NUMERO_REQUISICAO "
     "AND CODIGO_MATERIAL = :CODIGO_MATERIAL",
     "8",
     {{"QUANTIDADE_RETIRADA", 3},
      {"ANO_REQUISICAO", 2024},
      {"NUMERO_REQUISICAO", 2},
      {"CODIGO_MATERIAL", 1}},
     "SELECT QUANTIDADE_RETIRADA FROM ORVEX_MAT.ITEM_REQUISICAO WHERE ANO_REQUISICAO = 2024 AND "
     "NUMERO_REQUISICAO "
     "= 2 AND CODIGO_MATERIAL = 1"},
    // Returns
    {534,
     RETURNS_LIST,
     "1|PARAFUSO SEXTAVADO|45362|2|3003|1|BOM ESTADO|10\n2|LUVA DE "
     "RASPA|45281|1|3001|NULL|NULL|20\n3|Óculos de "
     "proteção|45363|1|3004|2|DANIFICADO|20",
     {{"p_ano_requisicao", 2024.0}, {"p_numero_requisicao", 1.0}}},
    {535,
     "BEGIN\nUPDATE /*PRG# 2067*/ orvex_mat.conta_corrente_estoque SET devolvido = 1, "
     "usuario_devolucao = "
     "TRIM(USER), data_devolucao = SYSDATE, id_tipo_devolucao = :id_tipo_devolucao WHERE "
     "sequencial_material = "
     ":sequencial_material;\n  COMMIT;\nEND;",
     "1|JSILVA|20/03/2024 10:30|2",
     {{"id_tipo_devolucao", 2.0}, {"sequencial_material", 3001.0}},
     "SELECT DEVOLVIDO, USUARIO_DEVOLUCAO, TO_CHAR(DATA_DEVOLUCAO, 'DD/MM/YYYY HH24:MI'), "
     "ID_TIPO_DEVOLUCAO FROM "
     "ORVEX_MAT.CONTA_CORRENTE_ESTOQUE WHERE SEQUENCIAL_MATERIAL = 3001"},
    // Receipt: declaration with chained outer joins, with and without employee and state
    // registration
    {536,
     DECLARATION,
     "~ORVEX INDUSTRIA LTDA|RUA A 100|CNPJ: 12.345.678/0001-90 IE: 123456|45361|JOAO DA "
     "SILVA|MECANICO|PARAFUSO "
     "SEXTAVADO|0|0\nORVEX INDUSTRIA LTDA|RUA A 100|CNPJ: 12.345.678/0001-90 IE: 123456|45361|JOAO "
     "DA "
     "SILVA|MECANICO|LUVA DE RASPA|0|1\nORVEX INDUSTRIA LTDA|RUA A 100|CNPJ: 12.345.678/0001-90 "
     "IE: "
     "123456|45361|JOAO DA SILVA|MECANICO|Óculos de proteção|NULL|0\nORVEX INDUSTRIA LTDA|RUA A "
     "100|CNPJ: "
     "12.345.678/0001-90 IE: 123456|45361|JOAO DA SILVA|MECANICO|CAPACETE|0|0\nORVEX INDUSTRIA "
     "LTDA|RUA A "
     "100|CNPJ: 12.345.678/0001-90 IE: 123456|45361|JOAO DA SILVA|MECANICO|PARA'FUSO ESPECIAL|0|0",
     {{"ano_requisicao", 2024.0}, {"numero_requisicao", 1.0}, {"codigo_empresa", 1.0}}},
    {537,
     DECLARATION,
     "FILIAL SA|AV B 5|CNPJ: 98.765.432/0001-10|45363|NULL|NULL|PARAFUSO SEXTAVADO|5|0",
     {{"ano_requisicao", 2024.0}, {"numero_requisicao", 2.0}, {"codigo_empresa", 2.0}}},
    // Employee voucher
    {538, VOUCHER_ITEMS,
     "~7|JOAO DA SILVA|1|PARAFUSO SEXTAVADO|8|500 - MANUTENCAO|1|8\n7|JOAO DA SILVA|2|LUVA DE "
     "RASPA|10|501 - "
     "PRODUCAO|1|10",
     voucher("REQ"), nullptr,
     "Codigo:N,Funcionario:T,CODIGO_MATERIAL:N,MATERIAL:T,Total_Funcionario:N,OBJETO_CUSTO:T,"
     "PARCELAS:N,"
     "VALOR_VALE:N"},
    {539, VOUCHER_ITEMS,
     "~7|JOAO DA SILVA|1|PARAFUSO SEXTAVADO|4|500 - MANUTENCAO|1|4\n7|JOAO DA SILVA|2|LUVA DE "
     "RASPA|10|501 - "
     "PRODUCAO|1|10",
     voucher("%")},
    {540,
     VOUCHER_TOTALS,
     "~7|JOAO DA SILVA|4|500 - MANUTENCAO\n7|JOAO DA SILVA|0| - \n7|JOAO DA SILVA|10|501 - "
     "PRODUCAO",
     {{"DATA1", QDate(2024, 1, 1)}, {"DATA2", QDate(2024, 12, 31)}, {"CODIGO_FUNCIONARIO", 7.0}}},
    {541,
     "INSERT INTO ORVEX_MAT.VALE_FUNCIONARIOS (ID_VALE_FUNCIONARIO, ANO_DOCUMENTO, "
     "NUMERO_DOCUMENTO, VALOR, "
     "SEQUENCIA_PARCELA, SITUACAO, DATA_EMISSAO, DATA_VENCIMENTO, CODIGO_MATERIAL) VALUES "
     "(ORVEX_MAT.SQ_VALE_FUNCIONARIO.NEXTVAL, :ANO_DOCUMENTO, :NUMERO_DOCUMENTO, :VALOR, "
     ":SEQUENCIA_PARCELA, "
     ":SITUACAO, :DATA_EMISSAO, :DATA_VENCIMENTO, :CODIGO_MATERIAL)",
     "100|33.33|A|20/04/2024",
     {{"ANO_DOCUMENTO", 2024.0},
      {"NUMERO_DOCUMENTO", 1.0},
      {"VALOR", 33.33},
      {"SEQUENCIA_PARCELA", 1.0},
      {"SITUACAO", QStringLiteral("A")},
      {"DATA_EMISSAO", QDate(2024, 3, 20)},
      {"DATA_VENCIMENTO", QDate(2024, 4, 20)},
      {"CODIGO_MATERIAL", 1.0}},
     "SELECT ID_VALE_FUNCIONARIO, VALOR, SITUACAO, TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM "
     "ORVEX_MAT.VALE_FUNCIONARIOS"},
    // Accounting inconsistency report
    {542,
     "select i.*, substr(i.descricao_erro, 1, 250) descricao from "
     "orvex_fis.inconsistencia_contabilizacao i "
     "order by i.data, i.especie",
     "",
     {},
     nullptr,
     "CODIGO_EMPRESA:N,DATA:D,CHAVE:T,ESPECIE:T,DOCUMENTO:N,DESCRICAO_ERRO:T,DESCRICAO:T"},
    {543, "SELECT /*PRG #4760*/ * FROM DUAL", "X", {}, nullptr, "DUMMY:T"},
    // Multi-select lookup, hidden ROWID columns, the login dialog's user id
    {544,
     "SELECT T.*  FROM (\nselect 0 SEL, codigo_material \"Código\" from orvex_mat.material where "
     "codigo_grupo = "
     "30\n) T \n/* Clausula WHERE */\n/* Clausula ORDER BY */\n",
     "0|5",
     {},
     nullptr,
     "SEL:N,Código:N"},
    {545,
     "SELECT * FROM (SELECT ROWID, NOME \"Nome\" FROM ORVEX_MAT.MATERIAL WHERE CODIGO_MATERIAL = "
     "5)",
     "5|CAPACETE",
     {},
     nullptr,
     "ROWID:U,Nome:T"},
    {546,
     "SELECT user_id id FROM all_users\nWHERE  username = :usuario ",
     "42",
     {{"usuario", QStringLiteral("JSILVA")}},
     nullptr,
     "ID:N"},
};

INSTANTIATE_TEST_SUITE_P(Product, Translation, ::testing::ValuesIn(kProductCases), CaseName());

}  // namespace
}  // namespace db::sqlite::test
