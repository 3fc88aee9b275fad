// TF_Saida_Material: leaving the screen, which is refused while withdrawals entered on the
// loaded requisition wait for their confirmation.
#include "TF_Saida_Material.h"

#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/Modal.h"

namespace entrega {

namespace {

void refuseUnconfirmedExit(ui::DataGrid* grid) {
  ui::messageDlg(QStringLiteral("Deve ser efetuada a confirmação da saída !"),
                 ui::MsgKind::Information, ui::MsgButtons::Ok);
  ui::setFocus(grid);
}

}  // namespace

void TF_Saida_Material::b_sair2Click(QObject*) {
  if (QuantidadeInformada && !SaidaConfirmada) {
    refuseUnconfirmedExit(DBGrid2);
    return;
  }
  Close();
}

void TF_Saida_Material::B_SairClick(QObject* sender) {
  TF_Single_Form::B_SairClick(sender);
  Close();  // one close request with the base's: FormClose decides
}

void TF_Saida_Material::FormClose(QObject* sender, ui::CloseAction& action) {
  TF_Single_Form::FormClose(sender, action);
  if (QuantidadeInformada && !SaidaConfirmada) {
    action = ui::CloseAction::None;
    refuseUnconfirmedExit(DBGrid2);
    return;
  }
  // A modeless screen frees itself; a modal one is freed by the call that showed it.
  if (!ui::isModalRun(*this)) action = ui::CloseAction::Free;
}

void TF_Saida_Material::FormDestroy(QObject* sender) {
  TF_Single_Form::FormDestroy(sender);
  Q_Item_Requisicao->close();
  if (F_Saida_Material == this) F_Saida_Material = nullptr;
}

}  // namespace entrega
