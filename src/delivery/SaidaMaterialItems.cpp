// TF_Saida_Material: the withdrawal entry on the item grid and the checks that run before an item
// is posted to the cache (stock, durability of protective equipment, a quantity below the
// approved one, the material's time limit). Nothing is written to the server here.
#include "SaidaMaterialStatements.h"
#include "TF_Saida_Material.h"

#include "data/SharedRoutines.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hooks.h"

#include <QLineEdit>
#include <map>
#include <memory>

namespace entrega {

namespace {

const QString kQuantidade = QStringLiteral("QUANTIDADE_RETIRADA");
const QString kEstoque = QStringLiteral("ESTOQUE_ATUAL");
const int kQuantidadeColumn = 6;

// The first column of the first row of a check's statement; null when it gives no row. The
// checks run for every item posted, so each statement is prepared once and bound per item; it
// is closed again after each use.
QVariant firstValue(const QStringList& sql, const QVariantMap& binds) {
  static std::map<QStringList, std::unique_ptr<db::Query>> prepared;
  std::unique_ptr<db::Query>& q = prepared[sql];
  if (!q) {
    q = db::makeTempQuery();
    q->setSql(sql);
  }
  struct Closing {
    db::Query& query;
    ~Closing() {
      try {
        query.close();
      } catch (...) {
      }
    }
  } closing{*q};
  for (auto it = binds.cbegin(); it != binds.cend(); ++it)
    q->paramByName(it.key()).setValue(it.value());
  q->open();
  return q->isEmpty() ? QVariant() : q->field(0).value();
}

// ESTOQUE_ATUAL is read-only but for the moment this screen writes it.
void writeStock(db::DataSet& items, double value) {
  db::Field& stock = items.fieldByName(kEstoque);
  stock.readOnly = false;
  try {
    stock.setAsFloat(value);
  } catch (...) {
    stock.readOnly = true;
    throw;
  }
  stock.readOnly = true;
}

}  // namespace

void TF_Saida_Material::AtualizaEstoqueAtual() {
  db::DataSet& items = *Q_Item_Requisicao;
  const db::Field* selected = DBGrid2->selectedField();
  if (!selected || selected->fieldName().compare(kQuantidade, Qt::CaseInsensitive) != 0 ||
      items.state() != db::DataSet::State::Edit)
    return;

  const double serverStock =
      firstValue(saida::estoqueAtualSql(),
                 {{QStringLiteral("CODIGO_MATERIAL"),
                   items.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asFloat()},
                  {QStringLiteral("CODIGO_ALMOXARIFADO"),
                   items.fieldByName(QStringLiteral("CODIGO_ALMOXARIFADO")).asFloat()}})
          .toDouble();
  db::Field& quantidade = items.fieldByName(kQuantidade);
  const double withdrawn = quantidade.asFloat();
  if (withdrawn <= 0) {
    DBGrid2->setSelectedIndex(kQuantidadeColumn);
    writeStock(items, serverStock);
    quantidade.setAsFloat(0);
  } else if (serverStock >= withdrawn) {
    writeStock(items, serverStock - withdrawn);
  } else {
    ui::messageDlg(
        QStringLiteral("Não existe quantidade suficiente deste material neste almoxarifado!"),
        ui::MsgKind::Warning, ui::MsgButtons::Ok);
    quantidade.setAsFloat(0);
    DBGrid2->setSelectedIndex(kQuantidadeColumn);
  }
}

void TF_Saida_Material::ValidaQuantidadeRetirada() {
  db::DataSet& items = *Q_Item_Requisicao;
  if (items.isEmpty()) return;
  const bool informada = items.fieldByName(kQuantidade).asFloat() != 0;
  // The flag follows the current item only: an item at 0 unlocks the requisition entry.
  QuantidadeInformada = informada;
  Edit7->setEnabled(!informada);
  b_requisicao->setEnabled(!informada);
  if (informada) AtualizaEstoqueAtual();
  if (items.fieldByName(QStringLiteral("CODIGO_ALMOXARIFADO")).asFloat() <= 0) {
    ui::messageDlg(QStringLiteral("É necessário informar o Almoxarifado! "), ui::MsgKind::Error,
                   ui::MsgButtons::Ok);
    ui::setFocus(DBGrid2);
  }
  if (items.fieldByName(kQuantidade).asFloat() == 0) AtualizaEstoqueAtual();
}

void TF_Saida_Material::DBGrid2Exit(QObject*) {
  ValidaQuantidadeRetirada();
}

void TF_Saida_Material::Q_Item_RequisicaoBeforePost(db::DataSet& items) {
  items.fieldByName(QStringLiteral("CODIGO_UNIDADE_DIGITADA_RET"))
      .setValue(items.fieldByName(QStringLiteral("UNIDADE_MEDIDA")).value());

  // An item left at 0 (or empty) hands nothing out, so its durability cannot stand in the way.
  if (Q_Parametros->active() &&
      Q_Parametros->fieldByName(QStringLiteral("UTILIZA_DEVOLUCAO_FUNCIONARIO")).asFloat() == 1 &&
      items.fieldByName(kQuantidade).asFloat() > 0)
    checkDurability();

  AtualizaEstoqueAtual();

  // A real change needs the requisition confirmed again.
  if (items.modified() && DataSetAlterado(&items)) SaidaConfirmada = false;

  if (items.fieldByName(QStringLiteral("QUANTIDADE_APROVADA")).asFloat() >
      items.fieldByName(kQuantidade).asFloat()) {
    if (ui::messageDlg(
            QStringLiteral("Quantidade Retirada Menor que a Aprovada, Deseja Continuar ???"),
            ui::MsgKind::Warning, ui::MsgButtons::OkCancel) != ui::MsgButton::Ok) {
      SetTestaMaior(false);
      db::abortSilently();
    }
    SetTestaMaior(true);
  }

  checkTimeLimit();
}

void TF_Saida_Material::checkDurability() {
  const db::DataSet& items = *Q_Item_Requisicao;
  const db::Query& header = *Q_Requisicao;
  const bool porMaterial =
      items.fieldByName(QStringLiteral("TIPO_VALIDACAO_DURABILIDADE")).asString() ==
      QLatin1String("M");
  Q_DurabilidadeMaterial->close();
  Q_DurabilidadeMaterial->paramByName(QStringLiteral("DATA"))
      .setAsDateTime(header.fieldByName(QStringLiteral("DATA")).asDateTime());
  Q_DurabilidadeMaterial->paramByName(QStringLiteral("codigo_material"))
      .setAsFloat(porMaterial ? items.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asFloat() : 0);
  Q_DurabilidadeMaterial->paramByName(QStringLiteral("codigo_grupo"))
      .setAsFloat(porMaterial ? 0 : items.fieldByName(QStringLiteral("CODIGO_GRUPO")).asFloat());
  Q_DurabilidadeMaterial->paramByName(QStringLiteral("codigo_funcionario"))
      .setAsFloat(header.fieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).asFloat());
  Q_DurabilidadeMaterial->paramByName(QStringLiteral("ano_requisicao"))
      .setAsFloat(header.fieldByName(QStringLiteral("ANO_REQUISICAO")).asFloat());
  Q_DurabilidadeMaterial->paramByName(QStringLiteral("numero_requisicao"))
      .setAsFloat(header.fieldByName(QStringLiteral("NUMERO_REQUISICAO")).asFloat());
  Q_DurabilidadeMaterial->open();
  if (Q_DurabilidadeMaterial->isEmpty()) return;
  if (Q_DurabilidadeMaterial->fieldByName(QStringLiteral("DURABILIDADE_EPI")).asFloat() <=
      Q_DurabilidadeMaterial->fieldByName(QStringLiteral("DURABILIDADE")).asFloat())
    return;

  const QString aviso = QStringLiteral(
      "A última requisição deste material para este funcionário não atingiu a Durabilidade! ");
  const bool mayRelease =
      firstValue(saida::liberaRequisicaoEpiSql(), {{QStringLiteral("usuario"), UsuarioBanco()}})
          .toDouble() == 1;
  if (!mayRelease) {
    ui::messageDlg(aviso, ui::MsgKind::Warning, ui::MsgButtons::Ok);
    SaidaConfirmada = true;  // the requisition may be left unconfirmed
    db::abortSilently();
  }
  if (ui::messageDlg(aviso + QStringLiteral("Deseja Continuar?"), ui::MsgKind::Confirmation,
                     ui::MsgButtons::YesNo) != ui::MsgButton::Yes) {
    SaidaConfirmada = true;
    db::abortSilently();
  }
}

void TF_Saida_Material::checkTimeLimit() {
  const db::DataSet& items = *Q_Item_Requisicao;
  const double dias = firstValue(saida::tempoRequisicaoMaterialSql(),
                                 {{QStringLiteral("MATERIAL"),
                                   items.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asFloat()}})
                          .toDouble();
  // Day numbers, as the server adds days to a date: no local time arithmetic per item.
  const double limite =
      db::toDayNumber(Q_Requisicao->fieldByName(QStringLiteral("DATA")).asDateTime()) + dias;
  const db::Field& atendimento = items.fieldByName(QStringLiteral("DATA_ATENDIMENTO"));
  if (atendimento.isNull() || db::toDayNumber(atendimento.asDateTime()) <= limite ||
      Q_Requisicao->fieldByName(QStringLiteral("TIPO_REQUISICAO")).asString() != QLatin1String("F"))
    return;
  if (ui::messageDlg(QStringLiteral("O Material a ser retirado não atingiu o prazo limite") +
                         QLatin1Char('\r') + QStringLiteral("Deseja Continuar com a operação ???"),
                     ui::MsgKind::Confirmation, ui::MsgButtons::YesNo) != ui::MsgButton::Yes)
    db::abortSilently();
}

}  // namespace entrega
