// The screens' statements and plausible parameter values. Screens that have landed give their
// statements from the statements library, exactly as they send them.
#include "StatementCatalog.h"

#include "delivery/SaidaMaterialStatements.h"
#include "identity/IdentityStatements.h"
#include "labels/EtiquetaStatements.h"
#include "lookup/LookupSql.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace servertest {

namespace {

namespace saida = entrega::saida;
namespace identity = entrega::identity;
namespace etiqueta = entrega::etiqueta;

// A statement's lines as one text, the way the engine receives a query's lines.
QString joined(const QStringList& lines) {
  // Line breaks separate the lines and none follows the last, so a word ending one line cannot run
  // into the first word of the next. An empty list gives an empty text.
  return lines.join(QLatin1Char('\n'));
}

// Does for literals what joined() does for a list from the library. Only commas separate lines
// here: two literals with no comma between them are merged into one, as "1 " and "PARCELAS," are,
// so a forgotten comma silently removes a line break.
QString lines(std::initializer_list<const char*> parts) {
  QStringList l;
  for (const char* p : parts) l << QString::fromUtf8(p);
  return l.join(QLatin1Char('\n'));
}

// The outer query of the lookup dialogs around a caller's statement.
QString wrapped(const QString& inner, const QString& where = {}, const QString& order = {}) {
  // The inner statement stands in parentheses on lines of its own, so its column aliases become
  // the columns that a condition or an order outside can name, such as "Material". It must
  // therefore not end in a semicolon.
  QString s =
      QStringLiteral("SELECT * FROM (\n") + inner + QStringLiteral("\n)\n/* Clausula WHERE */\n");
  // The caller passes the whole clause, the word WHERE included. When it is empty the marker
  // comment stays and nothing follows it, which still leaves a valid statement.
  if (!where.isEmpty()) s += where + QLatin1Char('\n');
  s += QStringLiteral("/* Clausula ORDER BY */");
  if (!order.isEmpty()) s += QLatin1Char('\n') + order;
  return s;
}

// Ends straight after the last column, with no line break, so a caller can add another one:
// returnsGroup goes on with ", m.codigo_grupo", returnsAll with a line break.
const char* kReturnsColumns =
    "SELECT /*PRG# 2067*/ c.codigo_material, m.nome, c.data_saldo, c.quantidade, "
    "c.sequencial_material,\n"
    "       m.tipo_devolucao_default, t.descricao tipo_devolucao";

// The requisition only serves to find the employee: movements are joined to it by employee and not
// by requisition number, so the list covers everything that employee still holds. The outer join
// keeps materials without a default return type, and NVL counts a null DEVOLVIDO as not yet
// returned. The text ends in a line break, ready for a further AND line or the ORDER BY.
const char* kReturnsBody =
    "  FROM orvex_mat.conta_corrente_estoque c, orvex_mat.material m, orvex_mat.requisicao r,\n"
    "       orvex_mat.tipo_devolucao t\n"
    " WHERE c.codigo_material = m.codigo_material\n"
    "   AND c.codigo_funcionario = r.codigo_funcionario\n"
    "   AND m.tipo_devolucao_default = t.Id_Tipo_Devolucao (+)\n"
    "   AND c.tipo_conta_corrente = 'F'\n"
    "   AND NVL(c.devolvido,0)    = 0\n"
    "   AND r.ano_requisicao      = :p_ano_requisicao\n"
    "   AND r.numero_requisicao   = :p_numero_requisicao\n";

// Builds the variants of one search from three flags. With exists, the items are tested in
// subqueries and only requisitions with a null ATENDIDA come back; served is not looked at then.
// Otherwise the items are joined, and served narrows the result to ATENDIDA = 1. period adds the
// date range in both forms, and with it two more parameters to bind.
QString searchList(bool served, bool period, bool exists) {
  const QString columns = QStringLiteral(
      "SELECT RQ.NUMERO_REQUISICAO, RQ.ANO_REQUISICAO, RQ.DATA, RQ.ATENDIDA, RQ.AUTORIZANTE, "
      "RQ.TIPO_REQUISICAO");
  QString s;
  if (exists) {
    s = columns + (period ? QStringLiteral(", RQ.CODIGO_ALMOXARIFADO_DESTINO") : QString()) +
        QStringLiteral("\n  FROM ORVEX_MAT.REQUISICAO RQ\n WHERE ");
    // The WHERE is open and has no condition yet, so the range goes first and must bring the AND
    // for the condition after it. In the joined form below the AND stands in front instead.
    if (period) s += QStringLiteral("RQ.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL\n   AND ");
    // Each filter has a value that switches it off: 'N' for the authoriser, 0 for material and
    // warehouse. With 'N', DECODE returns the column itself, and the comparison holds for every
    // non-null value. Warehouse 2 finds requisitions with an item from warehouse 2 and also those
    // whose destination is 2. As EXISTS adds no rows, a requisition is not repeated for its items
    // and no GROUP BY is needed.
    s += QStringLiteral(
        "RQ.ATENDIDA IS NULL\n"
        "   AND RQ.AUTORIZANTE = DECODE(:AUTORIZANTE, 'N', RQ.AUTORIZANTE, :AUTORIZANTE)\n"
        "   AND (:MATERIAL = 0 OR EXISTS (SELECT 1 FROM ORVEX_MAT.ITEM_REQUISICAO IR\n"
        "         WHERE IR.NUMERO_REQUISICAO = RQ.NUMERO_REQUISICAO AND IR.ANO_REQUISICAO = "
        "RQ.ANO_REQUISICAO\n"
        "           AND IR.CODIGO_MATERIAL = DECODE(:MATERIAL, 0, IR.CODIGO_MATERIAL, "
        ":MATERIAL)))\n"
        "   AND (:ALMOXARIFADO = 0 OR EXISTS (SELECT 1 FROM ORVEX_MAT.ITEM_REQUISICAO IR\n"
        "         WHERE IR.NUMERO_REQUISICAO = RQ.NUMERO_REQUISICAO AND IR.ANO_REQUISICAO = "
        "RQ.ANO_REQUISICAO\n"
        "           AND IR.CODIGO_ALMOXARIFADO = DECODE(:ALMOXARIFADO, 0, IR.CODIGO_ALMOXARIFADO, "
        ":ALMOXARIFADO))\n"
        "        OR RQ.CODIGO_ALMOXARIFADO_DESTINO = DECODE(:ALMOXARIFADO, 0, "
        "RQ.CODIGO_ALMOXARIFADO_DESTINO, :ALMOXARIFADO))\n"
        " ORDER BY RQ.DATA, RQ.NUMERO_REQUISICAO, RQ.ANO_REQUISICAO");
    return s;
  }
  // The join gives one row per item, so a requisition with three items comes three times until the
  // GROUP BY below brings it back to one. The WHERE already holds two conditions here, so the
  // optional parts that follow start with AND and end in a line break.
  s = columns + QStringLiteral(
                    "\n  FROM ORVEX_MAT.REQUISICAO RQ, ORVEX_MAT.ITEM_REQUISICAO IR\n"
                    " WHERE RQ.NUMERO_REQUISICAO = IR.NUMERO_REQUISICAO(+)\n"
                    "   AND RQ.ANO_REQUISICAO = IR.ANO_REQUISICAO(+)\n");
  if (period) s += QStringLiteral("   AND RQ.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL\n");
  // The item's warehouse counts first, and the requisition's destination stands in when the item
  // has none. With 0 bound, DECODE returns the very expression it is compared with; with 2 bound,
  // it returns 2 and rows of other warehouses are dropped.
  s += QStringLiteral(
      "   AND RQ.AUTORIZANTE = DECODE(:AUTORIZANTE, 'N', RQ.AUTORIZANTE, :AUTORIZANTE)\n"
      "   AND IR.CODIGO_MATERIAL = DECODE(:MATERIAL, 0, IR.CODIGO_MATERIAL, :MATERIAL)\n"
      "   AND NVL(IR.CODIGO_ALMOXARIFADO, RQ.CODIGO_ALMOXARIFADO_DESTINO) = DECODE(:ALMOXARIFADO, "
      "0, "
      "NVL(IR.CODIGO_ALMOXARIFADO, RQ.CODIGO_ALMOXARIFADO_DESTINO), :ALMOXARIFADO)\n");
  // A null ATENDIDA never equals 1, so open requisitions fall out when this line is added. Without
  // it, served and open ones are listed together.
  if (served) s += QStringLiteral("   AND RQ.ATENDIDA = 1\n");
  // Every selected column is repeated here, as a grouped select without aggregates requires. A
  // column added to the shared list above has to be added here too.
  s += QStringLiteral(
      " GROUP BY RQ.NUMERO_REQUISICAO, RQ.ANO_REQUISICAO, RQ.DATA, RQ.ATENDIDA, RQ.AUTORIZANTE, "
      "RQ.TIPO_REQUISICAO\n");
  // Both texts sort alike, because the bare DATA names the selected column, which is RQ.DATA. Only
  // the served search without a date range uses the bare form.
  s += served && !period
           ? QStringLiteral(" ORDER BY DATA, RQ.NUMERO_REQUISICAO, RQ.ANO_REQUISICAO")
           : QStringLiteral(" ORDER BY RQ.DATA, RQ.NUMERO_REQUISICAO, RQ.ANO_REQUISICAO");
  return s;
}

// Nets an employee's movements as exits (S) less entries (E). documents switches the sums from a
// match on cost object to one on document number and kind, and narrows the outer rows in the same
// way, so DOCUMENTO and TIPO_DOC have to be bound as well.
QString voucherTotals(bool documents) {
  // This filter sits inside both sums. With documents, 0 as DOCUMENTO lets any non-null number
  // through and 50 only 50. Without, the sum is tied to the cost object of the outer row C, so
  // each cost object gets its own total.
  const QString docFilter =
      documents ? QStringLiteral(
                      "                   AND CC.DOCUMENTO = DECODE(:DOCUMENTO, 0, CC.DOCUMENTO, "
                      ":DOCUMENTO)\n"
                      "                   AND CC.ESPECIE LIKE :TIPO_DOC\n")
                : QStringLiteral(
                      "                   AND CC.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO\n");
  // Called once for E and once for S, so the two subqueries cannot drift apart in their filters.
  // The text refers to C, the outer movement row, and works only inside the select built below.
  auto sum = [&](const char* operation) {
    // arg() applies to the last literal only, since a member call binds tighter than +. The %1
    // there becomes E or S, while a percent sign in docFilter would stay as it is.
    return QStringLiteral(
               "               (SELECT SUM(CC.VALOR_TOTAL) FROM ORVEX_MAT.CONTA_CORRENTE_ESTOQUE "
               "CC\n"
               "                 WHERE CC.CODIGO_FUNCIONARIO = C.CODIGO_FUNCIONARIO\n") +
           docFilter +
           QStringLiteral(
               "                   AND CC.OPERACAO = '%1' AND CC.DESCONTADO = 'S' AND "
               "CC.TIPO_CONTA_CORRENTE = 'F'\n"
               "                   AND CC.DATA_SALDO BETWEEN :DATA1 AND :DATA2)")
               .arg(QLatin1String(operation));
  };
  // The subtraction needs an outer select, because the two totals are aliases that their own
  // select list cannot use. SUM over no rows is null, and NVL makes it 0: exits of 100 with no
  // entries give 100, not null. DISTINCT folds the many movement rows of one employee and cost
  // object into one line.
  QString s = QStringLiteral(
      "SELECT \"Codigo\", \"Funcionario\", NVL(TOTAL_SAIDAS,0) - NVL(TOTAL_ENTRADAS,0) "
      "\"Total_Funcionario\", "
      "OBJETO_CUSTO\n  FROM (SELECT DISTINCT F.CODIGO_FUNCIONARIO \"Codigo\", F.NOME "
      "\"Funcionario\",\n");
  s += sum("E") + QStringLiteral(" TOTAL_ENTRADAS,\n") + sum("S") +
       QStringLiteral(" TOTAL_SAIDAS,\n");
  // The outer join keeps movements without a known cost object. In Oracle || takes null as an
  // empty text, so a row with neither code nor description shows ' - ' and the label does not
  // become null.
  s += QStringLiteral(
      "               C.CODIGO_OBJETO_CUSTO || ' - ' || O.DESCRICAO OBJETO_CUSTO\n"
      "          FROM ORVEX_MAT.CONTA_CORRENTE_ESTOQUE C, ORVEX_RH.FUNCIONARIO F, "
      "ORVEX_GER.OBJETO_CUSTO O\n"
      "         WHERE C.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO\n"
      "           AND C.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO (+)\n"
      "           AND C.TIPO_CONTA_CORRENTE = 'F'\n"
      "           AND C.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO");
  // The same parameters as in the sums, now choosing the movement rows that produce a line at all.
  // The text starts with the line break, because the WHERE above ends without one.
  if (documents)
    s += QStringLiteral(
        "\n           AND C.DOCUMENTO = :DOCUMENTO\n           AND C.ESPECIE LIKE :TIPO_DOC");
  return s + QStringLiteral(")");
}

}  // namespace

// Gives other code the same text that screenStatements() lists under several names, so both work
// on one wording of the item query.
QString deliveryItemStatement() {
  return joined(saida::itemRequisicaoSql());
}

// Puts shared binds and long texts together first and then returns the list. An entry holds a
// name, the text, the binds by parameter name and a flag, which is true for the selects written
// out here and false for texts that set or change something. The number after a true flag fits the
// rows to expect, such as 1 for a select from dual and 0 for a badge without a user.
QList<ScreenStatement> screenStatements() {
  const QDateTime december(QDate(2025, 12, 1), QTime(0, 0));
  // Midnight at the start of the 31st, so BETWEEN takes in that day only for values without a
  // time; 31 December 10:00 would lie outside.
  const QDateTime endOfDecember(QDate(2025, 12, 31), QTime(0, 0));
  // These values switch off each filter in searchList(), so only the conditions fixed in the text
  // remain. MATERIAL is bound as an integer and ALMOXARIFADO as a double, so both number types are
  // compared with 0.
  const QVariantMap search = {{"AUTORIZANTE", "N"}, {"MATERIAL", 0}, {"ALMOXARIFADO", 0.0}};
  // A copy, so that search keeps exactly the three parameters of the texts without a date range;
  // the two dates have no placeholder there.
  QVariantMap searchPeriod = search;
  searchPeriod.insert("DATA_INICIAL", december);
  searchPeriod.insert("DATA_FINAL", endOfDecember);
  // Entries below reuse this text with other binds: for requisition 2026/2, warehouse 0 goes with
  // 4 rows and warehouse 2 with 2. The variant ordered by a column is built from it too.
  const QString item = deliveryItemStatement();
  // Adds the material group to the columns and keeps only groups that occur among the
  // requisition's own items. The two parameters appear in kReturnsBody and again in the subquery,
  // yet are bound once, by name. Within a material the dates run from late to early.
  const QString returnsGroup =
      QString::fromUtf8(kReturnsColumns) + QStringLiteral(", m.codigo_grupo\n") +
      QString::fromUtf8(kReturnsBody) +
      QStringLiteral(
          "   AND m.codigo_grupo IN (SELECT mat.codigo_grupo\n"
          "                            FROM orvex_mat.item_requisicao ite, orvex_mat.material mat\n"
          "                           WHERE ite.numero_requisicao = :p_numero_requisicao\n"
          "                             AND ite.ano_requisicao    = :p_ano_requisicao\n"
          "                             AND ite.codigo_material = mat.codigo_material)\n"
          " ORDER BY c.codigo_material, c.data_vencimento DESC");
  // The same conditions without the group limit, so with the same binds it cannot return fewer
  // rows than returnsGroup: the entries give 3 here and 1 there.
  const QString returnsAll = QString::fromUtf8(kReturnsColumns) + QLatin1Char('\n') +
                             QString::fromUtf8(kReturnsBody) +
                             QStringLiteral(" ORDER BY c.codigo_material, c.data_vencimento DESC");
  const QVariantMap maria = {{"p_ano_requisicao", 2026.0}, {"p_numero_requisicao", 7.0}};
  // Splits the voucher by material. The movements are read once and DECODE sorts each value into
  // one of two sums, where voucherTotals() uses subqueries: S 100, S 50 and E 30 give 150 and 30,
  // so 120. PARCELAS is the literal 1, so VALOR_VALE equals the total. TIPO_CONTA_CORRENTE in the
  // GROUP BY splits nothing, since the WHERE fixes it to 'F'.
  const QString itemVoucher = lines({
      "SELECT \"Codigo\", \"Funcionario\", CODIGO_MATERIAL, MATERIAL,",
      "       NVL(TOTAL_SAIDAS,0) - NVL(TOTAL_ENTRADAS,0) \"Total_Funcionario\", OBJETO_CUSTO, 1 "
      "PARCELAS,",
      "       (NVL(TOTAL_SAIDAS,0) - NVL(TOTAL_ENTRADAS,0)) * 1 VALOR_VALE",
      "  FROM (SELECT F.CODIGO_FUNCIONARIO \"Codigo\", F.NOME \"Funcionario\", C.CODIGO_MATERIAL, "
      "M.NOME MATERIAL,",
      "               SUM(DECODE(C.OPERACAO,'E',C.VALOR_TOTAL,0)) TOTAL_ENTRADAS,",
      "               SUM(DECODE(C.OPERACAO,'S',C.VALOR_TOTAL,0)) TOTAL_SAIDAS,",
      "               C.CODIGO_OBJETO_CUSTO || ' - ' || O.DESCRICAO OBJETO_CUSTO",
      "          FROM ORVEX_MAT.CONTA_CORRENTE_ESTOQUE C, ORVEX_RH.FUNCIONARIO F, "
      "ORVEX_GER.OBJETO_CUSTO O,",
      "               ORVEX_MAT.MATERIAL M",
      "         WHERE C.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO",
      "           AND C.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO (+)",
      "           AND C.CODIGO_MATERIAL = M.CODIGO_MATERIAL",
      "           AND C.TIPO_CONTA_CORRENTE = 'F'",
      "           AND C.DESCONTADO = 'S'",
      "           AND C.DATA_SALDO BETWEEN :DATA1 AND :DATA2",
      "           AND C.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO",
      "           AND C.DOCUMENTO = DECODE(:DOCUMENTO,0,C.DOCUMENTO,:DOCUMENTO)",
      "           AND C.ESPECIE LIKE :TIPO_DOC",
      "         GROUP BY F.CODIGO_FUNCIONARIO, F.NOME, C.CODIGO_MATERIAL, M.NOME, "
      "C.TIPO_CONTA_CORRENTE,",
      "                  C.CODIGO_OBJETO_CUSTO || ' - ' || O.DESCRICAO)",
  });
  const QVariantMap voucher = {
      {"DATA1", december}, {"DATA2", endOfDecember}, {"CODIGO_FUNCIONARIO", 1.0}};
  QVariantMap voucherDocument = voucher;
  voucherDocument.insert("DOCUMENTO", 50.0);
  voucherDocument.insert("TIPO_DOC", "REQ");
  QVariantMap voucherItems = voucher;
  // 0 switches off the document filter in the DECODE of itemVoucher, so materials of any REQ
  // document in the period count. voucherTotals(true) compares its outer rows with the number
  // itself, so its entry binds a real one, 50.
  voucherItems.insert("DOCUMENTO", 0.0);
  voucherItems.insert("TIPO_DOC", "REQ");

  // The first text carries %ROLE% where the role's password belongs, so whoever runs it has to
  // fill that in first. Bind names are the placeholders without the colon, down to 1 for :1 and
  // the trailing # of the procedure's parameters. An empty QVariant() stands for null, as for a
  // voucher without a material. Some texts come twice to reach another case: the approval check
  // goes with 1 row for 2026/4 and none for 2026/1.
  return {
      // Connection data module and shared routines.
      {"TDataModule_Library.Database1AfterConnect role",
       "SET ROLE ORVEX_USER IDENTIFIED BY %ROLE%",
       {},
       false},
      {"TDataModule_Library.Database1AfterConnect NLS",
       "BEGIN ORVEX.SET_NLS_PARAMETERS; END;",
       {},
       false},
      {"TDataModule_Library.Database1AfterConnect company",
       "BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(:empresa); END;",
       {{"empresa", 1.0}},
       false},
      {"SharedRoutines.DataHoraServidor", "SELECT SYSDATE \"Data\" FROM DUAL", {}, true, 1},
      {"SharedRoutines.UsuarioBanco", "select user \"USER\" from dual", {}, true, 1},
      {"SharedRoutines.EmpresaAtual",
       "select ORVEX.PKG_ORVEX.Get_Empresa EMPRESA from dual",
       {},
       true,
       1},
      {"SharedRoutines.NomeEmpresa",
       "select RAZAO_SOCIAL NOME from ORVEX_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
       {{"empresa", 1.0}},
       true,
       1},
      {"SharedRoutines.LogotipoEmpresa",
       "SELECT LOGOTIPO FROM ORVEX_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = "
       "ORVEX.PKG_ORVEX.GET_EMPRESA",
       {},
       true,
       1},
      {"SharedRoutines.ValorConfiguracao plano",
       "SELECT plano_contas_unificado FROM ORVEX.CONFIG_ORVEX",
       {},
       true,
       1},
      {"SharedRoutines.ValorConfiguracao funcionario",
       "SELECT UTILIZA_REQUISICAO_FUNCIONARIO FROM ORVEX.CONFIG_ORVEX",
       {},
       true,
       1},
      {"SharedRoutines.BuscaValor warehouse",
       "SELECT Nome FROM ORVEX_MAT.V_Almoxarifado WHERE Codigo_Almoxarifado = :1",
       {{"1", "1"}},
       true,
       1},
      {"SharedRoutines.BuscaValor return type",
       "SELECT DESCRICAO FROM ORVEX_MAT.TIPO_DEVOLUCAO WHERE ID_TIPO_DEVOLUCAO = :1",
       {{"1", "2"}},
       true,
       1},
      {"SharedRoutines.BuscaValor material",
       "SELECT nome FROM ORVEX_MAT.MATERIAL WHERE Codigo_material = :1",
       {{"1", "3"}},
       true,
       1},
      {"SharedRoutines.BuscaValor search warehouse",
       "SELECT NOME FROM ORVEX_MAT.V_ALMOXARIFADO WHERE CODIGO_ALMOXARIFADO = :1",
       {{"1", "9"}},
       true,
       0},
      {"SharedRoutines.ParametrosSessaoBDE read",
       "select * from orvex.orvex_session where name like '*BDE*%' order by n_value",
       {},
       true,
       0},
      {"SharedRoutines.ParametrosSessaoBDE delete",
       "delete orvex.orvex_session where name like '*BDE*%'",
       {},
       false},
      {"SharedRoutines.TemPermissao",
       "SELECT ORVEX.TEM_PERMISSAO(:ACAO, :FORM) PERMITIDO FROM DUAL",
       {{"ACAO", "print"}, {"FORM", "F_Vale_Funcionario"}},
       true,
       1},
      // Delivery form.
      {"TF_Saida_Material.Q_Requisicao",
       joined(saida::requisicaoSql()),
       {{"NUMERO_REQUISICAO", 2.0}, {"ANO_REQUISICAO", 2026.0}},
       true,
       1},
      {"TF_Saida_Material.Q_Item_Requisicao employee",
       item,
       {{"NUMERO_REQUISICAO", "1"}, {"ANO_REQUISICAO", "2026"}, {"CODIGO_ALMOXARIFADO", 0.0}},
       true,
       3},
      {"TF_Saida_Material.Q_Item_Requisicao two warehouses",
       item,
       {{"NUMERO_REQUISICAO", "2"}, {"ANO_REQUISICAO", "2026"}, {"CODIGO_ALMOXARIFADO", 0.0}},
       true,
       4},
      {"TF_Saida_Material.Q_Item_Requisicao one warehouse",
       item,
       {{"NUMERO_REQUISICAO", "2"}, {"ANO_REQUISICAO", "2026"}, {"CODIGO_ALMOXARIFADO", 2.0}},
       true,
       2},
      {"TF_Saida_Material.Q_Item_Requisicao item without stock record",
       item,
       {{"NUMERO_REQUISICAO", "6"}, {"ANO_REQUISICAO", "2026"}, {"CODIGO_ALMOXARIFADO", 0.0}},
       true,
       1},
      {"TF_Saida_Material.Q_Item_Requisicao no approved items",
       item,
       {{"NUMERO_REQUISICAO", "5"}, {"ANO_REQUISICAO", "2026"}, {"CODIGO_ALMOXARIFADO", 0.0}},
       true,
       0},
      {"TF_Saida_Material.Q_Item_Requisicao ordered by a column",
       joined(entrega::lookup::ordenaPelaColunaSql(item, QStringLiteral("NOME"))),
       {{"NUMERO_REQUISICAO", "1"}, {"ANO_REQUISICAO", "2026"}, {"CODIGO_ALMOXARIFADO", 0.0}},
       true,
       3},
      {"TF_Saida_Material.Q_Parametros",
       joined(saida::parametrosSql()),
       {{"codigo_empresa", 1.0}},
       true,
       1},
      {"TF_Saida_Material.btnAlmoxarifadoClick lookup",
       joined(entrega::lookup::wrappedStatement(saida::almoxarifadoLookupSql())),
       {},
       true,
       4},
      {"TF_Saida_Material.btnAlmoxarifadoClick lookup searched",
       joined(entrega::lookup::withOrderBy(
           entrega::lookup::withSearchCondition(
               entrega::lookup::wrappedStatement(saida::almoxarifadoLookupSql()),
               entrega::lookup::searchCondition(QStringLiteral("Nome"), QStringLiteral("Iniciado"),
                                                QStringLiteral("ALMOXARIFADO DE"),
                                                entrega::lookup::CaseMode::Upper)),
           QStringLiteral("Almoxarifado"))),
       {},
       true,
       2},
      {"TF_Saida_Material.NomeFuncionario",
       joined(saida::nomeFuncionarioSql()),
       {{"CODIGO_FUNCIONARIO", 1.0}},
       true,
       1},
      // Withdrawal checks.
      {"TF_Saida_Material.Q_DurabilidadeMaterial",
       joined(saida::durabilidadeMaterialSql()),
       {{"DATA", QDateTime(QDate(2026, 1, 8), QTime(0, 0))},
        {"codigo_material", 3.0},
        {"codigo_grupo", 0.0},
        {"codigo_funcionario", 1.0},
        {"ano_requisicao", 2026.0},
        {"numero_requisicao", 9.0}},
       true,
       1},
      {"TF_Saida_Material.Q_DurabilidadeMaterial by group",
       joined(saida::durabilidadeMaterialSql()),
       {{"DATA", QDateTime(QDate(2026, 1, 7), QTime(0, 0))},
        {"codigo_material", 0.0},
        {"codigo_grupo", 10.0},
        {"codigo_funcionario", 1.0},
        {"ano_requisicao", 2026.0},
        {"numero_requisicao", 1.0}},
       true,
       2},
      {"TF_Saida_Material.AtualizaEstoqueAtual stock",
       joined(saida::estoqueAtualSql()),
       {{"CODIGO_MATERIAL", 1.0}, {"CODIGO_ALMOXARIFADO", 1.0}},
       true,
       -1},
      {"TF_Saida_Material.Q_Item_RequisicaoBeforePost release right",
       joined(saida::liberaRequisicaoEpiSql()),
       {{"usuario", "ALMOX1"}},
       true,
       1},
      {"TF_Saida_Material.Q_Item_RequisicaoBeforePost time limit",
       joined(saida::tempoRequisicaoMaterialSql()),
       {{"MATERIAL", 1.0}},
       true,
       1},
      // Returns.
      {"TF_Saida_Material.qryMaterialDevolverRequisicao", returnsGroup, maria, true, 1},
      {"TF_Saida_Material.qryMaterialDevolverTodos", returnsAll, maria, true, 3},
      {"TF_Saida_Material.DBGrid1KeyDown return type lookup",
       wrapped("select id_tipo_devolucao \"Código\", descricao \"Tipo Devolução\" from "
               "orvex_mat.tipo_devolucao "
               "where codigo_empresa = 1"),
       {},
       true,
       4},
      // Declaration.
      {"TF_Saida_Material.Q_Declaracao",
       joined(saida::declaracaoSql()),
       {{"ano_requisicao", 2025.0}, {"numero_requisicao", 40.0}, {"codigo_empresa", 1.0}},
       true,
       2},
      // Requisition search.
      {"TF_Pesquisa_Requisicao_Saida.Q_Requisicao_Material", searchList(true, false, false), search,
       true, 4},
      {"TF_Pesquisa_Requisicao_Saida.Q_Requisicao_Material_Periodo", searchList(true, true, false),
       searchPeriod, true, 3},
      {"TF_Pesquisa_Requisicao_Saida.Q_Requisicao_Autorizante", searchList(false, false, true),
       search, true, 13},
      {"TF_Pesquisa_Requisicao_Saida.Q_Requisicao_Autorizante warehouse 2",
       searchList(false, false, true),
       {{"AUTORIZANTE", "N"}, {"MATERIAL", 0}, {"ALMOXARIFADO", 2.0}},
       true,
       5},
      {"TF_Pesquisa_Requisicao_Saida.Q_Requisicao_Autorizante_Periodo",
       searchList(false, true, true), searchPeriod, true, 0},
      {"TF_Pesquisa_Requisicao_Saida.Q_Requisicao_Todas", searchList(false, false, false), search,
       true, 16},
      {"TF_Pesquisa_Requisicao_Saida.Q_Requisicao_Todas_Periodo", searchList(false, true, false),
       searchPeriod, true, 3},
      {"TF_Pesquisa_Requisicao_Saida material lookup",
       wrapped("select codigo_material \"Código\", nome \"Material\" from orvex_mat.material order "
               "by nome",
               "WHERE Upper(\"Material\") LIKE '%LUVA%' ", "ORDER BY \"Código\""),
       {},
       true,
       2},
      {"TF_Pesquisa_Requisicao_Saida warehouse lookup",
       wrapped("SELECT A.CODIGO_ALMOXARIFADO \"Código\", A.NOME \"Almoxarifado\" FROM "
               "ORVEX_MAT.V_ALMOXARIFADO A "
               "ORDER BY A.CODIGO_ALMOXARIFADO",
               "WHERE Upper(\"Almoxarifado\") LIKE '%CENTRAL%' "),
       {},
       true,
       1},
      {"TF_Pesquisa_Requisicao_Saida authoriser lookup",
       "select distinct autorizante \"Autorizante\" from orvex_mat.requisicao\nwhere autorizante "
       "like :WordSearch\n order by autorizante",
       {{"WordSearch", "%%"}},
       true,
       3},
      {"TF_Pesquisa_Requisicao_Saida authoriser lookup ordered",
       "select distinct autorizante \"Autorizante\" from orvex_mat.requisicao\r\n where "
       "autorizante like :WordSearch "
       "order by \"Autorizante\" DESC /* ORDER DESC */",
       {{"WordSearch", "%ROCHA%"}},
       true,
       1},
      // Identity.
      {"TF_VerificaSenha.Query1", joined(identity::verificaSenhaQuery1Sql()), {}, true, 1},
      {"TF_LoginSaidaMaterial.NumeroCartaoExit",
       joined(identity::usuarioDoCartaoSql()),
       {{"NUMERO_CARTAO", 1004}},
       true,
       1},
      {"TF_LoginSaidaMaterial.NumeroCartaoExit badge without user",
       joined(identity::usuarioDoCartaoSql()),
       {{"NUMERO_CARTAO", 1003}},
       true,
       0},
      {"TF_Login5.Query1", joined(identity::login5Query1Sql()), {}, true, 1},
      {"TF_Login5.SpeedButton2Click user id",
       joined(identity::usuarioIdSql()),
       {{"usuario", "ENTREGA_APP"}},
       true,
       1},
      // Label reading.
      {"TF_Etiqueta.Q_Item_Requisicao",
       joined(etiqueta::itemRequisicaoSql()),
       {{"ANO_REQUISICAO", 2026}, {"NUMERO_REQUISICAO", 1}, {"CODIGO_MATERIAL", 1}},
       true,
       1},
      {"TF_Etiqueta.EdMaterialExit increment",
       joined(etiqueta::incrementoSql()),
       {{"QUANTIDADE_RETIRADA", 1.0},
        {"ANO_REQUISICAO", 2026.0},
        {"NUMERO_REQUISICAO", 1.0},
        {"CODIGO_MATERIAL", 1.0}},
       false},
      {"TF_Etiqueta.Q_ParametroPerifericos",
       joined(etiqueta::parametroPerifericosSql()),
       {{"codigo_empresa", 1}, {"estacao", "BALCAO01"}},
       true,
       1},
      // Employee voucher.
      {"TF_Vale_Funcionario.Q_Vale_Funcionario", voucherTotals(false), voucher, true, 1},
      {"TF_Vale_Funcionario.Q_Vale_Documentos", voucherTotals(true), voucherDocument, true, 1},
      {"TF_Vale_Funcionario.Q_Item_Vale_Funcionario", itemVoucher, voucherItems, true, 2},
      {"TF_Vale_Funcionario employee name",
       "SELECT NOME, ID_ENTIDADE FROM ORVEX_RH.FUNCIONARIO\nWHERE CODIGO_FUNCIONARIO = "
       ":codigo_funcionario",
       {{"codigo_funcionario", 1.0}},
       true,
       1},
      {"TF_Vale_Funcionario document check",
       "SELECT DISTINCT CCE.CODIGO_FUNCIONARIO\n  FROM ORVEX_MAT.CONTA_CORRENTE_ESTOQUE CCE\n "
       "WHERE CCE.DOCUMENTO = :DOCUMENTO\n"
       "   AND CCE.TIPO_CONTA_CORRENTE = 'F'\n   AND CCE.ESPECIE LIKE :TIPO_DOC",
       {{"DOCUMENTO", 50.0}, {"TIPO_DOC", "REQ"}},
       true,
       1},
      {"TF_Vale_Funcionario employee lookup",
       wrapped("SELECT DISTINCT F.NOME \"Nome\", F.CODIGO_FUNCIONARIO \"Funcionário\" FROM "
               "ORVEX_RH.FUNCIONARIO F, "
               "ORVEX_MAT.CONTA_CORRENTE_ESTOQUE C WHERE F.CODIGO_FUNCIONARIO = "
               "C.CODIGO_FUNCIONARIO AND "
               "C.TIPO_CONTA_CORRENTE = 'F'",
               "WHERE Upper(\"Nome\") LIKE '%SILVA%' "),
       {},
       true,
       1},
      {"TF_Vale_Funcionario.Grava_Vale",
       "INSERT INTO ORVEX_MAT.VALE_FUNCIONARIOS (ID_VALE_FUNCIONARIO, ANO_DOCUMENTO, "
       "NUMERO_DOCUMENTO, VALOR,\n"
       "  SEQUENCIA_PARCELA, SITUACAO, DATA_EMISSAO, DATA_VENCIMENTO, CODIGO_MATERIAL)\n"
       "VALUES (ORVEX_MAT.SQ_VALE_FUNCIONARIO.NEXTVAL, :ANO_DOCUMENTO, :NUMERO_DOCUMENTO, :VALOR,\n"
       "  :SEQUENCIA_PARCELA, :SITUACAO, :DATA_EMISSAO, :DATA_VENCIMENTO, :CODIGO_MATERIAL)",
       {{"ANO_DOCUMENTO", "2026"},
        {"NUMERO_DOCUMENTO", 50.0},
        {"VALOR", 33.33},
        {"SEQUENCIA_PARCELA", 1},
        {"SITUACAO", "P"},
        {"DATA_EMISSAO", QDateTime(QDate(2026, 1, 12), QTime(0, 0))},
        {"DATA_VENCIMENTO", QDateTime(QDate(2026, 2, 5), QTime(0, 0))},
        {"CODIGO_MATERIAL", QVariant()}},
       false},
      // Writes of the delivery: the procedure, the item update statements, a return.
      {"TF_Saida_Material.validaAprovacaoRequisicao",
       joined(saida::aprovacaoWorkflowSql()),
       {{"ano_requisicao", "2026"}, {"numero_requisicao", "4"}},
       true,
       1},
      {"TF_Saida_Material.validaAprovacaoRequisicao approved",
       joined(saida::aprovacaoWorkflowSql()),
       {{"ano_requisicao", "2026"}, {"numero_requisicao", "1"}},
       true,
       0},
      // The statement the stored procedure component sends.
      {"TF_Saida_Material.SP_Confirma_Saida",
       QStringLiteral("BEGIN %1(ANO_REQUISICAO# => :ANO_REQUISICAO#, NUMERO_REQUISICAO# => "
                      ":NUMERO_REQUISICAO#, USUARIO# => :USUARIO#); END;")
           .arg(saida::confirmaSaidaProcedure()),
       {{"ANO_REQUISICAO#", 2026}, {"NUMERO_REQUISICAO#", 1}, {"USUARIO#", "ALMOX1"}},
       false},
      {"TF_Saida_Material.UPD_Item_Requisicao modify",
       joined(saida::itemModifySql()),
       {{"QUANTIDADE_RETIRADA", 2.0},
        {"CODIGO_UNIDADE_DIGITADA_RET", "PR"},
        {"DESCONTADO", "n"},
        {"CODIGO_ALMOXARIFADO", 3.0},
        {"CODIGO_OBJETO_CUSTO", 400.0},
        {"OLD_CODIGO_MATERIAL", 1.0},
        {"OLD_ANO_REQUISICAO", 2026.0},
        {"OLD_NUMERO_REQUISICAO", 1.0}},
       false},
      // The insert statement is never sent: the item list refuses new rows.
      {"TF_Saida_Material.UPD_Item_Requisicao delete",
       joined(saida::itemDeleteSql()),
       {{"OLD_CODIGO_MATERIAL", 12.0},
        {"OLD_ANO_REQUISICAO", 2026.0},
        {"OLD_NUMERO_REQUISICAO", 5.0}},
       false},
      {"TF_Saida_Material.btnDevolverClick block",
       "BEGIN\n  UPDATE /*PRG# 2067*/ orvex_mat.conta_corrente_estoque\n     SET devolvido = 1,\n"
       "         usuario_devolucao = TRIM(USER),\n         data_devolucao = SYSDATE,\n"
       "         id_tipo_devolucao = :id_tipo_devolucao\n   WHERE sequencial_material = "
       ":sequencial_material;\n"
       "  COMMIT;\nEND;",
       {{"id_tipo_devolucao", QVariant()}, {"sequencial_material", 1.0}},
       false},
      // Error dialog and inconsistency report.
      {"TF_Erro.Translate mensagem_erro",
       "select orvex.pkg_erro.mensagem_erro(:1) mensagem from dual",
       {{"1", "ORA-20001: Requisição 2026/1 já foi atendida."}},
       true,
       1},
      {"TF_Erro grava_inconsistencia",
       "BEGIN  ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;",
       {},
       false},
      {"TF_ProcessarContabilizacaoInconsistencia.Q_Inconsistencia",
       "select i.*, substr(i.descricao_erro, 1, 250) descricao\n  from "
       "orvex_fis.inconsistencia_contabilizacao i\n"
       " order by i.data, i.especie",
       {},
       true,
       0},
      {"TF_Erro zera_inconsistencia",
       "BEGIN  ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
       "ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO;END;",
       {},
       false},
  };
}

}  // namespace servertest
