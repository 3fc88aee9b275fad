// TF_Saida_Material: handlers of the features that are built apart from the loading of a
// requisition: the delivery confirmation, the requisition search, the check
// list and the receipts (with the employee voucher), the returns list and the re-check of an item
// after its quantity changed. Until each lands, its button does nothing.
#include "TF_Saida_Material.h"

namespace entrega {

void TF_Saida_Material::B_ConfirmaClick(QObject*) {}
void TF_Saida_Material::SpeedButton1Click(QObject*) {}
void TF_Saida_Material::b_ComprovanteClick(QObject*) {}
void TF_Saida_Material::ValidaQuantidadeRetirada() {}
void TF_Saida_Material::showEmployeeVoucher() {}

}  // namespace entrega
