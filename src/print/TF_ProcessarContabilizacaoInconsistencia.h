// TF_ProcessarContabilizacaoInconsistencia: the accounting inconsistencies that the server
// recorded for this session, listed in a grid and printed as a report. Opened by the error
// handler when an operation fails inside the online accounting integration.
#pragma once

#include "forms/TF_Single_Form5.h"
#include "platform/ui/Form.h"

#include <QString>
#include <memory>

class QWidget;

namespace db {
class DataSet;
class Query;
}  // namespace db

namespace report {
class Pipeline;
class Report;
}  // namespace report

namespace ui {
class DataGrid;
class SpeedButton;
}  // namespace ui

namespace entrega {

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
  Q_OBJECT
 public:
  // Builds the form and opens Q_Inconsistencia (raises what the open raises).
  explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
  ~TF_ProcessarContabilizacaoInconsistencia() override;

  // Builds the form and runs FormCreate. Unlike ui::createForm, a failure of the creation (the
  // query, the company or the server clock) frees the form and is raised to the caller, the
  // error handler, which reports it and still clears the inconsistencies.
  static ui::FormPtr<TF_ProcessarContabilizacaoInconsistencia> create(QWidget* parent = nullptr);

  // Base first; then the company and period lines of the report header.
  void FormCreate(QObject* sender) override;
  // Prints the report on the printer, the print dialog first.
  void B_ImprimeClick(QObject* sender);
  // Fills the header lines from sEmpresaContabil and sPeriodoContabil.
  void RelatorioBeforePrint(report::Report& sender);

  QWidget* ToolButton1;
  ui::SpeedButton* B_Imprime;
  ui::DataGrid* cxGrid1;
  db::Query* Q_Inconsistencia;
  // The data source of the grid and of the report's pipeline: the query itself, since views
  // bind to data sets directly.
  db::DataSet* DS_Inconsistencia;
  std::unique_ptr<report::Report> Relatorio;
  std::unique_ptr<report::Pipeline> Q_Relatorio;

  QString sEmpresaContabil;
  QString sPeriodoContabil;

 private:
  void buildGrid();
  void buildRelatorio();  // TF_ProcessarContabilizacaoInconsistenciaReport.cpp
};

// The form of the current error handler call; nullptr outside it.
extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

}  // namespace entrega
