// TF_Saida_Material: confirming the delivery. The requisition and every item are checked, the
// responsible person proves who he is (password, or badge and password), and the server's
// procedure and the item writes land together in one savepoint: a delivery is recorded
// completely or not at all.
#include "SaidaMaterialStatements.h"
#include "TF_Saida_Material.h"

#include "identity/TF_LoginSaidaMaterial.h"
#include "identity/TF_VerificaSenha.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hooks.h"

#include <QLabel>
#include <QLineEdit>

namespace entrega {

namespace {

// Keeps the grid still while a loop walks the items; it follows again before any message.
class ControlsPause {
 public:
  explicit ControlsPause(db::DataSet& dataSet) : dataSet_(dataSet) { dataSet_.disableControls(); }
  ~ControlsPause() { end(); }
  ControlsPause(const ControlsPause&) = delete;
  ControlsPause& operator=(const ControlsPause&) = delete;
  void end() {
    if (paused_) dataSet_.enableControls();
    paused_ = false;
  }

 private:
  db::DataSet& dataSet_;
  bool paused_ = true;
};

}  // namespace

void TF_Saida_Material::validaAprovacaoRequisicao() {
  const QString ano = Q_Requisicao->fieldByName(QStringLiteral("ANO_REQUISICAO")).asString();
  const QString numero = Q_Requisicao->fieldByName(QStringLiteral("NUMERO_REQUISICAO")).asString();
  auto q = db::makeTempQuery();
  q->setSql(saida::aprovacaoWorkflowSql());
  q->paramByName(QStringLiteral("ano_requisicao")).setAsString(ano);
  q->paramByName(QStringLiteral("numero_requisicao")).setAsString(numero);
  q->open();
  if (q->isEmpty()) return;
  ui::messageDlg(QStringLiteral("Atenção! A requisição ") + ano + QStringLiteral(" / ") + numero +
                     QStringLiteral(" ainda não foi Aprovada no WorkFlow!  Por favor verifique!"),
                 ui::MsgKind::Warning, ui::MsgButtons::Ok);
  db::abortSilently();
}

void TF_Saida_Material::B_ConfirmaClick(QObject*) {
  db::DataSet& items = *Q_Item_Requisicao;
  if (Q_Requisicao->fieldByName(QStringLiteral("ATENDIDA")).asFloat() == 1) {
    ui::messageDlg(QStringLiteral("Requisição já foi atendida na data ") +
                       items.fieldByName(QStringLiteral("DATA_ATENDIMENTO")).asString() +
                       QStringLiteral("! "),
                   ui::MsgKind::Warning, ui::MsgButtons::Ok);
    return;
  }
  validaAprovacaoRequisicao();

  // A quantity still in the grid's cell editor belongs to the row, as if the cell were left.
  if (DBGrid2->editorMode()) DBGrid2->hideEditor(true);

  int naoRetirados = 0;
  items.checkBrowseMode();  // a row still in edit is posted, with its checks, before the walk
  {
    ControlsPause pause(items);
    auto refuse = [&](const QString& text, ui::MsgKind kind) {
      pause.end();  // the grid shows the item that failed
      ui::messageDlg(text, kind, ui::MsgButtons::Ok);
      db::abortSilently();
    };
    for (items.first(); !items.eof(); items.next()) {
      const db::Field& quantidade = items.fieldByName(QStringLiteral("QUANTIDADE_RETIRADA"));
      if (items.fieldByName(QStringLiteral("CODIGO_ALMOXARIFADO")).asFloat() <= 0)
        refuse(QStringLiteral("É necessário informar o Almoxarifado! "), ui::MsgKind::Error);
      if (quantidade.asFloat() >
          items.fieldByName(QStringLiteral("QUANTIDADE_APROVADA")).asFloat()) {
        SetTestaMaior(false);
        refuse(
            QStringLiteral("A quantidade retirada não pode ser maior que a quantidade aprovada!"),
            ui::MsgKind::Warning);
      }
      SetTestaMaior(true);
      if (quantidade.asFloat() <= 0) ++naoRetirados;
      if (quantidade.isNull())
        refuse(
            QStringLiteral("ATENÇÃO! É necessário informar a Quantidade Retirada para o "
                           "produto. Caso não tenha retirado nenhum produto informar 0 (Zero). "),
            ui::MsgKind::Error);
    }
  }

  if (naoRetirados > 0 &&
      ui::messageBox(
          QStringLiteral(" Existe(m) ainda item(ns) a ser(em) baixado(s)! Deseja Continuar? "),
          QStringLiteral(" Confirmação "), ui::MsgButtons::YesNo, ui::MsgIcon::Question,
          ui::MsgButton::No) != ui::MsgButton::Yes) {
    ui::setFocus(DBGrid2);
    db::abortSilently();
  }

  if (!Fb_TestaMaior) return;
  // The dialog is released whatever happens, also when the confirmation fails.
  if (Q_Parametros->fieldByName(QStringLiteral("UTILIZA_LEITURA_CRACHA")).asFloat() == 1) {
    auto dialog = ui::createForm<TF_LoginSaidaMaterial>();
    dialog->ShowModal();
    if (dialog->conectou) ConfirmaSaida(dialog->Usuario->text());
  } else {
    auto dialog = ui::createForm<TF_VerificaSenha>();
    dialog->Usuario->setEnabled(false);  // the connected user confirms
    dialog->ShowModal();
    if (dialog->Conectou == 1) ConfirmaSaida(dialog->Usuario->text());
  }
}

void TF_Saida_Material::ConfirmaSaida(const QString& usuario) {
  db::Query& items = *Q_Item_Requisicao;
  if (items.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asFloat() == 0) return;

  // The last item is checked once more before anything is written, so that no question waits
  // for an answer while the delivery holds the server, and its stock is read without this
  // delivery's own movements. Refused (Cancel to the question about a quantity below the
  // approved one), nothing has been written and the screen is left as it was before the
  // confirmation: the row as posted, the requisition entry still locked while quantities stand,
  // and the confirmation still owed.
  const bool confirmada = SaidaConfirmada;
  items.edit();
  try {
    items.post();
  } catch (...) {
    items.cancel();
    SaidaConfirmada = confirmada;
    throw;
  }
  // From here a server error leaves the screen free to be left or another requisition entered.
  Edit7->setEnabled(true);
  b_requisicao->setEnabled(true);
  SaidaConfirmada = true;
  {
    db::SavepointGuard delivery(items.database(), QStringLiteral("confirma_saida"));
    SP_Confirma_Saida->paramByName(QStringLiteral("ANO_REQUISICAO#"))
        .setAsInteger(Q_Requisicao->fieldByName(QStringLiteral("ANO_REQUISICAO")).asInteger());
    SP_Confirma_Saida->paramByName(QStringLiteral("NUMERO_REQUISICAO#"))
        .setAsInteger(Q_Requisicao->fieldByName(QStringLiteral("NUMERO_REQUISICAO")).asInteger());
    SP_Confirma_Saida->paramByName(QStringLiteral("USUARIO#")).setAsString(usuario);
    SP_Confirma_Saida->execProc();
    items.applyUpdates(db::DataSet::ApplyScope::CallersSavepoint);  // this savepoint
    delivery.release();
  }
  items.commitUpdates();
  items.close();
  SaidaConfirmada = true;

  if (Q_Requisicao->fieldByName(QStringLiteral("TIPO_REQUISICAO")).asString() !=
      QLatin1String("F")) {
    ui::messageBox(QStringLiteral("Confirmação Concluída!"), QStringLiteral(" Informação "),
                   ui::MsgButtons::Ok, ui::MsgIcon::Information);
  } else if (ui::messageBox(QStringLiteral("Confirmação Concluída, Deseja Imprimir o Comprovante?"),
                            QStringLiteral(" Confirmação "), ui::MsgButtons::OkCancel,
                            ui::MsgIcon::Question, ui::MsgButton::Cancel) == ui::MsgButton::Ok) {
    b_ComprovanteClick(b_Comprovante);
  }

  Edit7->clear();
  Label6->clear();
  ui::setFocus(Edit7);
  SpeedButton1->setEnabled(false);
  B_Confirma->setEnabled(false);
  b_LerEtiqueta->setEnabled(false);
}

}  // namespace entrega
