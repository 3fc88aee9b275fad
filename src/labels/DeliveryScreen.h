// The delivery screen as the label reading dialog sees it: the requisition loaded on it, its
// item list and its re-check of the current item. The delivery screen hands one to the dialog
// when it opens it, so this folder does not depend on the screen's own code.
#pragma once

namespace db {
class DataSet;
}

namespace entrega {

class DeliveryScreen {
 public:
  virtual ~DeliveryScreen() = default;
  // The requisition header (fields ANO_REQUISICAO and NUMERO_REQUISICAO of its current record).
  virtual db::DataSet& requisicao() = 0;
  // The item list shown on the screen; closed and reopened after each read.
  virtual db::DataSet& itens() = 0;
  // Re-evaluates the screen's controls from its current item.
  virtual void ValidaQuantidadeRetirada() = 0;
};

}  // namespace entrega
