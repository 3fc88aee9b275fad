// TF_Saida_Material: the receipt's voucher road, the employee voucher prepared for the loaded
// requisition: its employee and date, restricted to a document, shown modally.
#include "TF_Saida_Material.h"

#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DateEdit.h"
#include "voucher/TF_Vale_Funcionario.h"

#include <QCheckBox>
#include <QGroupBox>

namespace entrega {

void TF_Saida_Material::showEmployeeVoucher() {
  // Released when it closes, also when a step fails.
  ui::FormPtr<TF_Vale_Funcionario> voucher = ui::createForm<TF_Vale_Funcionario>();
  F_Vale_Funcionario = voucher.get();
  struct ClearInstance {
    ~ClearInstance() { F_Vale_Funcionario = nullptr; }
  } clearInstance;

  voucher->CheckBox2->setChecked(true);
  voucher->CheckBox2->setEnabled(false);
  voucher->RadioGroup1->setEnabled(false);
  voucher->Edit1->setValue(
      Q_Requisicao->fieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).asFloat());
  voucher->Edit1->setEnabled(false);
  const QDate data = Q_Requisicao->fieldByName(QStringLiteral("DATA")).asDateTime().date();
  voucher->DateEdit1->setDate(data);
  voucher->DateEdit2->setDate(data);
  voucher->Edit1Exit(b_Comprovante);
  voucher->CheckBox1->setFocus();
  voucher->ShowModal();
}

}  // namespace entrega
