// TF_ProcessarContabilizacaoInconsistencia: the form, its grid over the recorded
// inconsistencies, and its handlers.
#include "TF_ProcessarContabilizacaoInconsistencia.h"

#include "InconsistenciaStatements.h"
#include "data/SharedRoutines.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/AlignLayout.h"
#include "platform/ui/Components.h"
#include "platform/ui/Connect.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"

#include <QHeaderView>

namespace entrega {

// Shows the recorded accounting inconsistencies in a read-only grid and prints the same data set
// as a report. The constructor creates the query, binds the grid and the report to it and opens it
// last. create() then runs FormCreate, which prepares the company and period texts. Those texts
// stay in two strings until printing starts, when RelatorioBeforePrint copies them into the header
// labels.
TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent) {
  setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
  setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
  setClientSize(885, 560);
  setBorderStyle(ui::BorderStyle::Sizeable);
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

  auto* divider = ui::make<QFrame>(ToolBar1, "ToolButton1");
  divider->setFrameShape(QFrame::VLine);
  divider->setFrameShadow(QFrame::Sunken);
  divider->resize(8, 26);
  ToolBar1->addControl(divider);
  ToolButton1 = divider;

  B_Imprime = ui::make<ui::SpeedButton>(ToolBar1, "B_Imprime");
  B_Imprime->setText(QStringLiteral("&Imprime"));
  B_Imprime->setToolTip(QStringLiteral("Imprimir o relatório"));
  ui::setToolButtonFont(B_Imprime);
  B_Imprime->resize(65, 26);
  ToolBar1->addControl(B_Imprime);
  ui::onClick(B_Imprime, this, [this] { B_ImprimeClick(B_Imprime); });

  Q_Inconsistencia = ui::make<db::Query>(this, "Q_Inconsistencia");
  Q_Inconsistencia->setSql(inconsistencia::inconsistenciasSql());
  // Both buildGrid and buildRelatorio bind to this pointer, so it must be set before either is
  // called.
  DS_Inconsistencia = Q_Inconsistencia;

  buildGrid();
  buildRelatorio();
  // An error raised here leaves through the constructor, before create() has a form to hand out.
  Q_Inconsistencia->open();
}

// Defined here, where Report.h is included, because the unique_ptr members need the complete
// report types to delete them; the header only declares those types.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::buildGrid() {
  cxGrid1 = ui::make<ui::DataGrid>(this, "cxGrid1");
  alignLayout()->addWidget(cxGrid1, ui::Align::Client);
  cxGrid1->setReadOnly(true);
  cxGrid1->setRowIndicator(false);
  struct Column {
    const char* field;
    const char* title;
    int width;
  };
  // The description takes the rest of the width.
  const Column columns[] = {{"CODIGO_EMPRESA", "Empresa", 76},
                            {"DATA", "Data", 74},
                            {"CHAVE", "Chave", 69},
                            {"ESPECIE", "Espécie", 126},
                            {"DOCUMENTO", "Documento", 146},
                            {"DESCRICAO", "Descrição", 100}};
  // Field names are plain ASCII, while the titles hold accented letters and therefore need
  // fromUtf8. Order counts: the date formatting below addresses column 1 (DATA) and the footer
  // count column 0 (CODIGO_EMPRESA), so moving an entry means changing those indexes too.
  for (const Column& c : columns)
    cxGrid1->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width)
        .setTitleAlignment(Qt::AlignCenter);
  // With the last section stretched, the 100 given for DESCRICAO does not fix its width on screen.
  cxGrid1->horizontalHeader()->setStretchLastSection(true);
  // The day of the inconsistency, as the report prints it.
  cxGrid1->column(1).textOf = [](const QVariant& value) {
    // A null date shows as an empty cell; otherwise the time of day is dropped.
    return db::isNull(value) ? QString() : db::dateToStr(value.toDateTime().date());
  };
  cxGrid1->addFooterCount(0, QStringLiteral("Total:,0"));
  cxGrid1->setDataSet(DS_Inconsistencia);
}

ui::FormPtr<TF_ProcessarContabilizacaoInconsistencia>
TF_ProcessarContabilizacaoInconsistencia::create(QWidget* parent) {
  // The smart pointer takes the form before FormCreate runs, so a failure there frees it while the
  // exception goes on to the caller. captured holds the exception and the rethrow passes it on
  // unchanged.
  ui::FormPtr<TF_ProcessarContabilizacaoInconsistencia> form(
      new TF_ProcessarContabilizacaoInconsistencia(parent));
  if (std::exception_ptr failure = ui::captured([&] { form->FormCreate(form.get()); }))
    std::rethrow_exception(failure);
  return form;
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* sender) {
  TF_Single_Form5::FormCreate(sender);
  // The current company code is converted to a number for the name lookup.
  sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
  // Two reads of the server clock: the period runs from today to today.
  const QDateTime from = DataHoraServidor();
  const QDateTime to = DataHoraServidor();
  sPeriodoContabil = db::dateToStr(from.date()) + QStringLiteral(" a ") + db::dateToStr(to.date());
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*) {
  // buildRelatorio leaves the device on the screen, so it has to be switched before print.
  Relatorio->device = report::Device::Printer;
  Relatorio->print(this);
}

// The labels are found by the names buildHeader gives them. If one is renamed there, find yields
// null and its line stays blank without an error.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(report::Report& sender) {
  if (auto* empresa = sender.find<report::Label>(QStringLiteral("pplbEmpresa")))
    empresa->text = sEmpresaContabil;
  if (auto* periodo = sender.find<report::Label>(QStringLiteral("pplbPeriodo")))
    periodo->text = sPeriodoContabil;
}

}  // namespace entrega
