// entrega-admin's command line. One parser knows every option; each command then accepts only
// its own, so a misplaced option is a usage error rather than silently ignored.
#include "CommandLine.h"

#include "SiteSetup.h"

#include "platform/db/odbc/OdbcDriver.h"

#include <QCommandLineParser>
#include <QSet>

namespace admin {

namespace {

// Turns the process arguments into an AdminCommand, or into help, version or error text for the
// caller to print. parseCommandLine lets QCommandLineParser split the words, answers help and
// version first, takes the first positional word as the command and refuses options outside that
// command's set. Only then does it check the remaining words, with sql going through
// readSqlOptions and, at its end, readStatements. The helpers report a problem by returning false
// with the message in `error`, which parseCommandLine passes to failure.
const QString kUsage = QStringLiteral(
    "usage:\n"
    "  entrega-admin init DB [--demo] [--scale N]\n"
    "  entrega-admin user DB NAME                 (password on standard input, no capitals)\n"
    "  entrega-admin grant DB NAME FORM ACTION\n"
    "  entrega-admin sql DB [--user NAME --password-stdin] [--bind NAME=VALUE]... "
    "-c STATEMENT [-c STATEMENT]...\n"
    "  entrega-admin sql --odbc CONNECTION [--dialect oracle|sqlite] [--user NAME "
    "--password-stdin]\n"
    "                    [--bind NAME=VALUE]... -c STATEMENT [-c STATEMENT]...\n"
    "      CONNECTION: a DSN name or an ODBC connection string without a password\n"
    "      -c STATEMENT STATEMENT... (several statements after one -c) is also accepted\n");

// One object both registers the options and looks them up later, so parser calls need not repeat
// the names. An option added here must also go into the addOptions call, and its name into
// allowedOptions, or every command refuses it. A third argument, such as N, makes the option take
// a value; without one it is a flag.
struct Options {
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                          QStringLiteral("Shows this help.")};
  QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                             QStringLiteral("Shows the version.")};
  QCommandLineOption demo{QStringLiteral("demo"),
                          QStringLiteral("init: fills the new server with demo data.")};
  QCommandLineOption scale{QStringLiteral("scale"),
                           QStringLiteral("init: N times the generated demo data (1 to 1000)."),
                           QStringLiteral("N")};
  QCommandLineOption odbc{QStringLiteral("odbc"),
                          QStringLiteral("sql: an ODBC data source instead of a server file."),
                          QStringLiteral("CONNECTION")};
  QCommandLineOption dialect{QStringLiteral("dialect"),
                             QStringLiteral("sql: what the ODBC data source speaks."),
                             QStringLiteral("oracle|sqlite")};
  QCommandLineOption user{QStringLiteral("user"),
                          QStringLiteral("sql: logs in as NAME (the server owner when absent)."),
                          QStringLiteral("NAME")};
  QCommandLineOption passwordStdin{QStringLiteral("password-stdin"),
                                   QStringLiteral("sql: reads --user's password from standard "
                                                  "input.")};
  QCommandLineOption bind{QStringLiteral("bind"),
                          QStringLiteral("sql: binds text VALUE to :NAME wherever a statement "
                                         "names it."),
                          QStringLiteral("NAME=VALUE")};
  QCommandLineOption statement{QStringLiteral("c"),
                               QStringLiteral("sql: a statement to run; repeat for each one."),
                               QStringLiteral("STATEMENT")};
};

// The outcome is left at its default, ParseOutcome::Error, so only the text has to be set.
ParsedCommandLine failure(const QString& why) {
  ParsedCommandLine parsed;
  parsed.text = why;
  return parsed;
}

// The options each command accepts, by their names on the command line.
QSet<QString> allowedOptions(CommandKind kind) {
  // The names are compared with what the user typed, so an alias would need its own entry; each
  // option listed here has just one name. Help and version are missing because they are answered
  // before this check.
  switch (kind) {
    case CommandKind::Init:
      return {QStringLiteral("demo"), QStringLiteral("scale")};
    case CommandKind::User:
    case CommandKind::Grant:
      return {};
    case CommandKind::Sql:
      return {QStringLiteral("odbc"),           QStringLiteral("dialect"), QStringLiteral("user"),
              QStringLiteral("password-stdin"), QStringLiteral("bind"),    QStringLiteral("c")};
  }
  return {};
}

// The single value of an option given at most once.
bool singleValue(const QCommandLineParser& parser, const QCommandLineOption& option, QString& into,
                 QString& error) {
  // values() holds one entry per occurrence, which is how a repeated option shows up here instead
  // of the last one winning.
  const QStringList values = parser.values(option);
  if (values.size() > 1) {
    error = QStringLiteral("--%1 given twice").arg(option.names().constLast());
    return false;
  }
  // When the option is absent, `into` keeps the value the caller gave it and the call still
  // succeeds.
  if (!values.isEmpty()) into = values.first();
  return true;
}

// Statements come one per -c. The older form, one -c followed by every statement up to the end
// of the line, is kept: such trailing words are the statements after the first.
bool readStatements(const QCommandLineParser& parser, const Options& o,
                    const QStringList& arguments, const QStringList& trailing, SqlOptions& sql,
                    QString& error) {
  // The parser gives each -c only the word that follows it; further words of the older form arrive
  // in `trailing`.
  sql.statements = parser.values(o.statement);
  if (sql.statements.isEmpty()) {
    error = QStringLiteral("no statement: give -c STATEMENT");
    return false;
  }
  if (trailing.isEmpty()) return true;
  // Index at which the trailing words must start if they end the line. For "entrega-admin sql a.db
  // -c S1 S2 S3" there are 7 arguments and 2 trailing words, so first is 5; arguments[3] is then
  // "-c" and S1 sits between them.
  const qsizetype first = arguments.size() - trailing.size();
  // Trailing words count as statements only after a single -c, as one unbroken run at the end of
  // the line. In "-c S1 S2 --user NAME" the last word is NAME, not S2, so S2 is refused. The test
  // first < 2 comes before the lookup and keeps first - 2 from going negative.
  if (sql.statements.size() > 1 || first < 2 || arguments.mid(first) != trailing ||
      arguments[first - 2] != QLatin1String("-c")) {
    error = QStringLiteral("unexpected argument \"%1\"; each statement goes after its own -c")
                .arg(trailing.first());
    return false;
  }
  sql.statements += trailing;
  return true;
}

bool readSqlOptions(const QCommandLineParser& parser, const Options& o,
                    const QStringList& arguments, QStringList positional, AdminCommand& command,
                    QString& error) {
  SqlOptions& sql = command.sql;
  // The || chain stops at the first repeated option, so `error` holds the message for that one.
  if (!singleValue(parser, o.odbc, sql.odbc, error) ||
      !singleValue(parser, o.dialect, sql.dialect, error) ||
      !singleValue(parser, o.user, sql.user, error))
    return false;
  // "--odbc=" is set but empty. Without this test it would be taken as absent, and the next word
  // would be read as a server file.
  if (parser.isSet(o.odbc) && sql.odbc.isEmpty()) {
    error = QStringLiteral("--odbc needs a data source");
    return false;
  }
  // Only without --odbc is the first word the server file. With --odbc no word is taken, so
  // whatever is left goes to readStatements as trailing words. `positional` is a copy, so taking
  // from it leaves the caller's list alone.
  if (sql.odbc.isEmpty()) {
    if (positional.isEmpty()) {
      error = QStringLiteral("give the server file or --odbc CONNECTION");
      return false;
    }
    command.path = positional.takeFirst();
  }
  if (!sql.dialect.isEmpty() && sql.odbc.isEmpty()) {
    error = QStringLiteral("--dialect goes with --odbc");
    return false;
  }
  sql.passwordFromStdin = parser.isSet(o.passwordStdin);
  // Equal means exactly one of the two was given: --user alone compares false with false,
  // --password-stdin alone true with true. Both together, or neither, pass.
  if (sql.user.isEmpty() == sql.passwordFromStdin) {
    error = QStringLiteral("--user and --password-stdin go together");
    return false;
  }
  for (const QString& bind : parser.values(o.bind)) {
    const qsizetype eq = bind.indexOf(QLatin1Char('='));
    // The first "=" splits, so "a=b=c" binds "b=c" to a, and "a=" binds an empty text. No "="
    // gives -1 and an empty name gives 0; both are refused.
    if (eq <= 0) {
      error = QStringLiteral("--bind needs NAME=VALUE, not \"%1\"").arg(bind);
      return false;
    }
    sql.binds.append({bind.left(eq), bind.mid(eq + 1)});
  }
  return readStatements(parser, o, arguments, positional, sql, error);
}

}  // namespace

QString usageText() {
  return kUsage;
}

ParsedCommandLine parseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  const Options o;
  parser.addOptions({o.help, o.version, o.demo, o.scale, o.odbc, o.dialect, o.user, o.passwordStdin,
                     o.bind, o.statement});
  parser.addPositionalArgument(QStringLiteral("command"),
                               QStringLiteral("init, user, grant or sql (see the usage above)."));
  // parse() only reports a problem, whereas process() would print it and end the program; here
  // main chooses the output stream and exit code.
  if (!parser.parse(arguments)) return failure(parser.errorText());
  ParsedCommandLine parsed;
  // Help comes before every check of the command, so it works with no command or an unknown one,
  // and it wins over --version.
  if (parser.isSet(o.help)) {
    parsed.outcome = ParseOutcome::Help;
    // section from 1 drops the first line of Qt's help, its own usage line, because kUsage already
    // says more. What stays is the list of options and arguments.
    parsed.text = kUsage + QLatin1Char('\n') +
                  parser.helpText().section(QLatin1Char('\n'), 1).trimmed() + QLatin1Char('\n');
    return parsed;
  }
  if (parser.isSet(o.version)) {
    parsed.outcome = ParseOutcome::Version;
    // ENTREGA_VERSION must be a string literal macro, since it is joined with its neighbours at
    // compile time.
    parsed.text = QStringLiteral("entrega-admin " ENTREGA_VERSION "\n");
    return parsed;
  }
  QStringList positional = parser.positionalArguments();
  if (positional.isEmpty()) return failure(QStringLiteral("no command given"));
  // The command word is removed here, so the counts below cover only the words after it.
  const QString name = positional.takeFirst();
  AdminCommand& command = parsed.command;
  if (name == QLatin1String("init")) {
    command.kind = CommandKind::Init;
  } else if (name == QLatin1String("user")) {
    command.kind = CommandKind::User;
  } else if (name == QLatin1String("grant")) {
    command.kind = CommandKind::Grant;
  } else if (name == QLatin1String("sql")) {
    command.kind = CommandKind::Sql;
  } else {
    return failure(QStringLiteral("unknown command \"%1\"").arg(name));
  }
  const QSet<QString> allowed = allowedOptions(command.kind);
  // optionNames() gives the names as typed, without dashes. The message puts them back: one for
  // "c", two for "demo".
  for (const QString& option : parser.optionNames())
    if (!allowed.contains(option))
      return failure(QStringLiteral("%1 does not take -%2%3")
                         .arg(name, option.size() > 1 ? QStringLiteral("-") : QString(), option));
  QString error;
  switch (command.kind) {
    case CommandKind::Init: {
      if (positional.size() != 1) return failure(QStringLiteral("init takes one server file"));
      command.path = positional.first();
      command.demo = parser.isSet(o.demo);
      QString scale;
      if (!singleValue(parser, o.scale, scale, error)) return failure(error);
      // Without --scale the command keeps its default of 1.
      if (!scale.isEmpty()) {
        bool ok = false;
        command.scale = scale.toInt(&ok);
        // toInt clears ok for text such as "2.5" or "ten". initSite checks the range again, but
        // catching it here makes it a usage error.
        if (!ok || command.scale < 1 || command.scale > kMaxDemoScale)
          return failure(QStringLiteral("--scale needs a whole number from 1 to %1, not \"%2\"")
                             .arg(kMaxDemoScale)
                             .arg(scale));
      }
      break;
    }
    case CommandKind::User:
      if (positional.size() != 2) return failure(QStringLiteral("user takes DB NAME"));
      command.path = positional[0];
      command.user = positional[1];
      break;
    case CommandKind::Grant:
      if (positional.size() != 4) return failure(QStringLiteral("grant takes DB NAME FORM ACTION"));
      command.path = positional[0];
      command.user = positional[1];
      command.form = positional[2];
      command.action = positional[3];
      break;
    case CommandKind::Sql:
      if (!readSqlOptions(parser, o, arguments, positional, command, error)) return failure(error);
      // Checked once the options are read, because sql.odbc is filled by then. The message does
      // not repeat the connection string, so the password is not echoed.
      if (db::odbc::carriesPassword(command.sql.odbc))
        return failure(
            QStringLiteral("a password never goes on the command line; give --user "
                           "and --password-stdin"));
      break;
  }
  // The only place that sets Run; a return before it leaves Error, Help or Version.
  parsed.outcome = ParseOutcome::Run;
  return parsed;
}

}  // namespace admin
