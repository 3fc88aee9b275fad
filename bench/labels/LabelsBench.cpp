// Label reading end to end on requisition 2026/900 (500 items) of a scaled demo server
// (ENTREGA_BENCH_SCALE, default 100: 100,000 materials, 1,000,000 movements): labels written
// into a pseudo-terminal that the label dialog's reader reads, each cut into a packet, applied
// to its item on the server and followed by the delivery screen's item list read again.
// Reports reads per second one label at a time (each waits for the previous one to show) and
// for a continuous stream, and checks that every read counted once.
#include "PseudoTerminal.h"
#include "ScriptedDialogs.h"
#include "ScriptedModals.h"
#include "SiteSetup.h"

#include "delivery/TF_Saida_Material.h"
#include "labels/TF_Etiqueta.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Modal.h"
#include "server/Server.h"
#include "server/demo/Demo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>

#include <thread>

namespace {

QTextStream out(stdout);

// The labels of `count` reads that no approved quantity refuses: material 1001 + i takes
// i % 5 + 1 reads, so the items are taken round after round.
QList<int> labels(int count) {
  QList<int> codes;
  for (int round = 0; codes.size() < count && round < 5; ++round)
    for (int i = 1; i <= 500 && codes.size() < count; ++i)
      if (i % 5 + 1 > round) codes << 1000 + i;
  return codes;
}

double withdrawnTotal() {
  auto q = db::makeTempQuery();
  q->setSql(
      {QStringLiteral("SELECT SUM(QUANTIDADE_RETIRADA) T FROM ORVEX_MAT.ITEM_REQUISICAO "
                      "WHERE ANO_REQUISICAO = 2026 AND NUMERO_REQUISICAO = 900")});
  q->open();
  return q->field(0).asFloat();
}

// Lets the screens work until the delivery list has been read `count` times or `seconds`
// pass; the event loop sleeps between events, so the waiting costs no processor time.
bool waitForReloads(db::DataSet& items, const int& reloads, int count, int seconds) {
  if (reloads >= count) return true;
  QEventLoop loop;
  const QMetaObject::Connection c = QObject::connect(
      &items, &db::DataSet::opened, &loop,
      [&] {
        if (reloads >= count) loop.quit();
      },
      Qt::QueuedConnection);
  QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
  loop.exec();
  QObject::disconnect(c);
  return reloads >= count;
}

// Processor time of the process so far (all its threads), in milliseconds.
double cpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  qputenv("ENTREGA_CONFIG", dir.filePath(QStringLiteral("entrega.conf")).toUtf8());
  const int scale = qEnvironmentVariableIsSet("ENTREGA_BENCH_SCALE")
                        ? qEnvironmentVariableIntValue("ENTREGA_BENCH_SCALE")
                        : 100;
  const int reads = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
  const QString path = dir.filePath(QStringLiteral("bench.db"));
  serialtest::PseudoTerminal reader;
  {
    QElapsedTimer timer;
    timer.start();
    server::DemoOptions options;
    options.scale = scale;
    options.cost = server::HashCost::Minimum;
    admin::initSite(path, true, options);
    auto owner = server::openAsOwner(path);
    auto q = db::makeTempQuery(owner->databaseName());
    q->setSql(
        {QStringLiteral("UPDATE ORVEX_PCP.PARAMETRO_BALANCA SET PORTA_LEITOR = :P WHERE "
                        "ESTACAO = 'BALCAO01'")});
    q->paramByName(QStringLiteral("P")).setAsString(reader.slavePath());
    q->execSql();
    out << "scale " << scale << " demo server built in " << timer.elapsed() << " ms\n";
  }
  qputenv("ClientName", "BALCAO01");

  db::Database database;
  database.setDatabaseName(QStringLiteral("Data_Base"));
  database.setDriverName(QString::fromLatin1(server::kDriverName));
  database.setParams({QStringLiteral("SERVER NAME=") + path});
  database.open();

  ui::ScriptedDialogs dialogs;  // no box may show: each one is a failure
  QStringList failures;
  dialogs.onFailure = [&](const QString& m) { failures << m; };
  ui::ScopedDialogService dialogService(&dialogs);
  ui::ScriptedModals modals;
  modals.onFailure = [&](const QString& m) { failures << m; };
  ui::ScopedModalHost modalHost(&modals);
  ui::setExceptionHandler([&](const std::exception& e) { failures << ui::exceptionMessage(e); });

  auto form = ui::createForm<entrega::TF_Saida_Material>();
  form->show();
  form->EdtAno->setText(QStringLiteral("2026"));
  form->Edit7->setText(QStringLiteral("900"));
  ui::guarded([&] { form->Edit7Exit(form->Edit7); });
  int reloads = 0;
  QObject::connect(form->Q_Item_Requisicao, &db::DataSet::opened, [&] { ++reloads; });
  QCoreApplication::processEvents();

  const QList<int> codes = labels(reads);
  const int half = int(codes.size()) / 2;
  double oneAtATime = 0;
  double stream = 0;
  double oneCpu = 0;
  double streamCpu = 0;
  db::DataSet& items = *form->Q_Item_Requisicao;
  modals.expect(QStringLiteral("F_Etiqueta"), [&](QDialog& d) {
    auto& dialog = static_cast<entrega::TF_Etiqueta&>(d);
    if (!dialog.ComPortLeitor->connected()) {
      failures << QStringLiteral("the reader did not open");
      return dialog.B_Sair->click();
    }
    // One label at a time: each is written when the previous one shows on the screen.
    QElapsedTimer clock;
    clock.start();
    double cpu = cpuMs();
    for (int i = 0; i < half; ++i) {
      reader.write(QByteArray::number(codes[i]) + "\r\n");
      if (!waitForReloads(items, reloads, i + 1, 10)) break;
    }
    oneAtATime = half * 1000.0 / double(clock.elapsed());
    oneCpu = (cpuMs() - cpu) / half;

    // A continuous stream, written by a thread of its own as fast as the line takes it.
    const int rest = int(codes.size()) - half;
    clock.restart();
    cpu = cpuMs();
    std::thread writer([&] {
      for (int i = half; i < codes.size(); ++i) reader.write(QByteArray::number(codes[i]) + "\r\n");
    });
    waitForReloads(items, reloads, int(codes.size()), 120);
    stream = rest * 1000.0 / double(clock.elapsed());
    streamCpu = (cpuMs() - cpu) / rest;
    writer.join();
    waitForReloads(items, reloads, int(codes.size()) + 1, 1);  // a read counted twice shows now
    dialog.B_Sair->click();
  });
  ui::guarded([&] { form->b_LerEtiquetaClick(form->b_LerEtiqueta); });

  const double total = withdrawnTotal();
  out << "reads: " << codes.size() << ", delivery list reloads: " << reloads
      << ", withdrawn on the server: " << total << "\n";
  out << "one label at a time: " << qRound(oneAtATime) << " reads/s ("
      << QString::number(1000.0 / oneAtATime, 'f', 2) << " ms per read, "
      << QString::number(oneCpu, 'f', 2) << " ms of processor time)\n";
  out << "continuous stream: " << qRound(stream) << " reads/s ("
      << QString::number(streamCpu, 'f', 2) << " ms of processor time per read)\n";
  for (const QString& f : failures) out << "failure: " << f << "\n";
  out.flush();
  form.reset();
  const bool exact = failures.isEmpty() && reloads == codes.size() && total == codes.size();
  if (!exact) out << "FAILED: reads lost, doubled or refused\n";
  return exact ? 0 : 1;
}
