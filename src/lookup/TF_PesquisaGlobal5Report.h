// TF_PesquisaGlobal5Report: the lookup for one or several rows. It searches as the variant-5
// lookup does, takes its call from a parameter record, can show a column of check boxes with
// buttons to mark all rows, clear the marks and invert them, can filter on an active flag, and
// returns a list of texts. No screen of the library opens it; a host may, through Open or the
// meta-call OpenFromHost. Split over TF_PesquisaGlobal5Report.cpp (components and Open) and
// PesquisaGlobal5ReportList.cpp (the search, the marks and the row colours).
#pragma once

#include "TF_PesquisaGlobal5.h"

#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;

namespace db {
class UpdateSql;
}
namespace ui {
struct DrawCellArgs;
}

namespace entrega {

// What a caller fills before each Open; reset after every call.
struct TParametrosPesquisa {
  QString Sql;                   // the caller's select, each column aliased with its caption
  QVariant ResultField = 1;      // 1-based column returned; with several rows, counted after SEL
  QVariant DefaultField = 2;     // 1-based entry of the column list preselected for searching
  QVariant DefaultOperator = 3;  // 1-based entry of the operator list ("Contendo")
  QString nomeCampoAtivo;        // upper-case name of an active-flag column (1 = active), or empty
  pgStyle Style = pgWordSearch;  // kept for callers; the search panel always shows
  bool utilizaMultiplasSelecao = false;  // several rows: the first column, SEL, holds the marks
};

class TF_PesquisaGlobal5Report : public TF_PesquisaGlobal5 {
  Q_OBJECT
 public:
  explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

  TParametrosPesquisa parametrosPesquisa;

  // Shows the caller's statement and, when confirmed, returns the texts of column ResultField:
  // of the current row; in multi-select mode of the only row listed (marked or not), else of
  // every marked row in list order (possibly none). Nothing on cancellation or on any failure,
  // which is not reported. The parameters are reset afterwards either way.
  std::optional<QStringList> Open();
  // The same for a host that reaches the shared instance through Qt's meta-object system: the
  // keys of `parametros` (Sql, ResultField, DefaultField, DefaultOperator, nomeCampoAtivo,
  // utilizaMultiplasSelecao) fill the record; the result is a QStringList, or null for nothing.
  Q_INVOKABLE QVariant OpenFromHost(const QVariantMap& parametros);

  void LimpaParametros();
  // The statement rebuilt from Sql with the two marker lines, and opened.
  void MontaConsulta();

  void FormCreate(QObject* sender) override;
  void FormShow(QObject* sender) override;
  void FormCloseQuery(QObject* sender, bool& canClose) override;
  void done(int result) override;
  // The list keeps the statement's own order.
  void DBGrid1TitleClick(ui::GridColumn& Column) override;
  void chkAtivosClick(QObject* sender);
  void chkInativosClick(QObject* sender);
  void cxGrid1DBTableView1DblClick(QObject* sender);
  void cxGrid1DBTableView1CustomDrawCell(ui::DrawCellArgs& cell);
  void b_SelecionarTodosClick(QObject* sender);
  void b_DesmarcarTodosClick(QObject* sender);
  void b_InverterSelecaoClick(QObject* sender);

  db::UpdateSql* UPD_Query;  // holds no statements: marks never reach the server
  // The grid is the frame's list under its own name; its table view is the grid itself.
  ui::DataGrid* cxGrid1;
  ui::GridColumn* grdColunSelecionado;
  std::array<ui::GridColumn*, 9> dataColumns;  // cxGrid1DBTableView1Column2 to Column10
  ui::GridColumn* grdAtivo;
  ui::Panel* pnlAtivo;
  QCheckBox* chkAtivos;
  QCheckBox* chkInativos;
  ui::Panel* pnlMultiplasSelecao;
  ui::SpeedButton* b_SelecionarTodos;
  ui::SpeedButton* b_DesmarcarTodos;
  ui::SpeedButton* b_InverterSelecao;

 protected:
  // The search: the statement rebuilt, the condition of the search fields and, with the active
  // filter, the line on the flag; a message and a silent end when neither state is chosen.
  void runSearch() override;

 private:
  // Binds the grid's columns to the open statement's and fills the column list.
  void bindColumns();
  void fitColumns();
  // Sets every row's mark from its old one, rows posted one by one, the current row kept.
  void setMarks(const std::function<double(const QVariant& old)>& mark);
  QStringList resultList();
  bool activeFilterOn() const;

  int selColumn_ = -1;          // position of SEL in the statement
  QString activeFieldName_;     // the flag column as the statement names it
  int closingResult_ = 0;       // the result a close under way ends with
  bool fitToContents_ = false;  // columns as wide as their contents, else sharing the width
};

// The shared instance: created at library start, freed when the library is unloaded.
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

}  // namespace entrega
