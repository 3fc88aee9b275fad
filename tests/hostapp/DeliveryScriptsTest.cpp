// Whole deliveries played through entrega-host on a demo server of their own, checked on the
// server afterwards: confirmed with a password, confirmed with a badge, refused in every way
// (nothing written), and two counters confirming the same requisition at the same moment.
#include "DeliveryFootprint.h"
#include "HostTestSupport.h"
#include "QtPrinters.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "server/Server.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

namespace {

using Rows = QList<QVariantList>;

// Each test gets its own temporary folder, settings file and server, since the fixture is built
// anew and SetUp has the host create the server. A test then plays a script with host() and reads
// the result by opening the server file as its owner, so the checks rest on the rows written and
// not only on what the host printed.
class DeliveryScriptsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Set before the first host() run: the creation writes its passwords to this file, and
    // passwordOf reads them from the same path.
    env.insert(QStringLiteral("ENTREGA_CONFIG"), dir.filePath(QStringLiteral("entrega.conf")));
    db = dir.filePath(QStringLiteral("demo.db"));
    // The demo server, made by the host as a site makes it.
    const hostapp::HostRun created =
        host({QStringLiteral("--demo")}, QStringLiteral("expect F_Saida_Material "
                                                        "Entrega de Materiais\n"));
    // A fatal failure in SetUp keeps the test body from running, so no test plays on a server that
    // was not made.
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
  }

  // Plays `script` (a file of examples/, or a text) on the demo server.
  hostapp::HostRun host(QStringList args, const QString& scriptText = {},
                        const QString& example = {}) {
    // A non-empty `example` wins and `scriptText` is then ignored. The folder is a macro joined to
    // "/" at compile time, as QStringLiteral takes only a literal.
    const QString script =
        example.isEmpty() ? hostapp::writeFile(dir.path(), QStringLiteral("script.txt"), scriptText)
                          : QStringLiteral(ENTREGA_EXAMPLES_DIR "/") + example;
    args << QStringLiteral("--db") << db << QStringLiteral("--script") << script
         << QStringLiteral("--out") << dir.filePath(QStringLiteral("shots"));
    return hostapp::runHost(args, env);
  }

  // A demo password from the settings file the demo creation wrote.
  QString passwordOf(const QString& user) const {
    // The application's own user is kept under another key than the demo users: ALMOX2 is read
    // from demoUsers/ALMOX2, ENTREGA_APP from server/password. A key that is not there gives an
    // empty string, which expectNoPassword refuses.
    QSettings file(dir.filePath(QStringLiteral("entrega.conf")), QSettings::IniFormat);
    return user == QLatin1String("ENTREGA_APP")
               ? file.value(QStringLiteral("server/password")).toString()
               : file.value(QStringLiteral("demoUsers/") + user).toString();
  }

  static void expectNoPassword(const hostapp::HostRun& run, const QString& password) {
    // Every string contains the empty one, so an empty password would fail the two checks below
    // for the wrong reason. The fatal failure leaves only this helper; the calling test goes on.
    ASSERT_FALSE(password.isEmpty());
    EXPECT_FALSE(run.out.contains(password, Qt::CaseInsensitive));
    EXPECT_FALSE(run.err.contains(password, Qt::CaseInsensitive));
  }

  // Rows of owner statements on the server file (see screentest::rowsOf).
  Rows rowsOf(const QStringList& statements, const QVariantMap& binds = {}) const {
    auto owner = server::openAsOwner(db);
    return screentest::rowsOf(owner->databaseName(), statements, binds);
  }

  // Changes the server directly, to prepare a state before the host is started.
  void exec(const QString& sql) const {
    auto owner = server::openAsOwner(db);
    auto q = db::makeTempQuery(owner->databaseName());
    q->setSql({sql});
    q->execSql();
  }

  Rows deliveryOf(int number) const { return rowsOf(screentest::deliveryOfSql(), {{"N", number}}); }
  Rows footprint() const { return rowsOf(screentest::deliveryFootprintSql()); }

  // Removed with everything in it when the fixture is destroyed: server, settings, scripts and
  // pictures.
  QTemporaryDir dir;
  QProcessEnvironment env;
  QString db;
};

TEST_F(DeliveryScriptsTest, ADeliveryConfirmedWithThePassword) {
  const hostapp::HostRun run = host({}, {}, QStringLiteral("deliver-with-password.txt"));
  EXPECT_FALSE(run.crashed);
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  expectNoPassword(run, passwordOf("ENTREGA_APP"));
  // The whole list is compared, so a row too many fails as surely as a missing one.
  EXPECT_EQ(deliveryOf(7), (Rows{{0, 1.0, "ENTREGA_APP"},
                                 {1, 1.0, 1.0, 1.0},
                                 {2, 1.0, 3.0, "S", 1.0},
                                 {3, 2.0, 1.0, 3.0, 1.0, "S"}}));
}

TEST_F(DeliveryScriptsTest, ADeliveryConfirmedWithABadge) {
  // Company 2 reads labels: the reader writes the withdrawn quantities first.
  exec(
      "UPDATE /*PRG# 7787*/ ORVEX_MAT.ITEM_REQUISICAO SET QUANTIDADE_RETIRADA = "
      "(QUANTIDADE_RETIRADA + 2) WHERE ANO_REQUISICAO = 2026 AND NUMERO_REQUISICAO = 12 AND "
      "CODIGO_MATERIAL = 1");
  const hostapp::HostRun run = host({QStringLiteral("--company"), QStringLiteral("2")}, {},
                                    QStringLiteral("deliver-with-badge.txt"));
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  expectNoPassword(run, passwordOf("ALMOX2"));
  // The 2 added before the run shows here as 2.0 where the password delivery has 1.0.
  EXPECT_EQ(deliveryOf(12), (Rows{{0, 1.0, "ALMOX2"},
                                  {1, 1.0, 2.0, 2.0},
                                  {2, 1.0, 4.0, "S", 2.0},
                                  {3, 7.0, 1.0, 4.0, 2.0, "N"}}));
}

TEST_F(DeliveryScriptsTest, RefusedDeliveriesWriteNothing) {
  const Rows before = footprint();
  const hostapp::HostRun run = host({}, {}, QStringLiteral("refused-deliveries.txt"));
  // Asserted first, because a script that stopped early would also leave the footprint unchanged.
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(footprint(), before);
}

// Two counters load requisition 2026/11 and confirm it at the same moment: one delivery, one set
// of movements and account entries, and the other counter told so in the error dialog.
TEST_F(DeliveryScriptsTest, TwoCountersConfirmingTheSameRequisitionDeliverItOnce) {
  // Everything up to the typed password happens before `signal pronto`; only the confirming click
  // is left after `wait-signal vai`, which brings the two confirmations as close together as
  // possible.
  const QString script =
      hostapp::writeFile(dir.path(), QStringLiteral("balcao.txt"), QStringLiteral(R"(
type EdtAno 2026
type Edit7 11
key Tab
select DBGrid2 1 Qt. Ret.
type DBGrid2 1
key Enter
modal TF_VerificaSenha
click B_Confirma
  type-password Senha ENTREGA_APP
  signal pronto
  wait-signal vai
  unattended
  click SpeedButton2
)"));
  // QProcess cannot be copied, hence the shared pointers. Destroying one kills a process still
  // running, so an early return from a failed ASSERT leaves no counter behind.
  QList<std::shared_ptr<QProcess>> counters;
  QStringList outs;
  for (int i = 0; i < 2; ++i) {
    // A folder for each counter, balcao0 and balcao1, keeps the signal files of one from being
    // taken for the other's.
    outs << dir.filePath(QStringLiteral("balcao%1").arg(i));
    auto process = std::make_shared<QProcess>();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // setProcessEnvironment replaces the inherited environment, so the fixture's variables are
    // added to the system's.
    e.insert(env);
    process->setProcessEnvironment(e);
    process->start(QStringLiteral(ENTREGA_HOST_PATH),
                   {QStringLiteral("--db"), db, QStringLiteral("--script"), script,
                    QStringLiteral("--out"), outs.last()});
    ASSERT_TRUE(process->waitForStarted(10000));
    counters << process;
  }
  QElapsedTimer waited;
  waited.start();
  // Neither counter is released until both are ready, otherwise the first could finish its
  // delivery before the second had loaded the requisition.
  while (!(QFileInfo::exists(outs[0] + "/pronto") && QFileInfo::exists(outs[1] + "/pronto"))) {
    ASSERT_LT(waited.elapsed(), 60000) << "the counters never got ready";
    QThread::msleep(5);
  }
  // An empty file named as the awaited signal lets the counter go on.
  for (const QString& out : outs) hostapp::writeFile(out, QStringLiteral("vai"), QString());
  QString said;
  for (const auto& process : counters) {
    ASSERT_TRUE(process->waitForFinished(120000));
    const QString out = QString::fromUtf8(process->readAllStandardOutput());
    const QString err = QString::fromUtf8(process->readAllStandardError());
    EXPECT_EQ(process->exitCode(), 0) << err.toStdString();
    // Which counter wins is not fixed, so the outputs are joined and the messages counted over
    // both: one confirmation and one refusal, whichever process said them.
    said += out;
  }
  EXPECT_EQ(said.count(QStringLiteral("message: Confirmação Concluída, Deseja Imprimir o "
                                      "Comprovante?")),
            1)
      << said.toStdString();
  EXPECT_EQ(said.count(QStringLiteral("form TF_Erro: Requisição 2026/11 já foi atendida.")), 1)
      << said.toStdString();
  EXPECT_EQ(deliveryOf(11), (Rows{{0, 1.0, "ENTREGA_APP"},
                                  {1, 4.0, 1.0, 1.0},
                                  {2, 4.0, 3.0, "S", 1.0},
                                  {3, 6.0, 4.0, 3.0, 1.0, "N"}}));
}

}  // namespace
