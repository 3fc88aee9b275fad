// entrega-host as a process with the test plug-in: the calls in order, the rows the plug-in
// reads, exit statuses, the failure report, screenshots, and no password in any output.
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Runs the host executable as a child process and judges it from outside, by its exit status, its
// two output streams and the screenshot it saves. Most tests go through play(), which writes the
// script into the test's folder, adds the common arguments and returns the finished run; tests
// that need missing or unusual arguments call hostapp::runHost directly. The server file and its
// settings are shared through TestServer, while the work folder is new for each test. Status 0
// means the run passed, 1 that it failed, and 2 that the arguments or the script text were
// refused.
class HostProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first call also sets $ENTREGA_CONFIG in this process. The child copies that environment,
    // so this has to come before a host is started.
    server = &hostapp::TestServer::instance();
    // A fatal failure in SetUp keeps the test body from running, so no script is written to a
    // folder that does not exist.
    ASSERT_TRUE(work.isValid());
  }

  // The script name is fixed because the failure tests look for it in messages such as
  // "roteiro.txt:3:". A second call in the same test overwrites the first script, which works
  // because runHost returns only after its wait for the child.
  hostapp::HostRun play(const QString& script, QStringList extra = {},
                        const QProcessEnvironment& env = {}) {
    const QString path = hostapp::writeFile(work.path(), QStringLiteral("roteiro.txt"), script);
    QStringList args{QStringLiteral("--db"),      server->serverFile(),
                     QStringLiteral("--library"), QStringLiteral(HOSTAPP_PLUGIN_PATH),
                     QStringLiteral("--script"),  path};
    args << extra;
    return hostapp::runHost(args, env);
  }

  void expectNoPassword(const hostapp::HostRun& run) {
    // Every string contains the empty string, so with an empty password both checks below would
    // fail for the wrong reason.
    ASSERT_FALSE(server->password().isEmpty());
    EXPECT_FALSE(run.out.contains(server->password()));
    EXPECT_FALSE(run.err.contains(server->password()));
  }

  // Not owned: the instance is a static object that outlives each fixture.
  hostapp::TestServer* server = nullptr;
  QTemporaryDir work;
};

TEST_F(HostProcessTest, PlaysTheScriptBetweenDBSyncAndLibExit) {
  // Only the path is made here, not the folder, so the image check further down also needs the
  // host to create it.
  const QString shots = work.filePath(QStringLiteral("shots"));
  // Tab takes the focus out of Edit1, and the label is then expected to read "Saiu: abc", so the
  // typed text has to reach the screen before the focus leaves.
  const hostapp::HostRun run = play(QStringLiteral("# the test screen\n"
                                                   "expect lblModal 1\n"
                                                   "type Edit1 abc\n"
                                                   "key Tab\n"
                                                   "expect Label1 Saiu: abc\n"
                                                   "dump lblParametros\n"
                                                   "screenshot tela\n"),
                                    {QStringLiteral("--out"), shots});
  EXPECT_FALSE(run.crashed) << run.err.toStdString();
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QString serverFile = QFileInfo(server->serverFile()).absoluteFilePath();
  // The output ends with a line break. Without SkipEmptyParts the last element would be an empty
  // string instead of the LibExit line.
  const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // first() and last() need a list that is not empty, so this has to stop the test when the output
  // is too short.
  ASSERT_GE(lines.size(), 4) << run.out.toStdString();
  EXPECT_EQ(lines.first(), QStringLiteral("test plug-in: DBSync"));
  EXPECT_EQ(lines.value(1), QStringLiteral("SERVER NAME=") + serverFile);
  EXPECT_EQ(lines.value(2), QStringLiteral("USER NAME=ENTREGA_APP"));
  EXPECT_TRUE(lines.contains(QStringLiteral("DEFAULT COMPANY=1")));
  EXPECT_TRUE(lines.contains(QStringLiteral("LANGUAGE=1")));
  EXPECT_EQ(lines.last(), QStringLiteral("test plug-in: LibExit"));
  // Looks for the word and not the value, so it also catches a password row that is printed empty
  // or masked, which expectNoPassword would miss.
  EXPECT_FALSE(run.out.contains(QStringLiteral("PASSWORD")));
  // The script has seven lines, but the comment is not a step: two expects, type, key, dump and
  // screenshot make six.
  EXPECT_TRUE(run.err.contains(QStringLiteral("passed (6 steps)"))) << run.err.toStdString();
  // QImage is null when the file is missing and also when it cannot be decoded. The script names
  // only "tela"; the host adds ".png".
  EXPECT_FALSE(QImage(shots + QStringLiteral("/tela.png")).isNull());
  expectNoPassword(run);
}

TEST_F(HostProcessTest, TheCompanyOfTheSessionIsHandedToTheLibrary) {
  const hostapp::HostRun run = play(QStringLiteral("dump lblParametros\n"),
                                    {QStringLiteral("--company"), QStringLiteral("2")});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("DEFAULT COMPANY=2"))) << run.out.toStdString();
  EXPECT_EQ(play(QString(), {QStringLiteral("--company"), QStringLiteral("dois")}).exitCode, 2);
}

TEST_F(HostProcessTest, FailedStepExitsOneWithLineStepAndFinding) {
  const hostapp::HostRun run =
      play(QStringLiteral("type Edit1 abc\n"
                          "\n"
                          "expect Edit1 abd\n"
                          "expect Edit1 abc\n"));
  EXPECT_FALSE(run.crashed);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains(QStringLiteral("roteiro.txt:3: expect Edit1 abd: found \"abc\"")))
      << run.err.toStdString();
  EXPECT_TRUE(run.out.endsWith(QStringLiteral("test plug-in: LibExit\n")))
      << "the host still goes on to LibExit";
  expectNoPassword(run);
}

// An entry that answers ENTREGA_FAILED fails the run; a refused DBSync leaves the screen unopened,
// and LibExit is called in every case.
TEST_F(HostProcessTest, AnEntryThatReportsAFailureFailsTheRun) {
  for (const char* entry : {"DBSync", "executa_saida_material", "LibExit"}) {
    SCOPED_TRACE(entry);
    QProcessEnvironment env;
    // The plug-in is loaded in the child, so the entry it has to refuse is named through the
    // child's environment.
    env.insert(QStringLiteral("HOSTAPP_PLUGIN_REFUSE"), QString::fromLatin1(entry));
    // Only a refused LibExit comes after the screen was shown, so only that case can play a step.
    // The others get an empty script, so that the refused entry is the only thing that can fail.
    const bool screenOpens = QLatin1String(entry) == QLatin1String("LibExit");
    const hostapp::HostRun run =
        play(screenOpens ? QStringLiteral("dump lblModal\n") : QString(), {}, env);
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("%1 failed").arg(QLatin1String(entry))))
        << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList expected =
        screenOpens ? QStringList{"test plug-in: DBSync", "1", "test plug-in: LibExit"}
                    : QStringList{"test plug-in: DBSync", "test plug-in: LibExit"};
    // Compares the whole list, so a repeated or additional call fails too. Refusing DBSync and
    // refusing executa_saida_material print the same two lines; only the name in the error output
    // tells them apart.
    EXPECT_EQ(lines, expected);
  }
}

TEST_F(HostProcessTest, UnexpectedMessageReportsItsText) {
  // No answer or expect-message step follows the click, which is what makes the box unexpected.
  const hostapp::HostRun run = play(QStringLiteral("click B_Mensagem\n"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains(QStringLiteral(
      "roteiro.txt:1: click B_Mensagem: unexpected message box: confirmation \"Confirma a "
      "operação ?\"")))
      << run.err.toStdString();
}

TEST_F(HostProcessTest, ScriptThatDoesNotParseIsAUsageError) {
  // The first line is valid, yet it must not play: the whole script is parsed before the library
  // is called.
  const hostapp::HostRun run = play(QStringLiteral("type Edit1 abc\nclik B_OK\n"));
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.err.contains(QStringLiteral("roteiro.txt:2: unknown command \"clik\"")))
      << run.err.toStdString();
  EXPECT_FALSE(run.out.contains(QStringLiteral("DBSync"))) << "nothing ran";
}

TEST_F(HostProcessTest, UsageErrors) {
  EXPECT_EQ(hostapp::runHost({}).exitCode, 2);
  EXPECT_EQ(hostapp::runHost({QStringLiteral("--db")}).exitCode, 2);
  EXPECT_EQ(
      hostapp::runHost({QStringLiteral("--db"), QStringLiteral("x"), QStringLiteral("--bogus")})
          .exitCode,
      2);
  // One value is a number below the first valid code, the other no number at all. The message is
  // checked as well, because status 2 alone could also come from the file name "x".
  for (const char* company : {"0", "dois"}) {
    const hostapp::HostRun bad = hostapp::runHost(
        {QStringLiteral("--db"), QStringLiteral("x"), QStringLiteral("--company"), company});
    EXPECT_EQ(bad.exitCode, 2) << company;
    EXPECT_TRUE(bad.err.contains(QStringLiteral("--company needs a company code"))) << company;
  }
  // /dev/null reads as an empty script, so the absent server file is the only thing left to
  // refuse.
  const hostapp::HostRun missing =
      hostapp::runHost({QStringLiteral("--db"), work.filePath(QStringLiteral("nenhum.db")),
                        QStringLiteral("--script"), QStringLiteral("/dev/null")});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_TRUE(missing.err.contains(QStringLiteral("does not exist (--demo creates it)")));
  const hostapp::HostRun help = hostapp::runHost({QStringLiteral("--help")});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.contains(QStringLiteral("--script SCRIPT")));
}

TEST_F(HostProcessTest, AScriptPlaysOnThePlatformAskedForOrTheEnvironments) {
  const QString script = QStringLiteral("expect lblModal 1\n");
  const hostapp::HostRun offscreen =
      play(script, {QStringLiteral("--platform"), QStringLiteral("offscreen")});
  EXPECT_EQ(offscreen.exitCode, 0) << offscreen.err.toStdString();
  // A platform that does not exist shows that the one named is the one tried.
  const hostapp::HostRun named =
      play(script, {QStringLiteral("--platform"), QStringLiteral("nenhuma")});
  // Qt aborts the process when it cannot load a platform plug-in, which shows up as a crash and
  // not as an exit status. Either outcome is accepted.
  EXPECT_TRUE(named.crashed || named.exitCode != 0);
  EXPECT_TRUE(named.err.contains(QStringLiteral("nenhuma"))) << named.err.toStdString();
  QProcessEnvironment env;
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("nenhuma"));
  const QString path = hostapp::writeFile(work.path(), QStringLiteral("env.txt"), script);
  // There is no --platform here, so the name in the error output can only come from the variable.
  const hostapp::HostRun fromEnvironment =
      hostapp::runHost({QStringLiteral("--db"), server->serverFile(), QStringLiteral("--library"),
                        QStringLiteral(HOSTAPP_PLUGIN_PATH), QStringLiteral("--script"), path},
                       env);
  EXPECT_TRUE(fromEnvironment.crashed || fromEnvironment.exitCode != 0);
  EXPECT_TRUE(fromEnvironment.err.contains(QStringLiteral("nenhuma")))
      << fromEnvironment.err.toStdString();
  EXPECT_EQ(
      hostapp::runHost({QStringLiteral("--db"), server->serverFile(), QStringLiteral("--platform")})
          .exitCode,
      2);
}

TEST_F(HostProcessTest, LibraryThatCannotBeLoadedFails) {
  const QString script = hostapp::writeFile(work.path(), QStringLiteral("s.txt"), QString());
  const hostapp::HostRun run = hostapp::runHost(
      {QStringLiteral("--db"), server->serverFile(), QStringLiteral("--library"),
       work.filePath(QStringLiteral("libnada.so")), QStringLiteral("--script"), script});
  // The arguments are well formed and the script is valid, so this is a failed run (1) and not a
  // usage error (2).
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains(QStringLiteral("cannot load"))) << run.err.toStdString();
}

}  // namespace
