// TF_Saida_Material: the returns panel. For an employee requisition it lists the employee's
// account entries not yet returned (of the requisition's material groups, or all of them); the
// storekeeper picks rows, gives each a return type where the company requires one, and
// "&Devolver" marks each picked entry as returned on the server, committed entry by entry.
#include "SaidaMaterialReturnsStatements.h"
#include "TF_Saida_Material.h"

#include "data/SharedRoutines.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Components.h"
#include "platform/ui/Connect.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hooks.h"

#include <QRadioButton>

namespace entrega {

namespace {

const QString kTipoCodigo = QStringLiteral("TIPO_DEVOLUCAO_DEFAULT");
const QString kTipoDescricao = QStringLiteral("TIPO_DEVOLUCAO");

bool hasRows(const db::DataSet& list) {
  return list.active() && !list.isEmpty();
}

}  // namespace

void TF_Saida_Material::bindReturnsPanel() {
  qryMaterialDevolverRequisicao = ui::make<db::Query>(this, "qryMaterialDevolverRequisicao");
  qryMaterialDevolverRequisicao->setSql(saida::materialDevolverRequisicaoSql());
  qryMaterialDevolverTodos = ui::make<db::Query>(this, "qryMaterialDevolverTodos");
  qryMaterialDevolverTodos->setSql(saida::materialDevolverTodosSql());
  UpdateSQL1 = ui::make<db::UpdateSql>(this, "UpdateSQL1");
  qryMaterialDevolver->setUpdateObject(UpdateSQL1);
  for (db::Query* q :
       {qryMaterialDevolver, qryMaterialDevolverRequisicao, qryMaterialDevolverTodos})
    q->afterOpen = [this](db::DataSet& d) { qryMaterialDevolverAfterOpen(d); };
  // The list shows account entries; typing in an empty list or past its end adds none.
  qryMaterialDevolver->beforeInsert = [](db::DataSet&) { db::abortSilently(); };

  ui::onClick(btnDevolver, this, [this] { btnDevolverClick(btnDevolver); });
  ui::onEnter(DBGrid1, [this] { DBGrid1Enter(DBGrid1); });
  ui::onKeyDown(DBGrid1, [this](int& key, Qt::KeyboardModifiers shift) {
    DBGrid1KeyDown(DBGrid1, key, shift);
  });
  DBGrid1->onColExit = [this] { DBGrid1ColExit(DBGrid1); };
}

void TF_Saida_Material::openMaterialDevolver() {
  double ano = 0;
  double numero = 0;
  if (hasRows(*Q_Item_Requisicao)) {
    ano = Q_Item_Requisicao->fieldByName(QStringLiteral("ANO_REQUISICAO")).asFloat();
    numero = Q_Item_Requisicao->fieldByName(QStringLiteral("NUMERO_REQUISICAO")).asFloat();
  }
  qryMaterialDevolver->paramByName(QStringLiteral("p_ano_requisicao")).setAsFloat(ano);
  qryMaterialDevolver->paramByName(QStringLiteral("p_numero_requisicao")).setAsFloat(numero);
  qryMaterialDevolver->open();
}

void TF_Saida_Material::qryMaterialDevolverAfterOpen(db::DataSet& dataSet) {
  btnDevolver->setEnabled(!dataSet.isEmpty());
}

void TF_Saida_Material::AdrockRadioButton1Click(QObject*) {
  if (AdrockRadioButton1->isChecked()) {
    qryMaterialDevolver->close();
    qryMaterialDevolver->setSql(qryMaterialDevolverRequisicao->sql());
  } else if (AdrockRadioButton2->isChecked()) {
    qryMaterialDevolver->close();
    qryMaterialDevolver->setSql(qryMaterialDevolverTodos->sql());
  }
  openMaterialDevolver();
}

void TF_Saida_Material::DBGrid1Enter(QObject*) {
  DBGrid1->setSelectedIndex(4);
  if (hasRows(*qryMaterialDevolver)) qryMaterialDevolver->edit();
}

void TF_Saida_Material::DBGrid1KeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
  if (hasRows(*qryMaterialDevolver)) qryMaterialDevolver->edit();
  const db::Field* selected = DBGrid1->selectedField();
  if (!selected || selected->fieldName().compare(kTipoCodigo, Qt::CaseInsensitive) != 0 ||
      qryMaterialDevolver->state() != db::DataSet::State::Edit)
    return;
  qryMaterialDevolver->fieldByName(kTipoDescricao).readOnly = false;
  if (key != Qt::Key_F3) return;
  const QVariant tipo = F_PesquisaGlobal5->Open(
      saida::tipoDevolucaoLookupSql(EmpresaAtual().toDouble()), 1, 2, 1, pgWordSearch, QString());
  if (db::isNull(tipo)) return;
  DBGrid1->hideEditor(false);  // the cell shows the type picked, not what was typed before
  qryMaterialDevolver->fieldByName(kTipoCodigo).setAsFloat(tipo.toDouble());
  describeReturnType();
}

void TF_Saida_Material::DBGrid1ColExit(QObject*) {
  if (qryMaterialDevolver->state() != db::DataSet::State::Edit) return;
  if (!qryMaterialDevolver->fieldByName(kTipoCodigo).isNull()) describeReturnType();
}

void TF_Saida_Material::describeReturnType() {
  const db::Field& codigo = qryMaterialDevolver->fieldByName(kTipoCodigo);
  if (codigo.isNull()) return;
  const QVariant descricao = BuscaValor(saida::descricaoTipoDevolucaoSql(), codigo.value());
  qryMaterialDevolver->fieldByName(kTipoDescricao)
      .setAsString(db::isNull(descricao) ? QString() : descricao.toString());
}

void TF_Saida_Material::btnDevolverClick(QObject*) {
  // A type typed in the cell and not yet left counts, as it does when the row is posted.
  if (!DBGrid1->allowExit()) db::abortSilently();
  const bool tiposObrigatorios =
      Q_Parametros->active() &&
      Q_Parametros->fieldByName(QStringLiteral("UTILIZA_DEVOLUCAO_FUNCIONARIO")).asFloat() == 1;
  for (const int row : DBGrid1->selectedRows()) {
    qryMaterialDevolver->setRecNo(row + 1);
    const db::Field& tipo = qryMaterialDevolver->fieldByName(kTipoCodigo);
    if (tipo.isNull() && tiposObrigatorios) {
      // The rows before this one stay returned.
      ui::messageDlg(QStringLiteral("É necessário informar o Tipo de Devolução ! "),
                     ui::MsgKind::Information, ui::MsgButtons::Ok);
      db::abortSilently();
    }
    auto block = db::makeTempQuery();
    block->setSql(saida::devolverMaterialSql());
    db::Param& idTipo = block->paramByName(QStringLiteral("id_tipo_devolucao"));
    idTipo.setAsFloat(0);
    if (tipo.isNull() || tipo.asFloat() == 0)
      idTipo.clear();  // a type 0 is no type
    else
      idTipo.setAsFloat(tipo.asFloat());
    block->paramByName(QStringLiteral("sequencial_material"))
        .setAsFloat(
            qryMaterialDevolver->fieldByName(QStringLiteral("SEQUENCIAL_MATERIAL")).asFloat());
    block->execSql();
  }
  qryMaterialDevolver->close();
  openMaterialDevolver();
}

}  // namespace entrega
