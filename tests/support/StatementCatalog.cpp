// The screens' statements and plausible parameter values. Every screen gives its statements from
// the statements library, exactly as it sends them.
#include "StatementCatalog.h"

#include "data/DataModuleStatements.h"
#include "data/SharedRoutinesStatements.h"
#include "delivery/SaidaMaterialReturnsStatements.h"
#include "delivery/SaidaMaterialStatements.h"
#include "errors/ErroStatements.h"
#include "identity/IdentityStatements.h"
#include "labels/EtiquetaStatements.h"
#include "lookup/LookupSql.h"
#include "platform/db/Driver.h"
#include "platform/db/Query.h"
#include "print/InconsistenciaStatements.h"
#include "search/PesquisaRequisicaoStatements.h"
#include "voucher/ValeFuncionarioStatements.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace servertest {

namespace {

namespace data = entrega::data;
namespace erro = entrega::erro;
namespace inconsistencia = entrega::inconsistencia;
namespace saida = entrega::saida;
namespace identity = entrega::identity;
namespace etiqueta = entrega::etiqueta;
namespace pesquisa = entrega::pesquisa;
namespace vale = entrega::vale;

// A statement's lines as one text, the way the engine receives a query's lines.
QString joined(const QStringList& lines) {
  // The separator goes only between lines: a list of one line comes back unchanged, an empty list
  // gives an empty text, and the last line gets no line end. A caller that needs a final line end
  // has to add it itself.
  return lines.join(QLatin1Char('\n'));
}

// The authoriser lookup after two clicks on its title: descending.
QString authoriserOrderedDescending() {
  const QString crlf = QStringLiteral("\r\n");
  // join leaves the last line without a line end, so one is added here to give the sort function a
  // text in which every line is terminated. This is why the function does not use joined(), which
  // separates with a single "\n".
  const QString text = pesquisa::autorizanteLookupSql().join(crlf) + crlf;
  // First click: the text has not yet been through the toggle, so this call gives the ascending
  // order. The result must be kept, because the toggle works from the text it is given and the
  // next call has to start from this one.
  const QString ascending =
      entrega::lookup::alternaOrdenacaoSql(text, QStringLiteral("Autorizante"));
  // Second click on the same title: given the ascending text, the toggle turns it to descending.
  // Passing the first text again would repeat the first click instead. The line end is added again
  // so that both calls get a terminated text. The result goes into the catalog as the toggle
  // returns it, without joined().
  return entrega::lookup::alternaOrdenacaoSql(ascending + crlf, QStringLiteral("Autorizante"));
}

}  // namespace

// Builds the text anew at each call and holds no state. The catalog takes its item statement from
// here too, so a change in the library's lines reaches the catalog entries and other callers of
// this function together.
QString deliveryItemStatement() {
  return joined(saida::itemRequisicaoSql());
}

// The entries fill ScreenStatement by position: name, text, values, query flag, row count. Those
// with false stop there and keep the default count of -1, as they are executed and give no rows to
// compare. Among the queries, 0 is a real expectation (no row may come back), while the -1 of the
// current stock entry leaves its count unchecked. One statement may appear several times with
// other values: the item statement expects 4 rows for requisition 2026/2 with warehouse 0 and 2
// rows with warehouse 2.
QList<ScreenStatement> screenStatements() {
  // The period shared by the requisition search and the voucher statements. Both ends are at
  // midnight, so the second value is the start of 31 December and not its last moment. Moving
  // either date changes the row counts expected from the period entries below.
  const QDateTime december(QDate(2025, 12, 1), QTime(0, 0));
  const QDateTime endOfDecember(QDate(2025, 12, 31), QTime(0, 0));
  // Values shared by the search statements without a period. A QVariant keeps the type it is
  // given, so the material goes as an integer and the warehouse as a double. The expected counts
  // are 4 for Atendidas, 13 for NaoAtendidas and 16 for Todas. As 4 + 13 is 17, the last cannot be
  // worked out from the other two: take each count from the demo data.
  const QVariantMap search = {{"AUTORIZANTE", "N"}, {"MATERIAL", 0}, {"ALMOXARIFADO", 0.0}};
  // A copy, so that the two dates added next stay out of the plain search, whose entries are
  // listed with three values only. With the period the expected counts fall from 4 to 3, from 13
  // to 0 and from 16 to 3.
  QVariantMap searchPeriod = search;
  searchPeriod.insert("DATA_INICIAL", december);
  searchPeriod.insert("DATA_FINAL", endOfDecember);
  // Five entries use this text as it stands and differ only in their values. A sixth passes it
  // through the column ordering with the values of the first one, and expects the same 3 rows,
  // since sorting must not change how many rows come back.
  const QString item = deliveryItemStatement();
  const QVariantMap maria = {{"p_ano_requisicao", 2026.0}, {"p_numero_requisicao", 7.0}};
  // The base of the three voucher value sets: period and employee. The voucher statement itself
  // takes just these and expects 1 row; the document and item statements also need a document
  // number and its kind, added to copies below.
  const QVariantMap voucher = {
      {"DATA1", december}, {"DATA2", endOfDecember}, {"CODIGO_FUNCIONARIO", 1.0}};
  // Copied before the inserts, so the base keeps its three values. Document 50 of kind REQ also
  // appears in the document check entry, which expects 1 row as this one does.
  QVariantMap voucherDocument = voucher;
  voucherDocument.insert("DOCUMENTO", 50.0);
  voucherDocument.insert("TIPO_DOC", "REQ");
  // Starts from the base again and not from the document set, so nothing chosen for document 50
  // carries over to the items.
  QVariantMap voucherItems = voucher;
  // Number 0 is the case of a voucher without a document: the items then come from the whole
  // period, 2 rows for employee 1 in December.
  voucherItems.insert("DOCUMENTO", 0.0);
  // The kind is still given although the number is 0. The voucher form behaves the same way:
  // without a document its item list keeps to the kind chosen, and choosing returns instead of
  // requisitions leaves it empty for this employee and period.
  voucherItems.insert("TIPO_DOC", "REQ");

  // The order of the entries matters, because the executed ones can change the data that later
  // ones read. Requisition 2026/1 is read as a delivery, as a label and for its approval before
  // SP_Confirma_Saida runs on it, and the items of 2026/5 are counted before the delete. Put a new
  // read before the writes that touch its rows, or its count may no longer hold. An empty
  // QVariant() among the values, as for CODIGO_MATERIAL in Q_Grava_Vales, keeps the parameter in
  // the map with no value, which is not the same as leaving its name out.
  return {
      // Connection data module and shared routines.
      {"TDataModule_Library.Database1AfterConnect role",
       db::DriverConnection::setRoleSql(QStringLiteral("ORVEX_USER")),
       {{"password", "%ROLE%"}},
       false},
      {"TDataModule_Library.Database1AfterConnect NLS",
       joined(data::setNlsParametersSql()),
       {},
       false},
      {"TDataModule_Library.Database1AfterConnect company",
       joined(data::setEmpresaSql()),
       {{"empresa", 1.0}},
       false},
      {"SharedRoutines.DataHoraServidor", joined(data::dataHoraServidorSql()), {}, true, 1},
      {"SharedRoutines.UsuarioBanco", joined(data::usuarioBancoSql()), {}, true, 1},
      {"SharedRoutines.EmpresaAtual", joined(data::empresaAtualSql()), {}, true, 1},
      {"SharedRoutines.NomeEmpresa", joined(data::nomeEmpresaSql()), {{"empresa", 1.0}}, true, 1},
      {"SharedRoutines.LogotipoEmpresa", joined(data::logotipoEmpresaSql()), {}, true, 1},
      {"SharedRoutines.ValorConfiguracao plano",
       joined(data::valorConfiguracaoSql(QStringLiteral("plano_contas_unificado"))),
       {},
       true,
       1},
      {"SharedRoutines.ValorConfiguracao funcionario",
       joined(data::valorConfiguracaoSql(QStringLiteral("UTILIZA_REQUISICAO_FUNCIONARIO"))),
       {},
       true,
       1},
      {"SharedRoutines.BuscaValor warehouse",
       joined(saida::nomeAlmoxarifadoSql()),
       {{"1", "1"}},
       true,
       1},
      {"SharedRoutines.BuscaValor return type",
       joined(saida::descricaoTipoDevolucaoSql()),
       {{"1", "2"}},
       true,
       1},
      {"SharedRoutines.BuscaValor material",
       joined(pesquisa::nomeMaterialSql()),
       {{"1", "3"}},
       true,
       1},
      {"SharedRoutines.BuscaValor search warehouse",
       joined(pesquisa::nomeAlmoxarifadoSql()),
       {{"1", "9"}},
       true,
       0},
      {"SharedRoutines.ParametrosSessaoBDE read", joined(data::sessaoBdeSql(false)), {}, true, 0},
      {"SharedRoutines.ParametrosSessaoBDE delete",
       joined(data::apagaSessaoBdeSql(false)),
       {},
       false},
      {"SharedRoutines.TemPermissao",
       joined(data::temPermissaoSql()),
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
      {"TF_Saida_Material.qryMaterialDevolverRequisicao",
       joined(saida::materialDevolverRequisicaoSql()), maria, true, 1},
      {"TF_Saida_Material.qryMaterialDevolverTodos", joined(saida::materialDevolverTodosSql()),
       maria, true, 3},
      {"TF_Saida_Material.DBGrid1KeyDown return type lookup",
       joined(entrega::lookup::wrappedStatement(saida::tipoDevolucaoLookupSql(1))),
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
      {"TF_Pesquisa_Requisicao_Saida.Q_Requisicao_Material",
       joined(pesquisa::requisicoesSql(pesquisa::Atendimento::Atendidas, false)), search, true, 4},
      {"TF_Pesquisa_Requisicao_Saida.Q_Requisicao_Material_Periodo",
       joined(pesquisa::requisicoesSql(pesquisa::Atendimento::Atendidas, true)), searchPeriod, true,
       3},
      {"TF_Pesquisa_Requisicao_Saida.Q_Requisicao_Autorizante",
       joined(pesquisa::requisicoesSql(pesquisa::Atendimento::NaoAtendidas, false)), search, true,
       13},
      {"TF_Pesquisa_Requisicao_Saida.Q_Requisicao_Autorizante warehouse 2",
       joined(pesquisa::requisicoesSql(pesquisa::Atendimento::NaoAtendidas, false)),
       {{"AUTORIZANTE", "N"}, {"MATERIAL", 0}, {"ALMOXARIFADO", 2}},
       true,
       5},
      {"TF_Pesquisa_Requisicao_Saida.Q_Requisicao_Autorizante_Periodo",
       joined(pesquisa::requisicoesSql(pesquisa::Atendimento::NaoAtendidas, true)), searchPeriod,
       true, 0},
      {"TF_Pesquisa_Requisicao_Saida.Q_Requisicao_Todas",
       joined(pesquisa::requisicoesSql(pesquisa::Atendimento::Todas, false)), search, true, 16},
      {"TF_Pesquisa_Requisicao_Saida.Q_Requisicao_Todas_Periodo",
       joined(pesquisa::requisicoesSql(pesquisa::Atendimento::Todas, true)), searchPeriod, true, 3},
      {"TF_Pesquisa_Requisicao_Saida material lookup",
       joined(entrega::lookup::withOrderBy(
           entrega::lookup::withSearchCondition(
               entrega::lookup::wrappedStatement(pesquisa::materialLookupSql()),
               entrega::lookup::searchCondition(QStringLiteral("Material"),
                                                QStringLiteral("Contendo"), QStringLiteral("luva"),
                                                entrega::lookup::CaseMode::Upper)),
           QStringLiteral("Código"))),
       {},
       true,
       2},
      {"TF_Pesquisa_Requisicao_Saida warehouse lookup",
       joined(entrega::lookup::withSearchCondition(
           entrega::lookup::wrappedStatement(pesquisa::almoxarifadoLookupSql()),
           entrega::lookup::searchCondition(QStringLiteral("Almoxarifado"),
                                            QStringLiteral("Contendo"), QStringLiteral("central"),
                                            entrega::lookup::CaseMode::Upper))),
       {},
       true,
       1},
      {"TF_Pesquisa_Requisicao_Saida authoriser lookup",
       joined(pesquisa::autorizanteLookupSql()),
       {{"WordSearch", "%%"}},
       true,
       3},
      {"TF_Pesquisa_Requisicao_Saida authoriser lookup ordered",
       authoriserOrderedDescending(),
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
      {"TF_Vale_Funcionario.Q_Vale_Funcionario", joined(vale::valeFuncionarioSql()), voucher, true,
       1},
      {"TF_Vale_Funcionario.Q_Vale_Documentos", joined(vale::valeDocumentosSql()), voucherDocument,
       true, 1},
      {"TF_Vale_Funcionario.Q_Item_Vale_Funcionario", joined(vale::itemValeFuncionarioSql()),
       voucherItems, true, 2},
      {"TF_Vale_Funcionario employee name",
       joined(vale::nomeFuncionarioSql()),
       {{"codigo_funcionario", 1.0}},
       true,
       1},
      {"TF_Vale_Funcionario document check",
       joined(vale::documentoSql()),
       {{"DOCUMENTO", 50.0}, {"TIPO_DOC", "REQ"}},
       true,
       1},
      {"TF_Vale_Funcionario employee lookup",
       joined(entrega::lookup::withSearchCondition(
           entrega::lookup::wrappedStatement(vale::funcionarioLookupSql()),
           entrega::lookup::searchCondition(QStringLiteral("Nome"), QStringLiteral("Contendo"),
                                            QStringLiteral("silva"),
                                            entrega::lookup::CaseMode::Upper))),
       {},
       true,
       1},
      {"TF_Vale_Funcionario.Q_Grava_Vales",
       joined(vale::gravaValesSql()),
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
       db::procedureCallSql(saida::confirmaSaidaProcedure(), saida::confirmaSaidaParams()),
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
       joined(saida::devolverMaterialSql()),
       {{"id_tipo_devolucao", QVariant()}, {"sequencial_material", 1.0}},
       false},
      // Error dialog and inconsistency report.
      {"TF_Erro.Translate mensagem_erro",
       joined(erro::mensagemErroSql()),
       {{"1", "ORA-20001: Requisição 2026/1 já foi atendida."}},
       true,
       1},
      {"TF_Erro grava_inconsistencia", joined(erro::gravaInconsistenciaSql()), {}, false},
      {"TF_ProcessarContabilizacaoInconsistencia.Q_Inconsistencia",
       joined(inconsistencia::inconsistenciasSql()),
       {},
       true,
       0},
      {"TF_Erro zera_inconsistencia", joined(erro::zeraInconsistenciaSql()), {}, false},
  };
}

// Changes the statement in place, so it must run before the role entry is sent; otherwise the
// marker itself goes to the server as the password. A statement without the marker comes out
// unchanged, so a caller may pass every entry through here without picking out the role one.
void fillRolePassword(ScreenStatement& statement, const QString& password) {
  // In the text, the marker is replaced wherever it occurs, even inside a longer word, and upper
  // and lower case must match.
  statement.sql.replace("%ROLE%", password);
  // The values are taken by reference, so the assignment reaches the map itself; a loop over
  // copies would lose it. Unlike in the text, a value must equal the marker as a whole: "%ROLE%"
  // becomes the password, while "x%ROLE%" would stay as it is. The parameter names are not looked
  // at.
  for (QVariant& value : statement.binds)
    if (value == QStringLiteral("%ROLE%")) value = password;
}

}  // namespace servertest
