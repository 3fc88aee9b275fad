// The commands of entrega-admin. Each returns the process exit code: 0 done, 1 failed (the
// server's message on standard error).
#pragma once

#include <QStringList>

namespace admin {

struct SqlOptions {
  QString odbc;     // an ODBC data source (DSN name or connection string) instead of a file
  QString dialect;  // of the ODBC data source: oracle or sqlite; empty: as the source says
  QString user;     // empty: the server owner
  bool passwordFromStdin = false;
  QList<QPair<QString, QString>> binds;  // name, text value
  QStringList statements;
};

int initCommand(const QString& path, bool demo, int scale);
int userCommand(const QString& path, const QString& name);
int grantCommand(const QString& path, const QString& name, const QString& form,
                 const QString& action);
// `path` is the server file; empty with options.odbc.
int sqlCommand(const QString& path, const SqlOptions& options);

// Reads one line from standard input without echo when it is a terminal.
QString readSecretLine(const QString& prompt);

}  // namespace admin
