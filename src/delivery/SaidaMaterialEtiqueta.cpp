// TF_Saida_Material: the label reading dialog, opened from "Ler Etiqueta" on the loaded
// requisition. The screen lends the dialog its requisition, its item list and its item re-check.
#include "TF_Saida_Material.h"

#include "labels/DeliveryScreen.h"
#include "labels/TF_Etiqueta.h"
#include "platform/db/Query.h"

namespace entrega {

namespace {

class SaidaMaterialScreen final : public DeliveryScreen {
 public:
  explicit SaidaMaterialScreen(TF_Saida_Material& form) : form_(form) {}
  db::DataSet& requisicao() override { return *form_.Q_Requisicao; }
  db::DataSet& itens() override { return *form_.Q_Item_Requisicao; }
  void ValidaQuantidadeRetirada() override { form_.ValidaQuantidadeRetirada(); }

 private:
  TF_Saida_Material& form_;
};

}  // namespace

void TF_Saida_Material::b_LerEtiquetaClick(QObject*) {
  SaidaMaterialScreen screen(*this);
  auto dialog = ui::createForm<TF_Etiqueta>(screen);
  F_Etiqueta = dialog.get();
  struct Forget {
    ~Forget() { F_Etiqueta = nullptr; }
  } forget;
  dialog->ShowModal();
}

}  // namespace entrega
