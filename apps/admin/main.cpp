// entrega-admin: the site's command-line tool for the embedded server. Passwords are read from
// standard input, never taken from the command line.
#include "CommandLine.h"
#include "Commands.h"

#include <QCoreApplication>
#include <iostream>

// Parses the command line and hands the result to the matching command, whose return value becomes
// the exit code. Help and version go to standard output with code 0, while a usage error goes to
// standard error with the synopsis and code 2, which sets it apart from the 1 of a command that
// failed. The application object is made first because the arguments are read through it.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("entrega-admin"));
  QCoreApplication::setApplicationVersion(QStringLiteral(ENTREGA_VERSION));
  const admin::ParsedCommandLine parsed = admin::parseCommandLine(QCoreApplication::arguments());
  switch (parsed.outcome) {
    case admin::ParseOutcome::Help:
    case admin::ParseOutcome::Version:
      std::cout << parsed.text.toStdString();
      return 0;
    case admin::ParseOutcome::Error:
      std::cerr << "entrega-admin: " << parsed.text.toStdString() << '\n'
                << admin::usageText().toStdString();
      return 2;
    case admin::ParseOutcome::Run:
      break;
  }
  const admin::AdminCommand& c = parsed.command;
  switch (c.kind) {
    case admin::CommandKind::Init:
      return admin::initCommand(c.path, c.demo, c.scale);
    case admin::CommandKind::User:
      return admin::userCommand(c.path, c.user);
    case admin::CommandKind::Grant:
      return admin::grantCommand(c.path, c.user, c.form, c.action);
    case admin::CommandKind::Sql:
      return admin::sqlCommand(c.path, c.sql);
  }
  return 2;
}
