// entrega-host playing the employee voucher example for company 2: the receipt button opens the
// voucher, two installments are stored and their pages reach the file as ESC/P bytes.
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

namespace {

TEST(VoucherExampleTest, TheReceiptButtonPrintsTheEmployeesVouchersToAFile) {
  const QString library = QStringLiteral(ENTREGA_LIBRARY_PATH);
  if (library.isEmpty() || !QFileInfo::exists(library))
    GTEST_SKIP() << "the delivery library (target entrega) is not part of this build yet";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QProcessEnvironment env;
  env.insert(QStringLiteral("ENTREGA_CONFIG"), dir.filePath(QStringLiteral("entrega.conf")));
  const QString out = dir.filePath(QStringLiteral("out"));
  const hostapp::HostRun run = hostapp::runHost(
      {QStringLiteral("--db"), dir.filePath(QStringLiteral("demo.db")), QStringLiteral("--demo"),
       QStringLiteral("--company"), QStringLiteral("2"), QStringLiteral("--script"),
       QStringLiteral(ENTREGA_EXAMPLES_DIR "/employee-voucher.txt"), QStringLiteral("--out"), out},
      env);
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
