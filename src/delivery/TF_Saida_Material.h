// TF_Saida_Material: the "Entrega de Materiais" screen. The storekeeper picks a warehouse, calls
// up an approved requisition by year and number and sees its header and its items with the
// current stock of each. One class whose member functions are split over files by concern:
// TF_Saida_Material.cpp (components and layout), SaidaMaterialLoading.cpp (showing the screen
// and loading a requisition), SaidaMaterialWarehouse.cpp (warehouse entry and lookup),
// SaidaMaterialItems.cpp (withdrawal entry and the item checks), SaidaMaterialConfirmation.cpp
// (confirming the delivery), SaidaMaterialExit.cpp (leaving the screen), SaidaMaterialReceipt.cpp
// (the receipt and the check list), SaidaMaterialDeclaracao.cpp (the declaration's layout),
// SaidaMaterialReturns.cpp (the returns panel), SaidaMaterialSearch.cpp (the requisition search),
// SaidaMaterialEtiqueta.cpp (the label reader) and SaidaMaterialVoucher.cpp (the employee
// voucher of the receipt).
#pragma once

#include "forms/TF_Single_Form.h"

#include <QString>
#include <memory>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace db {
class DataSet;
class Field;
class Query;
class StoredProc;
class UpdateSql;
}  // namespace db

namespace report {
class Band;
class Image;
class Pipeline;
class Report;
class RichText;
}  // namespace report

namespace ui {
class DataGrid;
class DBText;
class GridColumn;
class Panel;
class SpeedButton;
class TNumEdit;
}  // namespace ui

namespace entrega {

class TF_Saida_Material : public TF_Single_Form {
  Q_OBJECT
 public:
  explicit TF_Saida_Material(QWidget* parent = nullptr);

  // Shared by every delivery form: a non-zero withdrawn quantity was entered on the loaded
  // requisition, and the delivery of the loaded requisition was confirmed (or the pending state
  // waived). While the first is set and the second is not, the screen cannot be left.
  static inline bool QuantidadeInformada = false;
  static inline bool SaidaConfirmada = false;

  // Tool bar.
  ui::SpeedButton* B_Confirma;
  ui::SpeedButton* SpeedButton1;
  ui::SpeedButton* b_sair2;
  ui::SpeedButton* b_Comprovante;
  ui::SpeedButton* b_LerEtiqueta;
  // Header.
  ui::Panel* Panel1;
  QLabel* Label1;
  ui::TNumEdit* edtAlmoxarifado;
  ui::SpeedButton* btnAlmoxarifado;
  QLabel* lblAlmoxarifado;
  QLabel* Label2;
  QLineEdit* EdtAno;
  QLineEdit* Edit7;
  ui::SpeedButton* b_requisicao;
  QLabel* Label3;
  QLineEdit* eDataRetirada;
  QLabel* Label4;
  ui::DBText* DBText1;
  QLabel* Label5;
  ui::DBText* DBText2;
  QLabel* Label8;
  ui::DBText* DBText6;
  QLabel* Label7;
  ui::DBText* DBText3;
  ui::DBText* DBText5;
  QLabel* Label10;
  ui::DBText* DBText4;
  QLabel* Label6;
  // Items.
  ui::DataGrid* DBGrid2;
  // Returns panel.
  ui::Panel* Panel2;
  ui::Panel* Panel4;
  QLabel* Label9;
  QRadioButton* AdrockRadioButton1;
  QRadioButton* AdrockRadioButton2;
  ui::DataGrid* DBGrid1;
  ui::Panel* Panel5;
  ui::SpeedButton* btnDevolver;

  // Data sets.
  db::Query* Q_Requisicao;
  db::Query* Q_Item_Requisicao;
  db::UpdateSql* UPD_Item_Requisicao;
  db::Query* Q_Parametros;
  db::Query* qryMaterialDevolver;
  db::Query* Q_DurabilidadeMaterial;
  db::StoredProc* SP_Confirma_Saida;
  // The declaration of materials received (SaidaMaterialReceipt.cpp, layout in
  // SaidaMaterialDeclaracao.cpp).
  db::Query* Q_Declaracao;
  db::DataSet* DsDeclaracao;
  std::shared_ptr<report::Pipeline> ppBDEPipeline1;
  std::shared_ptr<report::Report> ppReport_Declaracao;
  report::Band* ppHeaderBand6;
  report::Image* ppImage6;
  report::RichText* ppRichText1;
  // Holders of the two statements of the returns list; never opened themselves.
  db::Query* qryMaterialDevolverRequisicao;
  db::Query* qryMaterialDevolverTodos;
  db::UpdateSql* UpdateSQL1;  // holds no statements: type edits never reach the server

  // The requisition type of the requisition being loaded; also set by the requisition search.
  QString TipoRequisicao() const { return FTipoRequisicao; }
  void SetTipoRequisicao(const QString& value);
  double Plano_Contas_Unificado = 0;

  // Event handlers.
  void FormCreate(QObject* sender) override;
  void FormShow(QObject* sender) override;
  void FormClose(QObject* sender, ui::CloseAction& action) override;
  void FormDestroy(QObject* sender) override;
  void B_SairClick(QObject* sender) override;
  void b_sair2Click(QObject* sender);
  void Edit7Exit(QObject* sender);
  void Edit7KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
  void B_Requisicao2Click(QObject* sender);
  void btnAlmoxarifadoClick(QObject* sender);
  void edtAlmoxarifadoExit(QObject* sender);
  void edtAlmoxarifadoKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
  void Q_Item_RequisicaoAfterOpen(db::DataSet& dataSet);
  void Q_Item_RequisicaoAfterClose(db::DataSet& dataSet);
  void Q_Item_RequisicaoBeforeInsert(db::DataSet& dataSet);
  void DBGrid2TitleClick(ui::GridColumn& column);
  void b_LerEtiquetaClick(QObject* sender);
  void B_ConfirmaClick(QObject* sender);
  void DBGrid2Exit(QObject* sender);
  void Q_Item_RequisicaoBeforePost(db::DataSet& dataSet);
  void SpeedButton1Click(QObject* sender);
  void b_ComprovanteClick(QObject* sender);
  void ppReport_DeclaracaoBeforePrint(report::Report& sender);
  void ppHeaderBand6BeforePrint(report::Band& sender);
  void AdrockRadioButton1Click(QObject* sender);
  // The returns panel.
  void qryMaterialDevolverAfterOpen(db::DataSet& dataSet);
  void btnDevolverClick(QObject* sender);
  void DBGrid1Enter(QObject* sender);
  void DBGrid1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
  void DBGrid1ColExit(QObject* sender);
  QString FormataQuantidade(const db::Field& sender, bool displayText) const;

  // The employee's name.
  QString NomeFuncionario(double CodFunc);

  // Re-evaluates the current item after its withdrawn quantity changed (leaving the grid, or a
  // label read written on the server): locks or unlocks the requisition entry and recalculates
  // the stock shown.
  void ValidaQuantidadeRetirada();
  // Aborts silently after its warning while the requisition waits for its workflow approval.
  void validaAprovacaoRequisicao();

  // The receipt's voucher road: the employee voucher prepared for the loaded requisition (its
  // employee and date, restricted to a document), shown modally and released when it closes.
  void showEmployeeVoucher();

 private:
  void buildToolBar();
  void buildHeader();
  void buildItemGrid();
  void buildReturnsPanel();
  void buildDataSets();
  void bindHandlers();
  void bindReturnsPanel();
  // Opens the returns list for the loaded requisition (year and number of the current item).
  void openMaterialDevolver();
  // TIPO_DEVOLUCAO of the current returns row from its type code.
  void describeReturnType();
  // Clears the requisition entry: both data sets closed, Edit7 and Label6 empty, the focus in
  // Edit7, the buttons that need a loaded requisition disabled.
  void resetRequisitionEntry(bool alsoReceipt);
  void setLoadedButtonsEnabled(bool on);
  void SetTestaMaior(bool value) { Fb_TestaMaior = value; }
  // Recalculates the stock shown for the current item against the server's stock.
  void AtualizaEstoqueAtual();
  // The item checks before a post (SaidaMaterialItems.cpp).
  void checkDurability();
  void checkTimeLimit();
  // Records the delivery confirmed by `usuario` (SaidaMaterialConfirmation.cpp).
  void ConfirmaSaida(const QString& usuario);
  // The receipt's declaration road: Q_Declaracao opened, the report previewed.
  void showDeclaration();
  void buildDeclaration();

  bool Fb_TestaMaior = false;
  QString FTipoRequisicao;
};

extern TF_Saida_Material* F_Saida_Material;

}  // namespace entrega
