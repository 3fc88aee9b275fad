// The command line of entrega-admin: the command, its server file or data source and its
// options, read with QCommandLineParser.
#pragma once

#include "Commands.h"

#include <QString>
#include <QStringList>

namespace admin {

enum class CommandKind { Init, User, Grant, Sql };

struct AdminCommand {
  CommandKind kind = CommandKind::Init;
  QString path;  // the server file (empty for sql --odbc)
  bool demo = false;
  int scale = 1;
  QString user;  // user and grant: the database user
  QString form;  // grant
  QString action;
  SqlOptions sql;
};

enum class ParseOutcome { Run, Help, Version, Error };

struct ParsedCommandLine {
  ParseOutcome outcome = ParseOutcome::Error;
  AdminCommand command;  // on Run
  QString text;          // the help, the version line, or what is wrong
};

// `arguments` as the process got them, the program name first.
ParsedCommandLine parseCommandLine(const QStringList& arguments);

// The synopsis of every command, printed after a usage error.
QString usageText();

}  // namespace admin
