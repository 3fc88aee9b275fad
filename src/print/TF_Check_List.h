// TF_Check_List: the requisition's check list, printed from the delivery screen's item list
// for the storekeeper who walks the shelves: the requisition, requester, employee and withdrawal
// date above the columns of each page, and one line per item. Built on the default page layout,
// shown in the report engine's own preview.
#pragma once

#include "TF_Relatorio_Default.h"

#include <memory>

class QLineEdit;

namespace db {
class DataSet;
}

namespace entrega {

// What the check list reads from the delivery screen, handed over by the screen that creates it:
// its item list (the rows), its requisition header and its withdrawal-date box.
struct CheckListSource {
  db::DataSet* Q_Item_Requisicao = nullptr;
  db::DataSet* Q_Requisicao = nullptr;
  const QLineEdit* eDataRetirada = nullptr;
};

class TF_Check_List : public TF_Relatorio_Default {
 public:
  explicit TF_Check_List(const CheckListSource& source);
  ~TF_Check_List() override;

  // The logo first, then the column header from the delivery screen's data.
  void F_Relatorio_DefaultBeforePrint(report::Report& sender) override;

  report::Band* QRBand1;  // column header
  report::Label* QRLabel2;
  report::Label* QRLabel13;  // year - number
  report::Label* QRLabel15;
  report::Label* qlSolicitante;
  report::Label* QRLabel19;
  report::Label* QRFuncionario;
  report::Label* QRLabel3;
  report::Label* QRLabel14;  // withdrawal date
  report::Band* QRBand3;     // detail

 private:
  void buildColumnHeader();
  void buildDetail();

  CheckListSource source_;
  std::unique_ptr<report::Pipeline> items_;
};

extern TF_Check_List* F_Check_List;

}  // namespace entrega
