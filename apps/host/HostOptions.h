// The command line of entrega-host.
#pragma once

#include <QString>
#include <QStringList>

namespace host {

struct HostOptions {
  QString db;         // the server file
  QString odbc;       // or an ODBC data source: a DSN name or a connection string (no password)
  QString dialect;    // of the ODBC data source: oracle or sqlite; empty: as the source says
  bool demo = false;  // create it with demo data when missing
  QString script;     // play this script headless
  QString out;        // folder of screenshots (the current folder when empty)
  QString library;    // the library to load instead of the one found by name
  QString platform;   // the Qt platform to run on (xcb, offscreen...); empty: see main
  int company = 1;    // the company the host's session works in
};

enum class ParseResult { Ok, Help, Version, Error };

// Parses the arguments after the program name; `error` says what is wrong on Error.
ParseResult parseArguments(const QStringList& args, HostOptions& options, QString& error);

// The usage text, with `program` as the command's name.
QString usageText(const QString& program);
// The version line: the program's name and the project's version.
QString versionText();

}  // namespace host
