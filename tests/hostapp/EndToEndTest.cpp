// entrega-host with the real library on a demo server it creates itself, playing the examples:
// loading requisition 2026/1, then the screen's refusals and the warehouse lookup.
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

TEST(EndToEndTest, ExamplesPlayOnTheDeliveryScreen) {
  const hostapp::DemoSite site;
  const hostapp::HostRun run = site.play(QStringLiteral("load-requisition.txt"));
  EXPECT_FALSE(run.crashed) << run.err.toStdString();
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
  const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4) << "titles and the three EPI items: " << run.out.toStdString();
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Material | Nome | Qt. Aprov. |")))
      << lines[0].toStdString();
  EXPECT_TRUE(QFileInfo::exists(site.out() + QStringLiteral("/requisicao-2026-1.png")));

  // The server made by the first run is used as it is.
  const hostapp::HostRun second = site.play(QStringLiteral("refusals.txt"));
  EXPECT_FALSE(second.crashed) << second.err.toStdString();
  EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
  EXPECT_FALSE(second.err.contains(QStringLiteral("created the demo server")));
  EXPECT_TRUE(second.out.startsWith(QStringLiteral("Nome | Almoxarifado\n")));

  const hostapp::HostRun lookup =
      hostapp::runHost({QStringLiteral("--db"), site.serverFile(), QStringLiteral("--script"),
                        QStringLiteral(ENTREGA_EXAMPLES_DIR "/warehouse-lookup.txt"),
                        QStringLiteral("--out"), site.out()},
                       site.env());
  EXPECT_FALSE(lookup.crashed) << lookup.err.toStdString();
  EXPECT_EQ(lookup.exitCode, 0) << lookup.err.toStdString();
  EXPECT_TRUE(QFileInfo::exists(site.out() + QStringLiteral("/pesquisa-almoxarifado.png")));
}

}  // namespace
