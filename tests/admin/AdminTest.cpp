// entrega-admin as a site runs it: init, user (password from standard input), grant, and sql with
// its output format and its stop at the first error.
#include "OdbcSite.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// What one run of the tool left behind. The two streams are kept apart because the tests check
// which of them a text went to.
struct Outcome {
  // Starts at a value that none of the tests expects, so an unfilled outcome cannot pass for a
  // result.
  int exitCode = -1;
  QString out;
  QString err;
};

// Runs the real program as a child process, with the server file and the settings file in one
// temporary folder. Each test gets a fresh fixture and so a fresh folder; within a test the runs
// share both files, which is how a later run finds what init stored.
class AdminTest : public ::testing::Test {
 protected:
  // Only names the server file. It does not exist until a test runs init, and some tests rely on
  // its absence.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath("server.db");
  }

  Outcome admin(const QStringList& args, const QByteArray& input = {}) const {
    return adminWith(dir_.filePath("entrega.conf"), args, input);
  }

  // entrega-admin with the settings file `config`.
  Outcome adminWith(const QString& config, const QStringList& args,
                    const QByteArray& input = {}) const {
    // The arguments go to the program as a list, without a shell, so "*" and quoted SQL arrive as
    // written.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Points the tool at the test's own settings file instead of the one of the account running
    // the tests.
    env.insert("ENTREGA_CONFIG", config);
    // A role password inherited from the surrounding environment must not reach the tool: the
    // tests check the one kept in the settings file.
    env.remove("ENTREGA_ROLE_PASSWORD");
    // Inserted last, so these values win over inherited ones of the same name.
    env.insert(odbctest::OdbcSite::instance().environment());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ENTREGA_ADMIN_PATH), args);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand in
    // a function that returns one.
    EXPECT_TRUE(p.waitForStarted());
    p.write(input);
    // Ends the input after the bytes written above. A command that reads a password would
    // otherwise go on waiting, also when `input` is empty.
    p.closeWriteChannel();
    // The limit is two minutes, in milliseconds; without an argument Qt would wait for 30 seconds
    // only.
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
  }

  // A failed assertion here leaves init() but not the test that called it, so the test's later
  // checks then fail as well.
  void init() { ASSERT_EQ(admin({"init", path_}).exitCode, 0); }

  // Deletes the folder with everything in it when the fixture is destroyed.
  QTemporaryDir dir_;
  QString path_;
};

TEST_F(AdminTest, InitCreatesTheServerOnce) {
  init();
  // The second run names the file the first one made: init refuses it with exit code 1 and a
  // message.
  const Outcome again = admin({"init", path_});
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_FALSE(again.err.isEmpty());
}

TEST_F(AdminTest, QueryOutputFormat) {
  init();
  // One column for each formatting rule: NULL is an empty field, 1/3 is a fraction cut to 15
  // digits, 100000000000000000000 is printed without an exponent, a date carries its time even at
  // midnight, and the unquoted alias nome comes out as NOME.
  const Outcome r =
      admin({"sql", path_, "-c",
             "SELECT 1 A, 2.5 B, NULL C, 'texto' D, 1/3 E, -0.125 F, 100000000000000000000 G, "
             "DATE '2026-01-02' H, 'x' nome FROM DUAL"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out,
            "A|B|C|D|E|F|G|H|NOME\n1|2.5||texto|0.333333333333333|-0.125|100000000000000000000|"
            "2026-01-02 00:00:00|x\n");
  EXPECT_TRUE(r.err.isEmpty());
}

TEST_F(AdminTest, StatementsRunInOrderOnOneConnection) {
  init();
  // One -c followed by three statements. The inserts print nothing, and the query sees both of
  // their rows. Ordering by n_value puts *BDE*B (1) before *BDE*A (2), so the output does not just
  // repeat the order of insertion.
  const Outcome r =
      admin({"sql", path_, "-c",
             "INSERT INTO orvex.orvex_session (name, c_value, n_value) VALUES ('*BDE*A', 'um', 2)",
             "INSERT INTO orvex.orvex_session (name, c_value, n_value) VALUES ('*BDE*B', NULL, 1)",
             "select name, c_value from orvex.orvex_session order by n_value"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "NAME|C_VALUE\n*BDE*B|\n*BDE*A|um\n");
}

TEST_F(AdminTest, OneDashCPerStatement) {
  init();
  // Results follow one another without a blank line, each under its own header. The insert adds no
  // line between them.
  const Outcome r =
      admin({"sql", path_, "-c",
             "INSERT INTO orvex.orvex_session (name, c_value, n_value) VALUES ('*BDE*A', 'um', 2)",
             "-c", "select name, c_value from orvex.orvex_session", "-c", "SELECT 3 N FROM DUAL"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "NAME|C_VALUE\n*BDE*A|um\nN\n3\n");
  EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

TEST_F(AdminTest, HelpAndVersionOnStandardOutput) {
  // No init comes first: help and version need neither a server nor a settings file.
  const Outcome help = admin({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.startsWith("usage:\n")) << help.out.toStdString();
  EXPECT_TRUE(help.err.isEmpty());
  const Outcome version = admin({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "entrega-admin " ENTREGA_VERSION "\n");
  // A wrong value ends with 2, the code for usage errors, while a command that was understood but
  // failed ends with 1.
  const Outcome wrong = admin({"init", path_, "--scale", "0"});
  EXPECT_EQ(wrong.exitCode, 2);
  EXPECT_TRUE(wrong.err.startsWith("entrega-admin: --scale")) << wrong.err.toStdString();
  EXPECT_FALSE(QFile::exists(path_));  // nothing done on a usage error
}

TEST_F(AdminTest, FirstErrorStopsWithTheServerMessage) {
  init();
  // Three statements with the failing one in the middle: the output of the first stays, and the
  // header B of the third must not appear.
  const Outcome r = admin({"sql", path_, "-c", "SELECT 1 A FROM DUAL",
                           "SELECT * FROM ORVEX_MAT.NAO_EXISTE", "SELECT 2 B FROM DUAL"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "A\n1\n");
  EXPECT_TRUE(r.err.contains("ORA-00942")) << r.err.toStdString();
}

TEST_F(AdminTest, BindsGoToEveryStatementThatNamesThem) {
  init();
  // X is named by both statements and N only by the second, so a bind that a statement does not
  // name must be no error for it. The value 12 arrives as text and still counts as a number: 12 +
  // 1 = 13.
  const Outcome r = admin({"sql", path_, "--bind", "X=abc", "--bind", "N=12", "-c",
                           "SELECT :X V FROM DUAL", "SELECT :X || 'd' W, :N + 1 M FROM DUAL"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "V\nabc\nW|M\nabcd|13\n");
}

TEST_F(AdminTest, UserPasswordComesFromStandardInput) {
  init();
  // The name is given in lower case, but the server reports the user as JSILVA below.
  ASSERT_EQ(admin({"user", path_, "jsilva"}, "segredo7\n").exitCode, 0);
  const Outcome ok = admin({"sql", path_, "--user", "jsilva", "--password-stdin", "-c",
                            "select user \"USER\" from dual"},
                           "segredo7\n");
  ASSERT_EQ(ok.exitCode, 0) << ok.err.toStdString();
  EXPECT_EQ(ok.out, "USER\nJSILVA\n");
  const Outcome wrong = admin({"sql", path_, "--user", "jsilva", "--password-stdin", "-c",
                               "select user \"USER\" from dual"},
                              "outra\n");
  EXPECT_EQ(wrong.exitCode, 1);
  EXPECT_TRUE(wrong.out.isEmpty());
  EXPECT_TRUE(wrong.err.contains("ORA-01017")) << wrong.err.toStdString();
  // The command line is complete here and only the input is empty, so this is a failure (1) and
  // not a usage error (2).
  EXPECT_EQ(admin({"user", path_, "jsilva"}, "").exitCode, 1);  // no password given
}

// The confirmation dialogs send passwords in lower case: a password with capitals is refused
// with the reason, and neither creates the user nor changes his password.
TEST_F(AdminTest, APasswordWithCapitalsIsRefused) {
  init();
  // Returns the whole outcome, because the test needs logins that succeed as well as logins that
  // fail.
  const auto login = [this](const QByteArray& password) {
    return admin({"sql", path_, "--user", "jsilva", "--password-stdin", "-c",
                  "select user \"USER\" from dual"},
                 password + "\n");
  };
  // Counts the user's rows in both tables. It connects without a user name, so it also works while
  // jsilva does not exist.
  const auto stored = [this] {
    return admin({"sql", path_, "-c",
                  "SELECT (SELECT COUNT(*) FROM ORVEX.USUARIO WHERE USERNAME = 'JSILVA') U, "
                  "(SELECT COUNT(*) FROM ORVEX.SENHA WHERE NOME = 'JSILVA') S FROM DUAL"})
        .out;
  };
  const Outcome refused = admin({"user", path_, "jsilva"}, "Segredo7\n");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(refused.err.contains("capital letters")) << refused.err.toStdString();
  // The refusal explains itself without repeating the password.
  EXPECT_FALSE(refused.err.contains("Segredo7"));
  // Zero in both tables: the refusal came before either row was written.
  EXPECT_EQ(stored(), "U|S\n0|0\n");

  ASSERT_EQ(admin({"user", path_, "jsilva"}, "segredo7\n").exitCode, 0);
  // The same refusal for a user who already exists, which would have been a change of password.
  EXPECT_EQ(admin({"user", path_, "jsilva"}, "SEGREDO8\n").exitCode, 1);
  // The counts show only that no row was added or lost. Whether the password changed is shown by
  // the two logins that follow.
  EXPECT_EQ(stored(), "U|S\n1|1\n");
  EXPECT_EQ(login("segredo7").exitCode, 0) << "the password stays as it was";
  EXPECT_EQ(login("SEGREDO8").exitCode, 1);
  // Accented capitals are no letters the dialogs change: they are kept as given.
  ASSERT_EQ(admin({"user", path_, "jsilva"}, QString::fromUtf8("senhaÉ9\n").toUtf8()).exitCode, 0);
  EXPECT_EQ(login(QString::fromUtf8("senhaÉ9").toUtf8()).exitCode, 0);
}

TEST_F(AdminTest, SqlReachesAServerFileThroughOdbc) {
  // The driver belongs to the machine and not to the build, so a missing one skips the test
  // instead of failing it.
  if (!odbctest::OdbcSite::instance().available())
    GTEST_SKIP() << "the SQLite ODBC driver (libsqliteodbc) is not installed";
  init();
  ASSERT_EQ(admin({"user", path_, "jsilva"}, "segredo7\n").exitCode, 0);
  // Names the same file that init made, so the user created directly can then log in through ODBC.
  const QString source = odbctest::serverConnectionString(path_);
  const Outcome owner = admin({"sql", "--odbc", source, "-c", "select user \"USER\" from dual"});
  ASSERT_EQ(owner.exitCode, 0) << owner.err.toStdString();
  EXPECT_EQ(owner.out, "USER\nORVEX\n");  // no user name: the file's owner, as with a file
  // The server's routine is the role's to run.
  const QString role = QSettings(dir_.filePath("entrega.conf"), QSettings::IniFormat)
                           .value("server/rolePassword")
                           .toString();
  // SET ROLE comes first and holds for the second statement, because both run on one connection.
  // The fourteen digits 12345678000195 come back grouped as 12.345.678/0001-95.
  const Outcome ok = admin(
      {"sql", "--odbc", source, "--dialect", "sqlite", "--user", "jsilva", "--password-stdin",
       "--bind", "C=12345678000195", "-c", "SET ROLE ORVEX_USER IDENTIFIED BY \"" + role + "\"",
       "-c", "select user \"USER\", ORVEX.FORMATA_CNPJ(:C) CNPJ from dual"},
      "segredo7\n");
  ASSERT_EQ(ok.exitCode, 0) << ok.err.toStdString();
  EXPECT_EQ(ok.out, "USER|CNPJ\nJSILVA|12.345.678/0001-95\n");
  const Outcome wrong = admin(
      {"sql", "--odbc", source, "--user", "jsilva", "--password-stdin", "-c", "select 1 from dual"},
      "outra\n");
  EXPECT_EQ(wrong.exitCode, 1);
  // The readable message comes first and the server's code on the next line, so the test fixes the
  // order of the two.
  EXPECT_TRUE(wrong.err.startsWith("Usuário ou senha inválidos.\nORA-01017"))
      << wrong.err.toStdString();
  // A valid source with a password appended: it is refused as a usage error, and the password must
  // not show up in the message either.
  const Outcome secret =
      admin({"sql", "--odbc", source + ";PWD=segredo7", "-c", "select 1 from dual"});
  EXPECT_EQ(secret.exitCode, 2);  // a password never goes on the command line
  EXPECT_FALSE(secret.err.contains("segredo7"));
}

TEST_F(AdminTest, GrantNeedsAnExistingUser) {
  init();
  // A server just made by a plain init does not have this user, so the grant has nobody to go to.
  EXPECT_EQ(admin({"grant", path_, "NINGUEM", "*", "print"}).exitCode, 1);
  ASSERT_EQ(admin({"user", path_, "ALMOX1"}, "abc1234\n").exitCode, 0);
  EXPECT_EQ(admin({"grant", path_, "ALMOX1", "*", "print"}).exitCode, 0);
  const Outcome r =
      admin({"sql", path_, "-c", "SELECT USERNAME, NOME_FORM, ACAO FROM ORVEX.DIREITO_USUARIO"});
  // A single row: the grant that was refused above left nothing behind.
  EXPECT_EQ(r.out, "USERNAME|NOME_FORM|ACAO\nALMOX1|*|print\n");
}

// The server hands back the passwords it generated; entrega-admin keeps them in the owner-only
// settings file under the keys the demo host and the tests read, and they log in.
TEST_F(AdminTest, InitDemoStoresTheGeneratedPasswords) {
  // The same file that admin() passes to the tool, so the test reads what the tool wrote.
  const QString config = dir_.filePath("entrega.conf");
  ASSERT_EQ(admin({"init", path_}).exitCode, 0);
  QString role;
  {
    // The block ends the life of this object before the tool runs again, so the later checks read
    // the file afresh and not from values held here.
    QSettings settings(config, QSettings::IniFormat);
    role = settings.value("server/rolePassword").toString();
    EXPECT_FALSE(role.isEmpty());
    // A plain init makes the role password only; the account's password comes with --demo.
    EXPECT_FALSE(settings.contains("server/password"));
  }
  // init refuses an existing server file, so the old one has to go. The settings file stays, which
  // lets the test see whether its role password is used again.
  QFile::remove(path_);
  const Outcome demo = admin({"init", path_, "--demo"});
  ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
  EXPECT_TRUE(demo.out.isEmpty());  // never printed
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                          QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::WriteOther | QFileDevice::ExeOther;
  EXPECT_FALSE(QFile::permissions(config) & others);  // the owner's alone
  QSettings settings(config, QSettings::IniFormat);
  EXPECT_EQ(settings.value("server/name").toString(), QFileInfo(path_).absoluteFilePath());
  EXPECT_EQ(settings.value("server/account").toString(), "ENTREGA_APP");
  EXPECT_EQ(settings.value("server/rolePassword").toString(), role);  // kept, not replaced
  settings.beginGroup("demoUsers");
  EXPECT_EQ(settings.childKeys(), QStringList({"ALMOX1", "ALMOX2", "JSILVA", "MSOUZA"}));
  settings.endGroup();
  // One login for the application's account and one for a demo user, both with the passwords found
  // in the settings.
  const QList<QPair<QString, QString>> logins = {
      {"ENTREGA_APP", settings.value("server/password").toString()},
      {"ALMOX2", settings.value("demoUsers/ALMOX2").toString()}};
  for (const auto& [user, password] : logins) {
    // The role password was read before the second init, so SET ROLE succeeds only if the new
    // server was built with the one already stored.
    const Outcome r = admin({"sql", path_, "--user", user, "--password-stdin", "-c",
                             "SET ROLE ORVEX_USER IDENTIFIED BY \"" + role + "\"", "-c",
                             "select user \"USER\" from dual"},
                            password.toUtf8() + "\n");
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "USER\n" + user + "\n");
  }
}

// What init leaves in the server file's folder: only the server, when it is finished.
QStringList folderFiles(const QTemporaryDir& dir) {
  // Hidden files are listed too, so a leftover with a dot in front would be noticed. Sorting by
  // name gives the comparisons a fixed order.
  return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The new server is built beside its name and takes it only once the settings hold its
// passwords: a settings file that cannot be written leaves no server, half or whole, and says so.
TEST_F(AdminTest, InitLeavesNothingWhenTheSettingsCannotBeWritten) {
  // A plain file in the place of the folder stops the write for any account. Taking away
  // permissions would not stop root.
  QFile blocker(dir_.filePath("config"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the settings folder would be
  blocker.close();
  const QString config = dir_.filePath("config/entrega.conf");
  // The second round starts in the folder the first one left, so it also depends on the first
  // having cleaned up.
  for (const QStringList& args :
       {QStringList{"init", path_}, QStringList{"init", path_, "--demo"}}) {
    const Outcome r = adminWith(config, args);
    EXPECT_EQ(r.exitCode, 1) << args.join(' ').toStdString();
    // The message has to name the settings file, as the server's own path was not the trouble.
    EXPECT_TRUE(r.err.contains(config)) << r.err.toStdString();
    EXPECT_EQ(folderFiles(dir_), QStringList({"config"}));
  }
}

TEST_F(AdminTest, InitRefusesATooLargeScaleBeforeWritingAnything) {
  const Outcome r = admin({"init", path_, "--demo", "--scale", "2000"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.err.contains("from 1 to 1000")) << r.err.toStdString();
  // The folder is empty: neither a server nor a settings file was begun.
  EXPECT_TRUE(folderFiles(dir_).isEmpty()) << folderFiles(dir_).join(' ').toStdString();
}

// A settings file holding a password that others may read is not used, and nothing is made.
TEST_F(AdminTest, InitRefusesASettingsFileOthersMayRead) {
  const QString config = dir_.filePath("entrega.conf");
  {
    // The file is written at the latest when this object is destroyed, so the block must end
    // before the permissions are set.
    QSettings settings(config, QSettings::IniFormat);
    settings.setValue("server/rolePassword", "PAPEL1234567");
  }
  // Mode 644: the owner reads and writes, everybody else may read.
  QFile::setPermissions(config, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ReadOther);
  const Outcome r = admin({"init", path_});
  EXPECT_EQ(r.exitCode, 1);
  // The message holds the command that puts it right, with the full path.
  EXPECT_TRUE(r.err.contains("chmod 600 " + config)) << r.err.toStdString();
  EXPECT_EQ(folderFiles(dir_), QStringList({"entrega.conf"}));
}

TEST_F(AdminTest, InitMakesAnOwnerOnlyServerAndNothingElse) {
  init();
  // Removes the owner's read and write bits and expects nothing to remain. Qt reports the owner's
  // rights a second time as those of the current user, so both sets have to be masked.
  EXPECT_EQ(QFile::permissions(path_) & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ReadUser | QFileDevice::WriteUser),
            QFileDevice::Permissions());
  EXPECT_EQ(folderFiles(dir_), QStringList({"entrega.conf", "server.db"}));
}

// What the demo user MSOUZA tried with the admin tool, without the role: refused, nothing written.
TEST_F(AdminTest, SqlAsAUserWithoutTheRoleWritesNothing) {
  // The demo data supplies both the user MSOUZA and the requisition items whose sum is compared.
  ASSERT_EQ(admin({"init", path_, "--demo"}).exitCode, 0);
  const QString password = QSettings(dir_.filePath("entrega.conf"), QSettings::IniFormat)
                               .value("demoUsers/MSOUZA")
                               .toString();
  // The sum stands for all the rows: had the UPDATE run, the approved quantities would be 999 and
  // the sum would differ.
  const QString approved =
      "SELECT SUM(QUANTIDADE_APROVADA) Q FROM ORVEX_MAT.ITEM_REQUISICAO WHERE ANO_REQUISICAO = "
      "2026";
  const Outcome before = admin({"sql", path_, "-c", approved});
  // The login itself is accepted. What is missing is a SET ROLE before the UPDATE, and so the
  // privilege to write.
  const Outcome r = admin({"sql", path_, "--user", "MSOUZA", "--password-stdin", "-c",
                           "UPDATE ORVEX_MAT.ITEM_REQUISICAO SET QUANTIDADE_APROVADA = 999"},
                          password.toUtf8() + "\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains("ORA-01031: insufficient privileges")) << r.err.toStdString();
  EXPECT_EQ(admin({"sql", path_, "-c", approved}).out, before.out);
}

TEST_F(AdminTest, UsageErrorsExitWithTwo) {
  // No init comes first, so the server file named here does not exist. The lines must still end
  // with 2 and not 1, which shows that the arguments are checked before the file is opened.
  const QList<QStringList> cases = {
      {},
      {"nada"},
      {"init"},
      {"init", path_, "--scale", "zero"},
      {"sql", path_},
      {"sql", path_, "--user", "X", "-c", "SELECT 1 FROM DUAL"},
      {"sql", path_, "--bind", "semigual", "-c", "SELECT 1 FROM DUAL"},
      {"user", path_},
  };
  for (const QStringList& args : cases) {
    const Outcome r = admin(args);
    EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
    // Whatever the mistake, the usage text is printed with it, on the error stream.
    EXPECT_TRUE(r.err.contains("usage:"));
  }
}

}  // namespace
