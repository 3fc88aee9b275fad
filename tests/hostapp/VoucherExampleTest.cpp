// entrega-host playing the employee voucher example for company 2: the receipt button opens the
// voucher, two installments are stored and their pages reach the file as ESC/P bytes.
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {

TEST(VoucherExampleTest, TheReceiptButtonPrintsTheEmployeesVouchersToAFile) {
  if (!hostapp::libraryBuilt()) GTEST_SKIP() << "the delivery library is not part of this build";
  const hostapp::DemoSite site;
  const QString out = site.out();
  const hostapp::HostRun run = site.play(QStringLiteral("employee-voucher.txt"),
                                         {QStringLiteral("--company"), QStringLiteral("2")});
  EXPECT_FALSE(run.crashed) << run.err.toStdString();
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
  QFile printed(out + QStringLiteral("/vale-2025-50.prn"));
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
  const QByteArray bytes = printed.readAll();
  EXPECT_TRUE(
      bytes.startsWith("\x1B@\x1BP\x1B"
                       "2\x1B"
                       "C\x16"));
  EXPECT_EQ(bytes.count('\x0C'), 2);
  EXPECT_EQ(bytes.count("58,45"), 2);
  EXPECT_TRUE(bytes.contains("CINQUENTA E OITO REAIS E QUARENTA E CINCO CENTAVOS"));
  EXPECT_FALSE(QImage(out + QStringLiteral("/vale-funcionario.png")).isNull());
  EXPECT_FALSE(QImage(out + QStringLiteral("/vale-funcionario-visualizacao.png")).isNull());
}

}  // namespace
