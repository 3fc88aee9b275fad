// Several entrega-host and entrega-admin processes writing one server file at the same moment:
// two counters confirm different requisitions, a third takes returns, two read labels of the
// same item while admin tools write that item's label reads too. Every process ends well and the
// file holds every write once.
#include "DeliveryFootprint.h"
#include "HostTestSupport.h"
#include "QtPrinters.h"
#include "RobustnessSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <iostream>
#include <vector>

namespace {

using robustness::Rows;

QString example(const QString& name) {
  QFile file(QStringLiteral(ENTREGA_EXAMPLES_DIR "/") + name);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("no example " + name.toStdString());
  return QString::fromUtf8(file.readAll());
}

// Label reads typed at counter 2 (no reader at this workstation) on material 1 of requisition
// 2026/12: three reads; once the test has counted them, one reversal of the three, and once it
// has counted again, the way out (the screen lets go of a requisition only when nothing is
// withdrawn and unconfirmed).
constexpr int kReadsPerCounter = 3;
const char* const kLabelReads = R"(
type EdtAno 2026
type Edit7 12
key Tab
modal TF_Etiqueta
click b_LerEtiqueta
  signal pronto
  wait-signal vai
  type EdMaterial 1
  key Enter
  type EdMaterial 1
  key Enter
  type EdMaterial 1
  key Enter
  signal lido
  wait-signal estorna
  click rgOperacao_1
  type EdQuantidade 3
  type EdMaterial 1
  key Enter
  signal estornado
  wait-signal fim
  key Enter
  click B_Sair
)";

constexpr int kAdminReads = 3;

struct Counter {
  QString name;
  QString script;
  QStringList args;
};

struct Finished {
  QString name;
  hostapp::HostRun run;
};

const QStringList kCompany2{QStringLiteral("--company"), QStringLiteral("2")};

// `count` admin tools writing one label read each (`delta`: 1, or -1 for a reversal).
std::vector<std::unique_ptr<QProcess>> startAdmins(const robustness::Site& site, int delta,
                                                   int count) {
  std::vector<std::unique_ptr<QProcess>> admins;
  for (int i = 0; i < count; ++i) admins.push_back(robustness::startLabelRead(site, delta));
  return admins;
}

void finishAdmins(std::vector<std::unique_ptr<QProcess>>& admins, QList<Finished>& finished) {
  for (const auto& admin : admins) {
    hostapp::HostRun run;
    if (admin && !admin->waitForFinished(60000)) admin->kill();
    if (admin && admin->exitStatus() == QProcess::NormalExit) run.exitCode = admin->exitCode();
    if (admin) run.err = QString::fromUtf8(admin->readAllStandardError());
    finished.append({QStringLiteral("admin"), run});
  }
  admins.clear();
}

void signalAll(const QStringList& outs, const QString& name) {
  for (const QString& out : outs) hostapp::writeFile(out, name, QString());
}

TEST(Concurrency, ProcessesWritingAtOnceLeaveEveryWriteOnce) {
  const robustness::Site site;
  // Room for every read of the item (two are approved).
  site.exec(
      QStringLiteral("UPDATE ORVEX_MAT.ITEM_REQUISICAO SET QUANTIDADE_APROVADA = 100 "
                     "WHERE ANO_REQUISICAO = 2026 AND NUMERO_REQUISICAO = 12 AND "
                     "CODIGO_MATERIAL = 1"));
  const auto labels = [&] { return robustness::labelsRead(site); };
  const double labelsBefore = labels();
  const QString newMovementsSql = QStringLiteral(
      "SELECT TIPO_ORIGEM, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, OPERACAO, QUANTIDADE FROM "
      "ORVEX_MAT.MOVIMENTO_ESTOQUE WHERE ID_MOVIMENTO > :LAST ORDER BY 1, 2");
  const QVariant lastMovement =
      site.rowsOf({QStringLiteral("SELECT MAX(ID_MOVIMENTO) FROM ORVEX_MAT.MOVIMENTO_ESTOQUE")})
          .value(0)
          .value(1);
  const QString entriesSql =
      QStringLiteral("SELECT COUNT(*) FROM ORVEX_MAT.CONTA_CORRENTE_ESTOQUE");
  const int entriesBefore = site.rowsOf({entriesSql}).value(0).value(1).toInt();

  const QList<Counter> counters{
      {QStringLiteral("delivery-60"),
       robustness::pausedBefore(robustness::threeItemsDeliveryScript(),
                                QStringLiteral("click SpeedButton2")),
       {}},
      {QStringLiteral("delivery-7"),
       robustness::pausedBefore(example(QStringLiteral("deliver-with-password.txt")),
                                QStringLiteral("click SpeedButton2")),
       {}},
      {QStringLiteral("returns"),
       robustness::pausedBefore(example(QStringLiteral("returns.txt")),
                                QStringLiteral("click btnDevolver")),
       {}},
      {QStringLiteral("labels-a"), QString::fromUtf8(kLabelReads), kCompany2},
      {QStringLiteral("labels-b"), QString::fromUtf8(kLabelReads), kCompany2}};
  const qsizetype kLabelCounters = 2;  // the last ones

  // Every counter brought to the moment before its write.
  std::vector<std::unique_ptr<QProcess>> hosts;
  QStringList outs;
  for (const Counter& c : counters) {
    outs << site.folder(c.name);
    hosts.push_back(robustness::startHost(
        site, hostapp::writeFile(site.folder(QStringLiteral("scripts")), c.name + ".txt", c.script),
        outs.last(), c.args));
    ASSERT_TRUE(hosts.back()) << c.name.toStdString();
  }
  const auto waitForAll = [&](const QString& name, qsizetype from) {
    for (qsizetype i = from; i < counters.size(); ++i)
      if (!robustness::waitForFile(outs[i] + QLatin1Char('/') + name, *hosts[size_t(i)])) {
        ADD_FAILURE() << counters[i].name.toStdString() << " never signalled " << name.toStdString()
                      << ": " << hostapp::finishHost(hosts[size_t(i)].get()).err.toStdString();
        return false;
      }
    return true;
  };
  ASSERT_TRUE(waitForAll(QStringLiteral("pronto"), 0));

  // All at once: the admin tools started, every counter let go.
  QElapsedTimer took;
  took.start();
  auto admins = startAdmins(site, 1, kAdminReads);
  signalAll(outs, QStringLiteral("vai"));
  QList<Finished> finished;
  for (qsizetype i = 0; i < counters.size() - kLabelCounters; ++i)
    finished.append({counters[i].name, hostapp::finishHost(hosts[size_t(i)].get())});
  finishAdmins(admins, finished);
  const bool read = waitForAll(QStringLiteral("lido"), counters.size() - kLabelCounters);
  std::cout << "[ writers ] " << counters.size() + kAdminReads << " processes wrote within "
            << took.elapsed() << " ms of being let go\n";

  // Both deliveries whole, once.
  EXPECT_EQ(site.deliveryOf(robustness::kThreeItems), robustness::threeItemsDelivered());
  EXPECT_EQ(site.deliveryOf(7), (Rows{{0, 1.0, "ENTREGA_APP"},
                                      {1, 1.0, 1.0, 1.0},
                                      {2, 1.0, 3.0, "S", 1.0},
                                      {3, 2.0, 1.0, 3.0, 1.0, "S"}}));
  // João's gloves and apron returned, the apron with the type picked, his boots kept.
  EXPECT_EQ(
      site.rowsOf({QStringLiteral("SELECT CODIGO_MATERIAL, NVL(DEVOLVIDO, 0), ID_TIPO_DEVOLUCAO, "
                                  "USUARIO_DEVOLUCAO FROM ORVEX_MAT.CONTA_CORRENTE_ESTOQUE WHERE "
                                  "CODIGO_FUNCIONARIO = 1 AND OPERACAO = 'S' ORDER BY 1")}),
      (Rows{{0, 1.0, 1.0, 1.0, "ENTREGA_APP"},
            {0, 3.0, 0.0, QVariant(), QVariant()},
            {0, 15.0, 1.0, 2.0, "ENTREGA_APP"}}));
  // The stock moved once per delivered item and per returned one; one account entry per item.
  EXPECT_EQ(site.rowsOf({newMovementsSql}, {{QStringLiteral("LAST"), lastMovement}}),
            (Rows{{0, "DEV", 1.0, 3.0, "E", 2.0},
                  {0, "DEV", 15.0, 3.0, "E", 1.0},
                  {0, "REQ", 1.0, 3.0, "S", 1.0},
                  {0, "REQ", 7.0, 1.0, "S", 10.0},
                  {0, "REQ", 11.0, 1.0, "S", 50.0},
                  {0, "REQ", 13.0, 2.0, "S", 2.0}}));
  EXPECT_EQ(site.rowsOf({entriesSql}).value(0).value(1).toInt(), entriesBefore + 4);
  // Every label read counted, none twice.
  EXPECT_EQ(labels(), labelsBefore + kLabelCounters * kReadsPerCounter + kAdminReads);

  // The reads taken back at once: the admin tools' first, then both counters' reversals.
  if (read) {
    admins = startAdmins(site, -1, kAdminReads);
    finishAdmins(admins, finished);
    signalAll(outs.mid(counters.size() - kLabelCounters), QStringLiteral("estorna"));
    if (waitForAll(QStringLiteral("estornado"), counters.size() - kLabelCounters)) {
      EXPECT_EQ(labels(), labelsBefore);
    }
    signalAll(outs.mid(counters.size() - kLabelCounters), QStringLiteral("fim"));
  }
  for (qsizetype i = counters.size() - kLabelCounters; i < counters.size(); ++i)
    finished.append({counters[i].name, hostapp::finishHost(hosts[size_t(i)].get())});

  for (const Finished& f : finished) {
    EXPECT_FALSE(f.run.crashed) << f.name.toStdString();
    EXPECT_EQ(f.run.exitCode, 0) << f.name.toStdString() << ": " << f.run.err.toStdString()
                                 << f.run.out.toStdString();
  }
  EXPECT_EQ(site.integrityCheck(), QStringLiteral("ok"));
}

}  // namespace
