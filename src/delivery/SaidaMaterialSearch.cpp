// TF_Saida_Material: the requisition search. The dialog, tied to the screen's warehouse when one
// is chosen, puts the chosen year and header into the screen; the screen then loads the
// requisition as if its number had been typed.
#include "TF_Saida_Material.h"

#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/TNumEdit.h"
#include "search/TF_Pesquisa_Requisicao_Saida.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <exception>

namespace entrega {

void TF_Saida_Material::B_Requisicao2Click(QObject*) {
  auto dialog = ui::createForm<TF_Pesquisa_Requisicao_Saida>();
  dialog->deliveryScreen = {EdtAno, Q_Requisicao,
                            [this](const QString& tipo) { SetTipoRequisicao(tipo); },
                            [this] { return edtAlmoxarifado->Value(); }};
  const double almoxarifado = edtAlmoxarifado->Value();
  if (almoxarifado != 0) {
    dialog->chbAlmoxarifado->setChecked(true);  // its click handler turns the filter on
    dialog->edtAlmoxarifado->setText(QString::number(qint64(almoxarifado)));
    dialog->edtAlmoxarifadoExit(dialog->edtAlmoxarifado);
  }
  dialog->ShowModal();
  // Whatever happens while the requisition is taken over, the entry ends unlocked and the
  // returns list closed.
  std::exception_ptr failure;
  try {
    Q_Item_Requisicao->close();
    if (!dialog->cancelou) {
      Edit7->clear();
      Label6->clear();
      Edit7->setText(Q_Requisicao->fieldByName(QStringLiteral("NUMERO_REQUISICAO")).asString());
      Edit7Exit(Edit7);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  ui::setFocus(Edit7);
  QuantidadeInformada = false;
  SaidaConfirmada = false;
  // A search cancelled (or a load that failed) leaves the item list closed: nothing to confirm,
  // print or read labels for until a requisition is loaded again.
  if (!Q_Item_Requisicao->active()) {
    B_Confirma->setEnabled(false);
    SpeedButton1->setEnabled(false);
    b_LerEtiqueta->setEnabled(false);
  }
  dialog.reset();
  qryMaterialDevolver->close();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace entrega
