// entrega-host with the real library on a demo server it creates itself, playing the examples:
// loading requisition 2026/1, then the screen's refusals and the warehouse lookup.
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

TEST(EndToEndTest, ExamplesPlayOnTheDeliveryScreen) {
  const QString library = QStringLiteral(ENTREGA_LIBRARY_PATH);
  if (library.isEmpty() || !QFileInfo::exists(library))
    GTEST_SKIP() << "the delivery library (target entrega) is not part of this build yet";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A site of its own: the demo creation writes its generated passwords here.
  QProcessEnvironment env;
  env.insert(QStringLiteral("ENTREGA_CONFIG"), dir.filePath(QStringLiteral("entrega.conf")));
  const QString db = dir.filePath(QStringLiteral("demo.db"));
  const hostapp::HostRun run = hostapp::runHost(
      {QStringLiteral("--db"), db, QStringLiteral("--demo"), QStringLiteral("--script"),
       QStringLiteral(ENTREGA_EXAMPLES_DIR "/load-requisition.txt"), QStringLiteral("--out"),
       dir.filePath(QStringLiteral("shots"))},
      env);
  EXPECT_FALSE(run.crashed) << run.err.toStdString();
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
  const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4) << "titles and the three EPI items: " << run.out.toStdString();
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Material | Nome | Qt. Aprov. |")))
      << lines[0].toStdString();
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("shots/requisicao-2026-1.png"))));

  // The server made by the first run is used as it is.
  const hostapp::HostRun second = hostapp::runHost(
      {QStringLiteral("--db"), db, QStringLiteral("--demo"), QStringLiteral("--script"),
       QStringLiteral(ENTREGA_EXAMPLES_DIR "/refusals.txt")},
      env);
  EXPECT_FALSE(second.crashed) << second.err.toStdString();
  EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
  EXPECT_FALSE(second.err.contains(QStringLiteral("created the demo server")));
  EXPECT_TRUE(second.out.startsWith(QStringLiteral("Nome | Almoxarifado\n")));

  const hostapp::HostRun lookup =
      hostapp::runHost({QStringLiteral("--db"), db, QStringLiteral("--script"),
                        QStringLiteral(ENTREGA_EXAMPLES_DIR "/warehouse-lookup.txt"),
                        QStringLiteral("--out"), dir.filePath(QStringLiteral("shots"))},
                       env);
  EXPECT_FALSE(lookup.crashed) << lookup.err.toStdString();
  EXPECT_EQ(lookup.exitCode, 0) << lookup.err.toStdString();
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("shots/pesquisa-almoxarifado.png"))));
}

}  // namespace
