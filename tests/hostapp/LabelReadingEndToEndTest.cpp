// entrega-host with the real library at a counter whose barcode reader is a pseudo-terminal:
// the example script opens the label dialog, this test writes three labels into the reader
// while the host plays, and the script sees them counted (the third refused).
#include "HostTestSupport.h"
#include "PseudoTerminal.h"
#include "SiteSetup.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "server/Server.h"
#include "server/demo/Demo.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A demo server file of the test's own, its generated passwords in `config`.
void createDemoServer(const QString& file, const QString& config) {
  const QByteArray previous = qgetenv("ENTREGA_CONFIG");
  qputenv("ENTREGA_CONFIG", config.toUtf8());
  server::DemoOptions options;
  options.cost = server::HashCost::Minimum;
  admin::initSite(file, true, options);
  qputenv("ENTREGA_CONFIG", previous);
}

// The "Qt. Ret." cell of each item row of a grid dump (titles first, then rows).
QStringList withdrawnColumn(const QStringList& dump) {
  const QStringList titles = dump.value(0).split(QStringLiteral(" | "));
  const qsizetype column = titles.indexOf(QStringLiteral("Qt. Ret."));
  QStringList cells;
  for (qsizetype i = 1; i < dump.size(); ++i)
    cells << dump[i].split(QStringLiteral(" | ")).value(column);
  return cells;
}

TEST(LabelReadingEndToEndTest, TheReadersLabelsAreCountedWhileTheScriptPlays) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString config = dir.filePath(QStringLiteral("entrega.conf"));
  const QString db = dir.filePath(QStringLiteral("demo.db"));
  createDemoServer(db, config);

  // Counter BALCAO02 of company 2: its reader's row names the pseudo-terminal.
  serialtest::PseudoTerminal reader;
  {
    auto owner = server::openAsOwner(db);
    auto q = db::makeTempQuery(owner->databaseName());
    q->setSql(
        {QStringLiteral("UPDATE ORVEX_PCP.PARAMETRO_BALANCA SET PORTA_LEITOR = :PORTA "
                        "WHERE ESTACAO = 'BALCAO02'")});
    q->paramByName(QStringLiteral("PORTA")).setAsString(reader.slavePath());
    q->execSql();
  }

  QProcessEnvironment env;
  env.insert(QStringLiteral("ENTREGA_CONFIG"), config);
  env.insert(QStringLiteral("ClientName"), QStringLiteral("BALCAO02"));
  const QString shots = dir.filePath(QStringLiteral("shots"));
  const std::unique_ptr<QProcess> host = hostapp::startHost(
      {QStringLiteral("--db"), db, QStringLiteral("--company"), QStringLiteral("2"),
       QStringLiteral("--script"), QStringLiteral(ENTREGA_EXAMPLES_DIR "/label-reading.txt"),
       QStringLiteral("--out"), shots},
      env);
  ASSERT_TRUE(host);

  // The script takes this screenshot once the dialog is open with its reader.
  const QString ready = shots + QStringLiteral("/leitor-pronto.png");
  const bool opened = QTest::qWaitFor(
      [&] { return QFileInfo::exists(ready) || host->state() == QProcess::NotRunning; }, 60000);
  ASSERT_TRUE(opened && QFileInfo::exists(ready))
      << host->readAllStandardError().toStdString() << host->readAllStandardOutput().toStdString();
  reader.write("1\r\n");
  QTest::qWait(50);
  reader.write("1\r");  // the end of a label in two writes
  QTest::qWait(50);
  reader.write("\n1\r\n");

  const hostapp::HostRun run = hostapp::finishHost(host.get());
  EXPECT_FALSE(run.crashed) << run.err.toStdString();
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
  const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4) << "two dumps of the one-item list: " << run.out.toStdString();
  EXPECT_EQ(withdrawnColumn(lines.mid(0, 2)), QStringList{"2"}) << "two labels counted";
  EXPECT_EQ(withdrawnColumn(lines.mid(2, 2)), QStringList{""}) << "both reversed";
  EXPECT_TRUE(QFileInfo::exists(shots + QStringLiteral("/etiqueta-material.png")));
}

TEST(LabelReadingEndToEndTest, TheCompanyMustBeACode) {
  const hostapp::HostRun run =
      hostapp::runHost({QStringLiteral("--db"), QStringLiteral("x.db"), QStringLiteral("--company"),
                        QStringLiteral("zero")});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.err.contains(QStringLiteral("--company needs a company code, not \"zero\"")))
      << run.err.toStdString();
}

}  // namespace
