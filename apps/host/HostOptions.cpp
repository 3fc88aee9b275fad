// The command line of entrega-host, read with QCommandLineParser.
#include "HostOptions.h"

#include "platform/db/odbc/OdbcDriver.h"

#include <QCommandLineParser>
#include <utility>

namespace host {

// Turns the command line into a HostOptions, or into a message naming the first problem found, and
// supplies the help and version texts. parseArguments lets QCommandLineParser split the arguments,
// answers help and version, copies the values through a table of destinations and then checks
// which options go together. Nothing here opens a file or a connection; runHost finds out whether
// the named files exist.
QString usageText(const QString& program) {
  return QStringLiteral(
             "usage:\n"
             "  %1 --db FILE [--demo] [--library PATH] [--platform NAME]\n"
             "      opens the delivery screen (--demo creates FILE with demo data when missing)\n"
             "  %1 --db FILE [--demo] --script SCRIPT [--out DIR] [--library PATH] [--platform "
             "NAME]\n"
             "      plays SCRIPT against the screens; screenshots go to DIR. Headless unless\n"
             "      --platform (or QT_QPA_PLATFORM) names a display platform, such as xcb\n"
             "  %1 --odbc CONNECTION [--dialect oracle|sqlite] [--script SCRIPT [--out DIR]] ...\n"
             "      the same through an ODBC data source: a DSN name or a connection string\n"
             "      (the account and its password come from the site settings)\n"
             "  --company N: the session works in company N (1 when not given)\n"
             "  %1 --help | --version\n"
             "exit status: 0 every step passed, 1 a step or the host failed, 2 usage error\n")
      .arg(program);
}

QString versionText() {
  return QStringLiteral("entrega-host " ENTREGA_VERSION "\n");
}

ParseResult parseArguments(const QStringList& args, HostOptions& options, QString& error) {
  // Starting from the defaults keeps values of an earlier parse out. On Error the struct may be
  // partly filled, because values are copied before their combinations are checked.
  options = HostOptions();
  QCommandLineParser parser;
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Shows this help."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Shows the version."));
  const QCommandLineOption demo(QStringLiteral("demo"));
  // The options that take a value, each given at most once, and where the value goes.
  QString company;
  // The company goes to a local string first, since it must still become a number; the others land
  // straight in `options`.
  const QList<std::pair<QCommandLineOption, QString*>> valued = {
      {QCommandLineOption(QStringLiteral("db"), {}, QStringLiteral("FILE")), &options.db},
      {QCommandLineOption(QStringLiteral("odbc"), {}, QStringLiteral("CONNECTION")), &options.odbc},
      {QCommandLineOption(QStringLiteral("dialect"), {}, QStringLiteral("NAME")), &options.dialect},
      {QCommandLineOption(QStringLiteral("script"), {}, QStringLiteral("SCRIPT")), &options.script},
      {QCommandLineOption(QStringLiteral("out"), {}, QStringLiteral("DIR")), &options.out},
      {QCommandLineOption(QStringLiteral("library"), {}, QStringLiteral("PATH")), &options.library},
      {QCommandLineOption(QStringLiteral("company"), {}, QStringLiteral("N")), &company},
      {QCommandLineOption(QStringLiteral("platform"), {}, QStringLiteral("NAME")),
       &options.platform},
  };
  parser.addOptions({help, version, demo});
  for (const auto& [option, into] : valued) parser.addOption(option);
  // The parser takes the first element for the program name, which `args` lacks, so one is put in
  // front. parse() reports a bad option by returning false, where process() would end the program
  // itself.
  if (!parser.parse(QStringList{QStringLiteral("entrega-host")} + args)) {
    error = parser.errorText();
    return ParseResult::Error;
  }
  // Help and version win over the checks below, so "--help stray" still shows the help; an option
  // the parser doesn't know has already failed above.
  if (parser.isSet(help)) return ParseResult::Help;
  if (parser.isSet(version)) return ParseResult::Version;
  if (!parser.positionalArguments().isEmpty()) {
    error = QStringLiteral("unknown argument \"%1\"").arg(parser.positionalArguments().first());
    return ParseResult::Error;
  }
  options.demo = parser.isSet(demo);
  for (const auto& [option, into] : valued) {
    const QStringList values = parser.values(option);
    const QString name = QStringLiteral("--") + option.names().constFirst();
    // "--db a --db b" yields two values and is refused, rather than letting one of them win
    // silently.
    if (values.size() > 1) {
      error = QStringLiteral("%1 given twice").arg(name);
      return ParseResult::Error;
    }
    if (values.isEmpty()) continue;
    // "--db=" gives one empty value. It is refused because an empty string in `options` stands for
    // an option not given, which the checks below rely on.
    if (values.first().isEmpty()) {
      error = QStringLiteral("%1 needs a value").arg(name);
      return ParseResult::Error;
    }
    *into = values.first();
  }
  if (!company.isEmpty()) {
    bool ok = false;
    // "12" gives 12; "0", "-3", "abc" and numbers too large for an int are refused. Without the
    // option the default of 1 stays.
    options.company = company.toInt(&ok);
    if (!ok || options.company < 1) {
      error = QStringLiteral("--company needs a company code, not \"%1\"").arg(company);
      return ParseResult::Error;
    }
  }
  // The two sides are equal when both sources are given or neither is, so one test covers both
  // mistakes.
  if (options.db.isEmpty() == options.odbc.isEmpty()) {
    error = QStringLiteral("give either --db FILE or --odbc CONNECTION");
    return ParseResult::Error;
  }
  if (options.demo && options.db.isEmpty()) {
    error = QStringLiteral("--demo goes with --db");
    return ParseResult::Error;
  }
  if (!options.dialect.isEmpty() && options.odbc.isEmpty()) {
    error = QStringLiteral("--dialect goes with --odbc");
    return ParseResult::Error;
  }
  if (!options.dialect.isEmpty() && options.dialect != QLatin1String("oracle") &&
      options.dialect != QLatin1String("sqlite")) {
    error = QStringLiteral("--dialect is oracle or sqlite");
    return ParseResult::Error;
  }
  // The message doesn't quote the connection string, as that would repeat the password.
  if (db::odbc::carriesPassword(options.odbc)) {
    error = QStringLiteral(
        "the connection string carries a password: it comes from the site "
        "settings, never from the command line");
    return ParseResult::Error;
  }
  if (!options.out.isEmpty() && options.script.isEmpty()) {
    error = QStringLiteral("--out goes with --script");
    return ParseResult::Error;
  }
  return ParseResult::Ok;
}

}  // namespace host
