// TF_Saida_Material: handlers of the features that are built apart from the loading of a
// requisition: the requisition search, the label reader, the check list and the receipts (with
// the employee voucher) and the returns list. Until each lands, its button does nothing.
#include "TF_Saida_Material.h"

namespace entrega {

void TF_Saida_Material::B_Requisicao2Click(QObject*) {}
void TF_Saida_Material::b_LerEtiquetaClick(QObject*) {}
void TF_Saida_Material::SpeedButton1Click(QObject*) {}
void TF_Saida_Material::b_ComprovanteClick(QObject*) {}
void TF_Saida_Material::AdrockRadioButton1Click(QObject*) {}
void TF_Saida_Material::showEmployeeVoucher() {}

}  // namespace entrega
