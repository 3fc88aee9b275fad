// TF_Pesquisa_Requisicao_Saida: "Pesquisa Requisição para Saída", the search that finds a stock
// requisition when its number is not at hand. It lists requisitions served, not served or all,
// optionally within a period and for a material, an authoriser and a warehouse, and on OK hands
// the chosen one to the delivery screen that opened it. One class split over files by concern:
// TF_Pesquisa_Requisicao_Saida.cpp (components and layout), PesquisaRequisicaoFiltros.cpp (the
// filters, their lookups and their enabling rules) and PesquisaRequisicaoLista.cpp (showing,
// searching, the row colours and confirming).
#pragma once

#include "forms/TFilter.h"

#include <QString>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace db {
class Query;
}
namespace ui {
class DataGrid;
class DateEdit;
class Panel;
class RadioGroup;
class SpeedButton;
struct DrawCellArgs;
}  // namespace ui

namespace entrega {

// What the search reads from and writes into the delivery screen that opened it.
struct DeliveryScreenLink {
  QLineEdit* EdtAno = nullptr;        // receives the chosen year
  db::Query* Q_Requisicao = nullptr;  // reopened on the chosen requisition
  std::function<void(const QString&)> SetTipoRequisicao;
  std::function<double()> almoxarifado;  // the screen's warehouse code (0: all)
};

class TF_Pesquisa_Requisicao_Saida : public TFilter {
  Q_OBJECT
 public:
  explicit TF_Pesquisa_Requisicao_Saida(QWidget* parent = nullptr);
  ~TF_Pesquisa_Requisicao_Saida() override;

  // The screen the search serves; set by the screen before showing the dialog.
  DeliveryScreenLink deliveryScreen;
  // True once "&Cancela" was pressed; OK clears it, the window's close box leaves it.
  bool cancelou = false;
  // The requisition confirmed last (0 and 0 on an empty list).
  int NumeroRequisicao = 0;
  int AnoRequisicao = 0;

  // Filters.
  ui::Panel* Panel1;
  QCheckBox* CheckBox1;
  ui::DateEdit* MaskEdit1;
  QLabel* Label1;
  ui::DateEdit* MaskEdit2;
  QCheckBox* CheckBox2;
  QLineEdit* Edit1;
  ui::SpeedButton* b_material;
  QLabel* Label2;
  QCheckBox* CheckBox3;
  QLineEdit* Edit3;
  ui::SpeedButton* b_autorizante;
  QCheckBox* chbAlmoxarifado;
  QLineEdit* edtAlmoxarifado;
  ui::SpeedButton* btnAlmoxarifado;
  QLabel* lblAlmoxarifado;
  ui::RadioGroup* RadioGroup1;
  ui::SpeedButton* SpeedButton1;
  // The list and its colour legend.
  ui::DataGrid* DBGrid1;
  ui::Panel* Panel2;
  QLabel* Label3;
  QLabel* Label4;

  // The six lists, by state of service, without and with a period.
  db::Query* Q_Requisicao_Material;
  db::Query* Q_Requisicao_Material_Periodo;
  db::Query* Q_Requisicao_Autorizante;
  db::Query* Q_Requisicao_Autorizante_Periodo;
  db::Query* Q_Requisicao_Todas;
  db::Query* Q_Requisicao_Todas_Periodo;

  void FormCreate(QObject* sender) override;
  void FormShow(QObject* sender) override;
  void FormClose(QObject* sender, ui::CloseAction& action) override;
  void FormDestroy(QObject* sender) override;
  void B_OKClick(QObject* sender) override;
  void B_CancelaClick(QObject* sender) override;
  // The search with the filters as they stand; changing a filter does not search by itself.
  void SpeedButton1Click(QObject* sender);
  void CheckBox1Click(QObject* sender);
  void CheckBox1KeyPress(QObject* sender, QChar& key);
  void CheckBox2Click(QObject* sender);
  void CheckBox3Click(QObject* sender);
  void chbAlmoxarifadoClick(QObject* sender);
  void Edit1Exit(QObject* sender);
  void Edit3Exit(QObject* sender);
  void edtAlmoxarifadoExit(QObject* sender);
  void Edit1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
  void Edit3KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
  void edtAlmoxarifadoKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
  void b_materialClick(QObject* sender);
  void b_autorizanteClick(QObject* sender);
  void btnAlmoxarifadoClick(QObject* sender);
  void DBGrid1DblClick(QObject* sender);
  void DBGrid1DrawColumnCell(ui::DrawCellArgs& cell);

 private:
  void buildFilters();
  void buildList();
  void fitTitles();
  void buildDataSets();
  void bindHandlers();
  // The list for the radio group's choice and the period box.
  db::Query* pickedQuery() const;
  std::array<db::Query*, 6> queries() const;
  // The enabled look of the period's date edits, without dates or focus.
  void applyPeriodState();
};

}  // namespace entrega
