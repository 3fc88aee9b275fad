// TF_Saida_Material: the warehouse entry and its lookup.
#include "SaidaMaterialStatements.h"
#include "TF_Saida_Material.h"

#include "data/SharedRoutines.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "platform/db/Error.h"
#include "platform/db/Values.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/TNumEdit.h"

#include <QLabel>

namespace entrega {

// Handles the warehouse code typed or picked in the header and shows its name. The button and F3
// share one lookup; a picked code passes through the same exit check as a typed one, while a null
// result leaves the field unchanged.
void TF_Saida_Material::btnAlmoxarifadoClick(QObject* sender) {
  ui::setFocus(edtAlmoxarifado);
  const QVariant value =
      F_PesquisaGlobal5->Open(saida::almoxarifadoLookupSql(), 2, 1, 1, pgWordSearch, QString());
  if (db::isNull(value)) return;
  edtAlmoxarifado->setValue(value.toDouble());
  edtAlmoxarifadoExit(sender);
}

void TF_Saida_Material::edtAlmoxarifadoKeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
  if (key == Qt::Key_F3) btnAlmoxarifadoClick(btnAlmoxarifado);
}

void TF_Saida_Material::edtAlmoxarifadoExit(QObject*) {
  const double codigo = edtAlmoxarifado->Value();
  // Zero stands for all warehouses, so it is accepted without a query.
  if (codigo == 0) {
    lblAlmoxarifado->setText(QStringLiteral("<Todos>"));
    return;
  }
  const QVariant nome = BuscaValor(saida::nomeAlmoxarifadoSql(), codigo);
  if (db::isNull(nome)) {
    ui::messageDlg(QStringLiteral("Almoxarifado não Cadastrado no Sistema!"), ui::MsgKind::Warning,
                   ui::MsgButtons::Ok);
    // Caption and code return to the all-warehouses state before the abort, because nothing after
    // the abort runs.
    lblAlmoxarifado->setText(QStringLiteral("<Todos>"));
    edtAlmoxarifado->setValue(0);
    db::abortSilently();  // the focus stays in the field
  }
  lblAlmoxarifado->setText(nome.toString());
}

}  // namespace entrega
