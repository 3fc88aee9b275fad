// entrega-host's command line: the lines the README, the examples and the scripts use, the
// mistakes that stop with a usage error, and --help and --version as a process prints them.
#include "HostOptions.h"
#include "HostTestSupport.h"

#include <gtest/gtest.h>

namespace {

using host::ParseResult;

// Each case pairs a command line with the options it must give. Fields not set in the expected
// value keep their defaults, so the test also shows that an option not given is left alone.
TEST(HostCommandLine, AcceptedLines) {
  struct Case {
    QStringList args;
    host::HostOptions expected;
  };
  host::HostOptions script;
  script.db = "demo.db";
  script.demo = true;
  script.script = "examples/load-requisition.txt";
  script.out = "shots";
  host::HostOptions screen;
  screen.db = "demo.db";
  screen.platform = "xcb";
  // This case gives --platform before --db, so the order of options is covered too, and the text
  // "2" must come back as the number 2.
  screen.library = "/opt/lib/libentrega.so";
  screen.company = 2;
  host::HostOptions odbc;
  odbc.odbc = "DSN=entrega_demo";
  odbc.dialect = "sqlite";
  odbc.script = "s.txt";
  const QList<Case> cases = {
      {{"--db", "demo.db", "--demo", "--script", "examples/load-requisition.txt", "--out", "shots"},
       script},
      {{"--platform", "xcb", "--company", "2", "--db", "demo.db", "--library",
        "/opt/lib/libentrega.so"},
       screen},
      {{"--odbc", "DSN=entrega_demo", "--dialect", "sqlite", "--script", "s.txt"}, odbc},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    // Fresh for each case, so that nothing parsed from one line carries over to the next.
    host::HostOptions o;
    QString error;
    ASSERT_EQ(host::parseArguments(c.args, o, error), ParseResult::Ok) << error.toStdString();
    // Compared field by field: a field added to HostOptions is not checked until it gets a line
    // here.
    EXPECT_EQ(o.db, c.expected.db);
    EXPECT_EQ(o.odbc, c.expected.odbc);
    EXPECT_EQ(o.dialect, c.expected.dialect);
    EXPECT_EQ(o.demo, c.expected.demo);
    EXPECT_EQ(o.script, c.expected.script);
    EXPECT_EQ(o.out, c.expected.out);
    EXPECT_EQ(o.library, c.expected.library);
    EXPECT_EQ(o.platform, c.expected.platform);
    EXPECT_EQ(o.company, c.expected.company);
  }
}

TEST(HostCommandLine, HelpAndVersionWinOverTheRest) {
  host::HostOptions o;
  QString error;
  EXPECT_EQ(host::parseArguments({"--help"}, o, error), ParseResult::Help);
  EXPECT_EQ(host::parseArguments({"-h"}, o, error), ParseResult::Help);
  // Help is reported even after another option has been read, and so is not limited to a line of
  // its own.
  EXPECT_EQ(host::parseArguments({"--db", "x.db", "--help"}, o, error), ParseResult::Help);
  EXPECT_EQ(host::parseArguments({"--version"}, o, error), ParseResult::Version);
  EXPECT_EQ(host::parseArguments({"-v"}, o, error), ParseResult::Version);
  EXPECT_EQ(host::versionText(), "entrega-host " ENTREGA_VERSION "\n");
}

TEST(HostCommandLine, RejectedLines) {
  struct Case {
    QStringList args;
    // A part of the message is enough, so the wording around it can change without breaking the
    // case.
    QString said;
  };
  const QList<Case> cases = {
      {{}, "give either --db FILE or --odbc CONNECTION"},
      {{"--db", "a.db", "--odbc", "x"}, "give either"},
      {{"--db"}, "Missing value"},
      {{"--db", ""}, "--db needs a value"},
      {{"--db", "a.db", "--db", "b.db"}, "--db given twice"},
      {{"--db", "a.db", "--script", "a.txt", "--script", "b.txt"}, "--script given twice"},
      {{"--db", "a.db", "extra"}, "unknown argument \"extra\""},
      {{"--db", "a.db", "--frobnicate"}, "Unknown option"},
      {{"--db", "a.db", "--company", "zero"}, "--company needs a company code"},
      {{"--db", "a.db", "--company", "0"}, "--company needs a company code"},
      {{"--odbc", "x", "--demo"}, "--demo goes with --db"},
      {{"--db", "a.db", "--dialect", "oracle"}, "--dialect goes with --odbc"},
      {{"--odbc", "x", "--dialect", "mysql"}, "--dialect is oracle or sqlite"},
      {{"--odbc", "DSN=x;PWD=segredo7"}, "never from the command line"},
      {{"--db", "a.db", "--out", "shots"}, "--out goes with --script"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    host::HostOptions o;
    QString error;
    EXPECT_EQ(host::parseArguments(c.args, o, error), ParseResult::Error);
    EXPECT_TRUE(error.contains(c.said)) << error.toStdString();
    // The connection string of one case carries a password; it must be refused without being
    // repeated in the message.
    EXPECT_FALSE(error.contains("segredo7"));
  }
}

// Runs the real program, to check what the parser tests cannot: the exit code (0 for help and
// version, 2 for a usage error) and which stream the text goes to.
TEST(HostCommandLine, ProcessPrintsHelpVersionAndUsageErrors) {
  struct Case {
    QStringList args;
    int exitCode;
    QString out;  // what standard output starts with (empty: nothing there)
    QString err;  // what standard error starts with (empty: nothing there)
  };
  const QList<Case> cases = {
      {{"--help"}, 0, "usage:\n  entrega-host --db FILE", ""},
      {{"--version"}, 0, "entrega-host " ENTREGA_VERSION "\n", ""},
      {{"--db", "a.db", "--company", "x"}, 2, "", "entrega-host: --company needs"},
      {{"--nada"}, 2, "", "entrega-host: Unknown option 'nada'."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const hostapp::HostRun r = hostapp::runHost(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    // Every string starts with the empty one, so an empty expectation is checked apart and means
    // that the stream must be empty. Otherwise only the beginning is compared, as the full help
    // text is longer.
    EXPECT_TRUE(c.out.isEmpty() ? r.out.isEmpty() : r.out.startsWith(c.out)) << r.out.toStdString();
    EXPECT_TRUE(c.err.isEmpty() ? r.err.isEmpty() : r.err.startsWith(c.err)) << r.err.toStdString();
    // A usage error prints the usage after its message, on standard error, while --help prints it
    // on standard output.
    if (c.exitCode == 2) {
      EXPECT_TRUE(r.err.contains("usage:"));
    }
  }
}

}  // namespace
