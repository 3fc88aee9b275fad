// The command line of entrega-host.
#include "HostOptions.h"

namespace host {

QString usageText(const QString& program) {
  return QStringLiteral(
             "usage:\n"
             "  %1 --db FILE [--demo] [--library PATH] [--platform NAME]\n"
             "      opens the delivery screen (--demo creates FILE with demo data when missing)\n"
             "  %1 --db FILE [--demo] --script SCRIPT [--out DIR] [--library PATH] [--platform "
             "NAME]\n"
             "      plays SCRIPT against the screens; screenshots go to DIR. Headless unless\n"
             "      --platform (or QT_QPA_PLATFORM) names a display platform, such as xcb\n"
             "  --company N: the session works in company N (1 when not given)\n"
             "exit status: 0 every step passed, 1 a step or the host failed, 2 usage error\n")
      .arg(program);
}

ParseResult parseArguments(const QStringList& args, HostOptions& options, QString& error) {
  options = HostOptions();
  auto value = [&](int& i, QString& into) {
    if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
      error = QStringLiteral("%1 needs a value").arg(args[i]);
      return false;
    }
    if (!into.isEmpty()) {
      error = QStringLiteral("%1 given twice").arg(args[i]);
      return false;
    }
    into = args[++i];
    return true;
  };
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--help") || a == QLatin1String("-h")) return ParseResult::Help;
    if (a == QLatin1String("--demo")) {
      options.demo = true;
    } else if (a == QLatin1String("--db")) {
      if (!value(i, options.db)) return ParseResult::Error;
    } else if (a == QLatin1String("--script")) {
      if (!value(i, options.script)) return ParseResult::Error;
    } else if (a == QLatin1String("--out")) {
      if (!value(i, options.out)) return ParseResult::Error;
    } else if (a == QLatin1String("--library")) {
      if (!value(i, options.library)) return ParseResult::Error;
    } else if (a == QLatin1String("--company")) {
      QString text;
      if (!value(i, text)) return ParseResult::Error;
      bool ok = false;
      options.company = text.toInt(&ok);
      if (!ok || options.company < 1) {
        error = QStringLiteral("--company needs a company code, not \"%1\"").arg(text);
        return ParseResult::Error;
      }
    } else if (a == QLatin1String("--platform")) {
      if (!value(i, options.platform)) return ParseResult::Error;
    } else {
      error = QStringLiteral("unknown argument \"%1\"").arg(a);
      return ParseResult::Error;
    }
  }
  if (options.db.isEmpty()) {
    error = QStringLiteral("--db FILE is required");
    return ParseResult::Error;
  }
  if (!options.out.isEmpty() && options.script.isEmpty()) {
    error = QStringLiteral("--out goes with --script");
    return ParseResult::Error;
  }
  return ParseResult::Ok;
}

}  // namespace host
