// TF_Vale_Funcionario: "Emissão Vale para Funcionários (Materiais)". Totals an employee's
// discounted stock-account entries for a period (optionally of one document), splits the amount
// into monthly installments and prints one voucher page per installment on the dot-matrix
// printer, storing one row per installment as the pages go out, either for the whole amount ("Por
// Documento") or per material ("Por Itens", installments edited in a grid). One class over several
// files: TF_Vale_Funcionario.cpp (controls, layout by mode, showing), ValeFuncionarioFields.cpp
// (the fields' handlers and the refresh) and ValeFuncionarioPrint.cpp (printing, storing the
// installments, the page).
#pragma once

#include "ValeFuncionarioParcelas.h"

#include "print/TF_Print_Form.h"

#include "platform/textprint/TextReport.h"
#include "platform/words/Extenso.h"

#include <QString>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace db {
class DataSet;
class Query;
class UpdateSql;
}  // namespace db

namespace ui {
class CurrencyEdit;
class DataGrid;
class DateEdit;
class Panel;
class SpeedButton;
}  // namespace ui

namespace entrega {

class TF_Vale_Funcionario : public TF_Print_Form {
  Q_OBJECT
 public:
  explicit TF_Vale_Funcionario(QWidget* parent = nullptr);

  // Top panel.
  ui::Panel* Panel1;
  QCheckBox* CheckBox2;
  QGroupBox* RadioGroup1;  // "Requisição" (0) / "Devolução" (1)
  QRadioButton* RadioGroup1Requisicao;
  QRadioButton* RadioGroup1Devolucao;
  QLabel* Label1;
  ui::CurrencyEdit* Edit1;
  ui::SpeedButton* b_Funcionario;
  QLabel* Label4;
  QLabel* Label8;
  ui::CurrencyEdit* Edit5;
  QLabel* Label2;
  ui::DateEdit* DateEdit1;
  QLabel* Label3;
  ui::DateEdit* DateEdit2;
  QCheckBox* CheckBox1;
  QLabel* Label5;
  ui::CurrencyEdit* Edit2;
  QLabel* Label6;
  ui::CurrencyEdit* Edit3;
  QLabel* Label7;
  ui::CurrencyEdit* Edit4;
  QCheckBox* CheckBox3;
  QGroupBox* RadioGroup2;  // "Tipos de Impressão": "Por Documento" (0) / "Por Itens" (1)
  QRadioButton* RadioGroup2PorDocumento;
  QRadioButton* RadioGroup2PorItens;
  // Items of "Por Itens".
  QGroupBox* GroupBox1;
  ui::DataGrid* DBGrid1;

  // Data sets.
  db::Query* Q_Vale_Funcionario;
  db::Query* Q_Vale_Documentos;
  db::Query* Q_Item_Vale_Funcionario;
  db::UpdateSql* UpdateSQL1;  // no statements: grid edits stay in the cache
  db::Query* Q_Grava_Vales;
  db::Query* Q_Vales_Gravados;  // the installments already stored for a document and material

  // The text-mode report and the amount in words.
  textprint::TextReport RDprint1;
  words::TExtenso Extenso1;

  // Installments of the voucher being printed; the last frame row written on the page; the
  // value of the installment on that page.
  int Parcelas = 0;
  int Linha = 0;
  double ValorParcela = 0;

  // The chosen items of the two radio groups.
  int RadioGroup1Index() const;
  void setRadioGroup1Index(int index);
  int RadioGroup2Index() const;

  // Handlers.
  void FormShow(QObject* sender) override;
  void B_VisualizaClick(QObject* sender) override;
  void B_ImprimeClick(QObject* sender) override;
  void CheckBox2Click(QObject* sender);
  void RadioGroup1Click(QObject* sender);
  void CheckBox1Click(QObject* sender);
  void CheckBox1Exit(QObject* sender);
  void RadioGroup2Click(QObject* sender);
  void Edit1Exit(QObject* sender);
  void Edit1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
  void b_FuncionarioClick(QObject* sender);
  void Edit5Exit(QObject* sender);
  void Edit3Exit(QObject* sender);
  void DateEdit1Enter(QObject* sender);
  void DBGrid1Enter(QObject* sender);
  void DBGrid1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
  void DBGrid1ColExit(QObject* sender);
  void Q_Vale_FuncionarioAfterOpen(db::DataSet& dataSet);
  void Q_Item_Vale_FuncionarioAfterOpen(db::DataSet& dataSet);
  // Prints the vouchers of the mode chosen; the "&Visualiza" button as sender skips the print
  // dialog.
  void Imprime_Relatorio(QObject* sender);

  // Reloads the expenses (or the items) for the employee, period and document on the screen. An
  // amount typed into the expenses under "Definir Valor" is kept while the employee and the
  // document stay the same.
  void AtualizaTela();
  // Stores the installments of one voucher set, one row each, inside the caller's savepoint.
  void Grava_Vale(double numero_documento, const vale::VoucherSet& set);
  // The frame and captions of one voucher page; the data of the current voucher over it.
  void MontarLayout();
  void ImprimirDados();

 private:
  void buildControls();
  void buildGrid();
  void buildDataSets();
  void bindHandlers();
  // "Por Documento": 300 high, items hidden, the three money fields editable; "Por Itens": 462
  // high, items shown, those fields disabled.
  void applyModeLayout();
  void imprimePorDocumento(QObject* sender);
  void imprimePorItens(QObject* sender);
  // With "Gravar Vales" on, the installments need a document: without one the user is told,
  // the focus goes to the number and false comes back.
  bool documentoParaGravar();
  // The set of `count` installments of `valor` out of `total` for `material`; when the print
  // stores, the set already stored for this year, document and material takes its place.
  vale::VoucherSet planSet(double material, double valor, int count, double total);
  // The installments stored for this year, the document and `material`; empty when none.
  vale::VoucherSet storedSet(double material);
  // One page per installment of `set`, from the page the report stands on.
  void composeSet(const vale::VoucherSet& set);
  // The sets of the print not stored yet, all in one savepoint, right before the pages go out.
  void storeSets();
  // "Por Itens": the value per voucher follows the row's installments and expenses.
  void recomputeValorVale();
  // What the expenses were loaded or typed for: employee and document.
  QString totalKey() const;
  // The print dialog unless previewing; false when it was cancelled. Its choice of a printer or
  // a file is where the text-mode report sends its pages.
  bool choosePrinter(QObject* sender);
  // Shows the report's setup dialog; the pages go out when the report closes.
  void finishReport();
  QString tipoDocumento() const;  // "DEV" for "Devolução", else "REQ"
  void plainMessage(const QString& text);

  // The sets of the report being made, and the document they belong to.
  std::vector<vale::VoucherSet> sets_;
  double documentoImpresso_ = 0;
  // The employee and document of the expenses on the screen (empty before the first refresh).
  QString totalKey_;
};

extern TF_Vale_Funcionario* F_Vale_Funcionario;

}  // namespace entrega
