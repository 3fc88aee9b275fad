// TF_Saida_Material: handlers of the features that are built apart from the loading of a
// requisition: the requisition search, the employee voucher of the receipt and the returns list.
// Until each lands, its button does nothing.
#include "TF_Saida_Material.h"

namespace entrega {

void TF_Saida_Material::B_Requisicao2Click(QObject*) {}
void TF_Saida_Material::AdrockRadioButton1Click(QObject*) {}
void TF_Saida_Material::showEmployeeVoucher() {}

}  // namespace entrega
