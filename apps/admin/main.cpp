// entrega-admin: the site's command-line tool for the embedded server. Passwords are read from
// standard input, never taken from the command line.
#include "Commands.h"

#include "platform/db/odbc/OdbcDriver.h"

#include <QCoreApplication>
#include <iostream>

namespace {

const char* kUsage =
    "usage:\n"
    "  entrega-admin init DB [--demo] [--scale N]\n"
    "  entrega-admin user DB NAME                 (password on standard input)\n"
    "  entrega-admin grant DB NAME FORM ACTION\n"
    "  entrega-admin sql DB [--user NAME --password-stdin] [--bind NAME=VALUE]... -c "
    "STATEMENT...\n"
    "  entrega-admin sql --odbc CONNECTION [--dialect oracle|sqlite] [--user NAME "
    "--password-stdin]\n"
    "                    [--bind NAME=VALUE]... -c STATEMENT...\n"
    "      CONNECTION: a DSN name or an ODBC connection string without a password\n";

int usage() {
  std::cerr << kUsage;
  return 2;
}

int sql(const QStringList& args) {
  if (args.size() < 2) return usage();
  admin::SqlOptions options;
  QString path;
  int i = 0;
  if (args[0] == QLatin1String("--odbc")) {
    options.odbc = args[1];
    i = 2;
  } else {
    path = args[0];
    i = 1;
  }
  for (; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--dialect") && i + 1 < args.size() && !options.odbc.isEmpty()) {
      options.dialect = args[++i];
    } else if (a == QLatin1String("--user") && i + 1 < args.size()) {
      options.user = args[++i];
    } else if (a == QLatin1String("--password-stdin")) {
      options.passwordFromStdin = true;
    } else if (a == QLatin1String("--bind") && i + 1 < args.size()) {
      const QString bind = args[++i];
      const int eq = int(bind.indexOf(QLatin1Char('=')));
      if (eq <= 0) return usage();
      options.binds.append({bind.left(eq), bind.mid(eq + 1)});
    } else if (a == QLatin1String("-c")) {
      options.statements = args.mid(i + 1);
      break;
    } else {
      return usage();
    }
  }
  if (options.statements.isEmpty()) return usage();
  if (options.user.isEmpty() == options.passwordFromStdin) return usage();
  if (db::odbc::carriesPassword(options.odbc)) {
    std::cerr << "entrega-admin: a password never goes on the command line; give --user and "
                 "--password-stdin\n";
    return 2;
  }
  return admin::sqlCommand(path, options);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  if (args.isEmpty()) return usage();
  const QString command = args.takeFirst();
  if (command == QLatin1String("init")) {
    if (args.isEmpty()) return usage();
    bool demo = false;
    int scale = 1;
    for (int i = 1; i < args.size(); ++i) {
      if (args[i] == QLatin1String("--demo")) {
        demo = true;
      } else if (args[i] == QLatin1String("--scale") && i + 1 < args.size()) {
        bool ok = false;
        scale = args[++i].toInt(&ok);
        if (!ok || scale < 1) return usage();
      } else {
        return usage();
      }
    }
    return admin::initCommand(args[0], demo, scale);
  }
  if (command == QLatin1String("user") && args.size() == 2)
    return admin::userCommand(args[0], args[1]);
  if (command == QLatin1String("grant") && args.size() == 4)
    return admin::grantCommand(args[0], args[1], args[2], args[3]);
  if (command == QLatin1String("sql")) return sql(args);
  return usage();
}
