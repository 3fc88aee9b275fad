// The declaration of requisition 2026/900 (500 items, several pages) on a demo server: from a
// click of the receipt button to its first page painted in the preview window, and to the PDF
// file written by the preview's print button. Budgets: first page 0.5 s, PDF 1 s.
#include "SiteSetup.h"
#include "delivery/TF_Saida_Material.h"
#include "platform/db/Database.h"
#include "platform/report/Viewer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Modal.h"
#include "platform/ui/PrintDialogs.h"
#include "print/ReportHooks.h"
#include "print/TF_Preview.h"
#include "server/Server.h"
#include "server/demo/Demo.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// Times how long the receipt button takes to show a declaration and to print it. The first call of
// bench() builds a server file in a temporary directory and a delivery form with the requisition
// loaded, which both benchmarks share. receipt() installs a PreviewRun as modal host and print
// service, then clicks the button; run() drives the preview inside that click and leaves its
// readings in fields, which receipt() reports as manual time. The form has to be released before
// the application object.
struct Bench {
  QTemporaryDir dir;
  std::unique_ptr<db::Database> database;
  ui::FormPtr<entrega::TF_Saida_Material> form;

  Bench() {
    qputenv("ENTREGA_CONFIG", dir.filePath("entrega.conf").toUtf8());
    const QString path = dir.filePath("bench.db");
    server::DemoOptions options;
    options.cost = server::HashCost::Minimum;
    admin::initSite(path, true, options);
    database = std::make_unique<db::Database>();
    database->setDatabaseName(QStringLiteral("Data_Base"));
    database->setDriverName(QStringLiteral("ORACLE"));
    database->setParams({QStringLiteral("SERVER NAME=") + path});
    database->open();
    entrega::installReportHooks();
    form = ui::createForm<entrega::TF_Saida_Material>();
    form->show();
    form->EdtAno->setText(QStringLiteral("2026"));
    form->Edit7->setText(QStringLiteral("900"));
    ui::guarded([&] { form->Edit7Exit(form->Edit7); });
  }
};

Bench& bench() {
  static Bench instance;
  return instance;
}

// Runs the preview: painted on screen, then (when asked) printed to a PDF file.
class PreviewRun : public ui::ModalHost, public ui::PrintDialogService {
 public:
  QElapsedTimer clock;
  qint64 firstPage = 0;
  qint64 pdfDone = 0;
  int pages = 0;
  QString pdf;

  // Runs inside the receipt button's click, so the readings are ready when performClick returns in
  // receipt(). The clock is not restarted between them: pdfDone includes the time to the first
  // page.
  int run(QDialog& dialog) override {
    auto& preview = static_cast<entrega::TF_Preview&>(dialog);
    ui::showForDriving(dialog);
    while (!preview.Executed) QCoreApplication::processEvents();
    // repaint() paints at once, where update() would only queue the painting, so the reading below
    // covers the painted page.
    preview.ppViewer1->viewport()->repaint();
    firstPage = clock.nsecsElapsed();
    pages = preview.ppViewer1->pageCount();
    if (!pdf.isEmpty()) {
      ui::performClick(preview.B_Imprime);
      pdfDone = clock.nsecsElapsed();
    }
    dialog.hide();
    return QDialog::Rejected;
  }
  // Sends the printing to the file in pdf whatever the request asks.
  ui::PrintTarget choose(const ui::PrintRequest&) override { return ui::PrintTarget::toFile(pdf); }
};

void receipt(benchmark::State& state, bool toPdf) {
  Bench& b = bench();
  PreviewRun run;
  ui::ScopedModalHost modals(&run);
  ui::ScopedPrintDialogService printers(&run);
  if (toPdf) run.pdf = b.dir.filePath("declaracao.pdf");
  for (auto _ : state) {
    // A file left by the previous iteration would satisfy the check below even if this click wrote
    // none.
    if (toPdf) QFile::remove(run.pdf);
    run.clock.start();
    ui::performClick(b.form->b_Comprovante);
    const qint64 elapsed = toPdf ? run.pdfDone : run.firstPage;
    if (toPdf && !QFile::exists(run.pdf)) state.SkipWithError("no PDF written");
    // Manual time is given in seconds: 250,000,000 ns become 0.25.
    state.SetIterationTime(double(elapsed) / 1e9);
  }
  state.counters["pages"] = run.pages;
}

void BM_DeclarationFirstPageOnScreen(benchmark::State& state) {
  receipt(state, false);
}

void BM_DeclarationToPdf(benchmark::State& state) {
  receipt(state, true);
}

BENCHMARK(BM_DeclarationFirstPageOnScreen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_DeclarationToPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // The static Bench outlives the application object, which widgets must not, so its form goes
  // here.
  bench().form.reset();
  entrega::removeReportHooks();
  benchmark::Shutdown();
  return 0;
}
