// Several entrega-host and entrega-admin processes writing one server file at the same moment:
// two counters confirm different requisitions, a third takes returns, two read labels of the
// same item while admin tools write that item's label reads too. Every process ends well and the
// file holds every write once. And two counters reading the last label an item allows at once:
// one read counts, the other is refused.
#include "DeliveryFootprint.h"
#include "HostTestSupport.h"
#include "QtPrinters.h"
#include "RobustnessSupport.h"

#include "platform/settings/Settings.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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

// The last label that material 1 of 2026/12 allows (one of its two approved units is already
// withdrawn), read at a counter of company 2; then, once the test has counted, the material field
// left empty (the screen reads its items again) and the way out.
const char* const kLastLabel = R"(
type EdtAno 2026
type Edit7 12
key Tab
modal TF_Etiqueta
click b_LerEtiqueta
  signal pronto
  wait-signal vai
  unattended
  type EdMaterial 1
  key Enter
  signal lido
  wait-signal fim
  type EdMaterial ""
  key Enter
  click B_Sair
)";

// Two counters read that label at the same moment while a third session holds the server's
// write lock: both check the item as it stands (1 of 2) and both wait to write it. Once the lock
// is free, the write itself keeps the approved quantity: one read counts, the other is refused
// with the quantity as it then stands.
TEST(Concurrency, TwoCountersReadingTheLastLabelAtOncePassNoApprovedQuantity) {
  const robustness::Site site;
  site.exec(
      QStringLiteral("UPDATE ORVEX_MAT.ITEM_REQUISICAO SET QUANTIDADE_RETIRADA = 1 "
                     "WHERE ANO_REQUISICAO = 2026 AND NUMERO_REQUISICAO = 12 AND "
                     "CODIGO_MATERIAL = 1"));
  const QString refusal =
      QStringLiteral("A quantidade retirada (3) não pode ser maior que a quantidade aprovada (2)!");
  QProcessEnvironment env;
  // Each counter tells when its write starts, that is, waits for the lock.
  env.insert(QStringLiteral("ROBUSTNESS_SIGNAL_UPDATE"),
             QStringLiteral("escrevendo:ITEM_REQUISICAO"));
  env.insert(settings::environmentName(settings::Key::BusyTimeout), QStringLiteral("60000"));
  const QString script =
      hostapp::writeFile(site.folder(QStringLiteral("scripts")), QStringLiteral("ultima.txt"),
                         QString::fromUtf8(kLastLabel));
  std::vector<std::unique_ptr<QProcess>> hosts;
  QStringList outs;
  for (const char* name : {"balcao-a", "balcao-b"}) {
    outs << site.folder(QString::fromLatin1(name));
    hosts.push_back(robustness::startHost(site, script, outs.last(), kCompany2, true, env));
    ASSERT_TRUE(hosts.back()) << name;
  }
  const auto waitForAll = [&](const QString& name) {
    for (qsizetype i = 0; i < outs.size(); ++i)
      if (!robustness::waitForFile(outs[i] + QLatin1Char('/') + name, *hosts[size_t(i)])) {
        ADD_FAILURE() << "counter " << i << " never signalled " << name.toStdString() << ": "
                      << hostapp::finishHost(hosts[size_t(i)].get()).err.toStdString();
        return false;
      }
    return true;
  };
  ASSERT_TRUE(waitForAll(QStringLiteral("pronto")));
  for (const QString& out : outs)
    ASSERT_FALSE(QFileInfo::exists(out + QStringLiteral("/escrevendo"))) << "a write came early";

  {
    robustness::NativeFile holder(site.serverFile());
    holder.exec(QStringLiteral("BEGIN IMMEDIATE"));
    signalAll(outs, QStringLiteral("vai"));
    ASSERT_TRUE(waitForAll(QStringLiteral("escrevendo")));
    holder.exec(QStringLiteral("ROLLBACK"));
  }
  ASSERT_TRUE(waitForAll(QStringLiteral("lido")));
  EXPECT_EQ(robustness::labelsRead(site), 2.0);

  // Back to nothing withdrawn, so that each screen lets go of the requisition.
  site.exec(
      QStringLiteral("UPDATE ORVEX_MAT.ITEM_REQUISICAO SET QUANTIDADE_RETIRADA = 0 "
                     "WHERE ANO_REQUISICAO = 2026 AND NUMERO_REQUISICAO = 12 AND "
                     "CODIGO_MATERIAL = 1"));
  signalAll(outs, QStringLiteral("fim"));
  qsizetype refusals = 0;
  for (const auto& host : hosts) {
    const hostapp::HostRun run = hostapp::finishHost(host.get());
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    refusals += run.out.count(refusal);
  }
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(site.integrityCheck(), QStringLiteral("ok"));
}

}  // namespace
