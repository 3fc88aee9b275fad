// A server file whose write lock another session holds: a writer waits for the busy timeout (a
// site setting), then fails with a message that says to try again, never hangs, writes nothing,
// and succeeds once the lock is gone.
#include "DeliveryFootprint.h"
#include "HostTestSupport.h"
#include "QtPrinters.h"
#include "RobustnessSupport.h"

#include "platform/settings/Settings.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <iostream>

namespace {

using robustness::Rows;

// Beyond the busy timeout, what a process may take to start, fail and end (a slow machine, a
// sanitized build); less than the default wait minus the site's, so that a wait that ignores the
// setting is caught.
constexpr int kSlackMs = 3000;

const QString kBusyTimeout = settings::environmentName(settings::Key::BusyTimeout);

struct Wait {
  const char* name;
  const char* setting;  // ENTREGA_BUSY_TIMEOUT; empty: not set
  int expectedMs;
};

void PrintTo(const Wait& wait, std::ostream* os) {
  *os << wait.name;
}

std::string waitName(const ::testing::TestParamInfo<Wait>& info) {
  return info.param.name;
}

class AdminOnABusyServer : public ::testing::TestWithParam<Wait> {};

TEST_P(AdminOnABusyServer, GivesUpAfterTheBusyTimeoutAndSucceedsOnceFree) {
  const robustness::Site site;
  const double before = robustness::labelsRead(site);
  QProcessEnvironment env;
  env.insert(kBusyTimeout, QString::fromLatin1(GetParam().setting));
  {
    robustness::NativeFile holder(site.serverFile());
    holder.exec(QStringLiteral("BEGIN IMMEDIATE"));
    QElapsedTimer took;
    took.start();
    const auto admin = robustness::startLabelRead(site, 1, env);
    ASSERT_TRUE(admin);
    const bool ended = admin->waitForFinished(GetParam().expectedMs + kSlackMs);
    const qint64 ms = took.elapsed();
    if (!ended) admin->kill();
    ASSERT_TRUE(ended) << "still waiting after " << ms << " ms";
    const QString err = QString::fromUtf8(admin->readAllStandardError());
    std::cout << "[ busy    ] " << GetParam().name << ": gave up after " << ms << " ms\n";
    EXPECT_GE(ms, GetParam().expectedMs);
    EXPECT_NE(admin->exitCode(), 0);
    EXPECT_TRUE(err.contains(QStringLiteral("ORA-00054"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("try again"))) << err.toStdString();
  }
  EXPECT_EQ(robustness::labelsRead(site), before) << "the refused statement wrote";

  const auto again = robustness::startLabelRead(site, 1, env);
  ASSERT_TRUE(again);
  ASSERT_TRUE(again->waitForFinished(30000));
  EXPECT_EQ(again->exitCode(), 0) << again->readAllStandardError().toStdString();
  EXPECT_EQ(robustness::labelsRead(site), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Busy, AdminOnABusyServer,
                         ::testing::Values(Wait{"TheDefaultWait", "", 5000},
                                           Wait{"TheSitesWait", "1500", 1500}),
                         waitName);

// The setting's values: milliseconds, the default when unset or not a number, and a bound.
TEST(BusyTimeoutSetting, IsReadInMillisecondsWithinItsBounds) {
  struct Case {
    const char* value;
    int ms;
  };
  const Case cases[] = {{"", settings::kBusyTimeoutDefaultMs},
                        {"250", 250},
                        {" 2000 ", 2000},
                        {"0", 0},
                        {"soon", settings::kBusyTimeoutDefaultMs},
                        {"-1", settings::kBusyTimeoutDefaultMs},
                        {"86400000", settings::kBusyTimeoutMaxMs}};
  const QByteArray name = kBusyTimeout.toLatin1();
  const QByteArray kept = qgetenv(name.constData());
  for (const Case& c : cases) {
    qputenv(name.constData(), c.value);
    EXPECT_EQ(settings::busyTimeoutMs(), c.ms) << c.value;
  }
  qputenv(name.constData(), kept);
}

// The storekeeper confirms while another session writes: after the site's wait the error
// dialog says to try again, nothing is written, and the same confirmation, pressed again once
// the server is free, delivers the requisition whole.
TEST(HostOnABusyServer, ConfirmationSaysToTryAgainAndSucceedsOnTheRetry) {
  const robustness::Site site;
  const QString retry = QStringLiteral(R"(
modal TF_Erro
  expect Memo1 Registro em uso por outro usuário. Tente novamente em instantes.
  signal recusado
  wait-signal livre
  click SpeedButton1
modal TF_VerificaSenha
click B_Confirma
  type-password Senha ENTREGA_APP
  click SpeedButton2
)");
  QString script = robustness::pausedBefore(robustness::threeItemsDeliveryScript(),
                                            QStringLiteral("click SpeedButton2"));
  script.replace(QStringLiteral("  click SpeedButton2\n"),
                 QStringLiteral("  click SpeedButton2\n") + retry);
  const QString out = site.folder(QStringLiteral("busy"));
  QProcessEnvironment env;
  env.insert(kBusyTimeout, QStringLiteral("1500"));
  const auto host = robustness::startHost(site,
                                          hostapp::writeFile(site.folder(QStringLiteral("scripts")),
                                                             QStringLiteral("busy.txt"), script),
                                          out, {}, false, env);
  ASSERT_TRUE(host);
  ASSERT_TRUE(robustness::waitForFile(out + QStringLiteral("/pronto"), *host))
      << hostapp::finishHost(host.get()).err.toStdString();
  const Rows before = site.rowsOf(screentest::deliveryFootprintSql());
  qint64 ms = 0;
  {
    robustness::NativeFile holder(site.serverFile());
    holder.exec(QStringLiteral("BEGIN IMMEDIATE"));
    QElapsedTimer took;
    took.start();
    hostapp::writeFile(out, QStringLiteral("vai"), QString());
    const bool refused =
        robustness::waitForFile(out + QStringLiteral("/recusado"), *host, 1500 + kSlackMs);
    ms = took.elapsed();
    if (!refused) host->kill();
    ASSERT_TRUE(refused) << "no refusal after " << ms
                         << " ms: " << hostapp::finishHost(host.get()).err.toStdString();
  }
  std::cout << "[ busy    ] the confirmation gave up after " << ms << " ms\n";
  EXPECT_GE(ms, 1500);
  EXPECT_EQ(site.rowsOf(screentest::deliveryFootprintSql()), before) << "the refusal wrote";
  hostapp::writeFile(out, QStringLiteral("livre"), QString());
  const hostapp::HostRun run = hostapp::finishHost(host.get());
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
  EXPECT_EQ(site.deliveryOf(robustness::kThreeItems), robustness::threeItemsDelivered());
}

}  // namespace
