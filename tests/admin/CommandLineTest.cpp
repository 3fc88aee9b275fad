// entrega-admin's command line read into a command: the forms people type, and the mistakes
// that must stop with a usage error before anything touches a server.
#include "CommandLine.h"

#include <gtest/gtest.h>

namespace {

using admin::CommandKind;
using admin::ParseOutcome;

// Puts the program's name in front, as in a real argument list, so the cases hold only what a
// person types after it.
admin::ParsedCommandLine parse(const QStringList& args) {
  return admin::parseCommandLine(QStringList{QStringLiteral("entrega-admin")} + args);
}

TEST(AdminCommandLine, AcceptedLines) {
  struct Case {
    QStringList args;
    CommandKind kind;
    // Empty when the server is named by --odbc instead of a file.
    QString path;
    QStringList statements;  // sql
  };
  // The lines fix where things may stand: options go before or after the server file, and the file
  // may even follow a -c and its statement. Statements come from repeated -c options, or from one
  // -c with the rest of the line after it. A statement that begins with "--", as an SQL remark
  // does, is taken as the value of -c and not as an option.
  const QList<Case> cases = {
      {{"init", "s.db"}, CommandKind::Init, "s.db", {}},
      {{"init", "s.db", "--demo", "--scale", "3"}, CommandKind::Init, "s.db", {}},
      {{"init", "--demo", "s.db"}, CommandKind::Init, "s.db", {}},
      {{"user", "s.db", "jsilva"}, CommandKind::User, "s.db", {}},
      {{"grant", "s.db", "ALMOX1", "*", "print"}, CommandKind::Grant, "s.db", {}},
      {{"sql", "s.db", "-c", "S1"}, CommandKind::Sql, "s.db", {"S1"}},
      {{"sql", "s.db", "-c", "S1", "-c", "S2"}, CommandKind::Sql, "s.db", {"S1", "S2"}},
      {{"sql", "s.db", "-c", "S1", "S2", "S3"}, CommandKind::Sql, "s.db", {"S1", "S2", "S3"}},
      {{"sql", "-c", "S1", "s.db", "-c", "S2"}, CommandKind::Sql, "s.db", {"S1", "S2"}},
      {{"sql", "s.db", "-c", "-- remark\nSELECT 1 FROM DUAL"},
       CommandKind::Sql,
       "s.db",
       {"-- remark\nSELECT 1 FROM DUAL"}},
      {{"sql", "--odbc", "DSN=x", "--dialect", "oracle", "-c", "S1"}, CommandKind::Sql, "", {"S1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const admin::ParsedCommandLine r = parse(c.args);
    // Stops at the first line refused, since the command holds nothing worth checking unless the
    // outcome is Run.
    ASSERT_EQ(r.outcome, ParseOutcome::Run) << r.text.toStdString();
    EXPECT_EQ(r.command.kind, c.kind);
    EXPECT_EQ(r.command.path, c.path);
    EXPECT_EQ(r.command.sql.statements, c.statements);
  }
}

TEST(AdminCommandLine, OptionsReachTheirCommand) {
  const auto init = parse({"init", "s.db", "--scale", "7", "--demo"});
  ASSERT_EQ(init.outcome, ParseOutcome::Run);
  EXPECT_TRUE(init.command.demo);
  EXPECT_EQ(init.command.scale, 7);
  // The defaults when the options are left out: no demo data, and a scale of 1.
  EXPECT_FALSE(parse({"init", "s.db"}).command.demo);
  EXPECT_EQ(parse({"init", "s.db"}).command.scale, 1);

  // The three names reach the command in the order typed, with their case kept.
  const auto grant = parse({"grant", "s.db", "ALMOX1", "TF_Saida_Material", "print"});
  EXPECT_EQ(grant.command.user, "ALMOX1");
  EXPECT_EQ(grant.command.form, "TF_Saida_Material");
  EXPECT_EQ(grant.command.action, "print");

  // A bind is split at its first equals sign: "X=a=b" gives X the value "a=b", and "N=" gives N an
  // empty value. The source may be a bare name, without "DSN=".
  const auto sql = parse({"sql", "--odbc", "entrega_demo", "--user", "jsilva", "--password-stdin",
                          "--bind", "X=a=b", "--bind", "N=", "-c", "S"});
  ASSERT_EQ(sql.outcome, ParseOutcome::Run) << sql.text.toStdString();
  EXPECT_EQ(sql.command.sql.odbc, "entrega_demo");
  EXPECT_EQ(sql.command.sql.user, "jsilva");
  EXPECT_TRUE(sql.command.sql.passwordFromStdin);
  // A list and not a map, so the comparison also covers the order in which the binds were given.
  const QList<QPair<QString, QString>> binds = {{"X", "a=b"}, {"N", ""}};
  EXPECT_EQ(sql.command.sql.binds, binds);
}

TEST(AdminCommandLine, HelpAndVersion) {
  for (const char* flag : {"--help", "-h"}) {
    // The help text is handed back for the caller to print; parsing itself writes nothing.
    const auto r = parse({QString::fromLatin1(flag)});
    EXPECT_EQ(r.outcome, ParseOutcome::Help);
    EXPECT_TRUE(r.text.startsWith("usage:\n  entrega-admin init DB")) << r.text.toStdString();
    EXPECT_TRUE(r.text.contains("--password-stdin")) << r.text.toStdString();
  }
  // Without --help this line would be refused for having no statement, so help has to be
  // recognised before the command's own checks.
  EXPECT_EQ(parse({"sql", "s.db", "--help"}).outcome, ParseOutcome::Help);
  for (const char* flag : {"--version", "-v"}) {
    const auto r = parse({QString::fromLatin1(flag)});
    EXPECT_EQ(r.outcome, ParseOutcome::Version);
    EXPECT_EQ(r.text, "entrega-admin " ENTREGA_VERSION "\n");
  }
}

TEST(AdminCommandLine, RejectedLines) {
  struct Case {
    QStringList args;
    // Only a fragment is compared, so the wording around it may change. It still shows that the
    // line was refused for the expected reason and not for another one.
    QString said;  // part of the reason given
  };
  // Several cases come in pairs. --user and --password-stdin are each refused without the other,
  // and --scale is refused both for a word and for a number outside 1 to 1000. The "unexpected
  // argument" lines mark the limit of the short form: further statements may follow a -c only when
  // it is the only one and nothing but statements comes after it, so "-c S1 S2 --user X" fails at
  // S2.
  const QList<Case> cases = {
      {{}, "no command"},
      {{"nada"}, "unknown command \"nada\""},
      {{"init"}, "one server file"},
      {{"init", "a.db", "b.db"}, "one server file"},
      {{"init", "s.db", "--scale", "zero"}, "--scale"},
      {{"init", "s.db", "--scale", "0"}, "--scale"},
      {{"init", "s.db", "--scale", "2000"}, "from 1 to 1000"},
      {{"init", "s.db", "--scale"}, "Missing value"},
      {{"init", "s.db", "--user", "X"}, "init does not take --user"},
      {{"init", "s.db", "--frobnicate"}, "Unknown option"},
      {{"user", "s.db"}, "user takes DB NAME"},
      {{"user", "s.db", "X", "--demo"}, "user does not take --demo"},
      {{"grant", "s.db", "X", "*"}, "grant takes"},
      {{"sql", "s.db"}, "no statement"},
      {{"sql", "-c", "S"}, "server file"},
      {{"sql", "s.db", "--user", "X", "-c", "S"}, "go together"},
      {{"sql", "s.db", "--password-stdin", "-c", "S"}, "go together"},
      {{"sql", "s.db", "--bind", "semigual", "-c", "S"}, "NAME=VALUE"},
      {{"sql", "s.db", "--bind", "=v", "-c", "S"}, "NAME=VALUE"},
      {{"sql", "s.db", "--dialect", "oracle", "-c", "S"}, "--dialect goes with --odbc"},
      {{"sql", "s.db", "--demo", "-c", "S"}, "sql does not take --demo"},
      {{"sql", "s.db", "S0", "-c", "S1"}, "unexpected argument \"S0\""},
      {{"sql", "s.db", "-c", "S1", "-c", "S2", "S3"}, "unexpected argument \"S3\""},
      {{"sql", "s.db", "-c", "S1", "S2", "--user", "X", "--password-stdin"},
       "unexpected argument \"S2\""},
      {{"sql", "--odbc", "a", "--odbc", "b", "-c", "S"}, "--odbc given twice"},
      {{"sql", "--odbc", "DSN=x;PWD=segredo7", "-c", "S"}, "never goes on the command line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const admin::ParsedCommandLine r = parse(c.args);
    // EXPECT lets the loop go on, so one run reports all the lines that fail.
    EXPECT_EQ(r.outcome, ParseOutcome::Error);
    EXPECT_TRUE(r.text.contains(c.said)) << r.text.toStdString();
    // Checked on every line, though only the last holds the password: the reason given must not
    // repeat it.
    EXPECT_FALSE(r.text.contains("segredo7"));
  }
}

}  // namespace
