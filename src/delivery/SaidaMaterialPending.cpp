// TF_Saida_Material: handlers of the features that are built apart from the loading of a
// requisition: the delivery confirmation, the requisition search, the employee voucher of the
// receipt, the returns list and the re-check of an item after its quantity changed. Until each
// lands, its button does nothing.
#include "TF_Saida_Material.h"

namespace entrega {

void TF_Saida_Material::B_ConfirmaClick(QObject*) {}
void TF_Saida_Material::ValidaQuantidadeRetirada() {}

}  // namespace entrega
