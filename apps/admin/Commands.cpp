// entrega-admin commands: init, user, grant and sql.
#include "Commands.h"

#include "Output.h"
#include "SiteSetup.h"

#include "platform/db/Database.h"
#include "platform/db/Driver.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/odbc/OdbcDriver.h"
#include "server/Server.h"
#include "server/demo/Demo.h"

#include <termios.h>
#include <unistd.h>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

namespace admin {

namespace {

// Carries out the parsed commands and turns each failure into a message on standard error and exit
// code 1, both made by `fail`. init, user and grant hand their work to initSite or to server
// functions on an owner connection. sqlCommand opens one connection for all its statements and
// sends those that return rows through runQuery to printRows, the others through db::Query. Where
// a password is needed, readSecretLine gets it before the database is opened.
int fail(const QString& message) {
  std::cerr << message.toStdString() << std::endl;
  return 1;
}

// A statement that returns rows: SELECT or WITH after blanks, comments and parentheses.
bool returnsRows(const QString& statement) {
  static const QRegularExpression lead(QStringLiteral(R"(^(\s+|/\*.*?\*/|--[^\n]*\n|\()*)"),
                                       QRegularExpression::DotMatchesEverythingOption);
  QString rest = statement;
  rest.remove(lead);
  return rest.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) ||
         rest.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive);
}

// Runs a statement that returns rows and prints them as they are read.
void runQuery(db::Database& database, const QString& sql,
              const QList<QPair<QString, QString>>& binds) {
  std::unique_ptr<db::DriverStatement> statement = database.connection().prepare(sql);
  const QStringList& names = statement->parameterNames();
  // The same binds are offered to every statement, so a name this one does not use is passed over.
  // Names match without regard to case, and binding has to come before execute.
  for (int i = 0; i < names.size(); ++i)
    for (const auto& [name, value] : binds)
      if (name.compare(names[i], Qt::CaseInsensitive) == 0) statement->bind(i, value);
  statement->execute();
  QTextStream out(stdout);
  printRows(*statement, [&out](const QString& line) { out << line << '\n'; });
  out.flush();
  statement->finish();
}

}  // namespace

QString readSecretLine(const QString& prompt) {
  // Prompt and echo handling apply only to a terminal; piped input is read silently.
  const bool terminal = isatty(STDIN_FILENO);
  termios saved{};
  if (terminal) {
    // The prompt goes to standard error, so standard output holds nothing but query results.
    std::cerr << prompt.toStdString() << std::flush;
    tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    // Only ECHO is cleared, in a copy; `saved` is kept to put the terminal back after the read.
    quiet.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  std::string line;
  // At end of input the line stays empty, which userCommand reports as no password given.
  std::getline(std::cin, line);
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    // The user's Enter was not echoed, so the cursor is moved to a new line here.
    std::cerr << std::endl;
  }
  // getline removes "\n" but leaves the "\r" of input with CRLF line ends, which would become part
  // of the password.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return QString::fromStdString(line);
}

int initCommand(const QString& path, bool demo, int scale) {
  try {
    server::DemoOptions options;
    options.scale = scale;
    initSite(path, demo, options);
    return 0;
  } catch (const db::DatabaseError& e) {
    return fail(e.message());
  } catch (const std::exception& e) {
    return fail(QString::fromUtf8(e.what()));
  }
}

int userCommand(const QString& path, const QString& name) {
  const QString password = readSecretLine(QStringLiteral("Password for %1: ").arg(name));
  if (password.isEmpty()) return fail(QStringLiteral("No password given on standard input"));
  // The password and badge dialogs send every letter A to Z in lower case, and the server
  // compares passwords as given: a password with capitals could never confirm a delivery.
  static const QRegularExpression capitals(QStringLiteral("[A-Z]"));
  if (password.contains(capitals))
    return fail(QStringLiteral(
        "The password has capital letters (A to Z), and the confirmation dialogs send passwords "
        "in lower case: this user could never confirm a delivery. Give it in lower case."));
  try {
    auto database = server::openAsOwner(path);
    server::setUserPassword(*database, name, password);
    return 0;
  } catch (const db::DatabaseError& e) {
    return fail(e.message());
  } catch (const std::exception& e) {
    return fail(QString::fromUtf8(e.what()));
  }
}

int grantCommand(const QString& path, const QString& name, const QString& form,
                 const QString& action) {
  try {
    auto database = server::openAsOwner(path);
    server::grantRight(*database, name, form, action);
    return 0;
  } catch (const db::DatabaseError& e) {
    return fail(e.message());
  } catch (const std::exception& e) {
    return fail(QString::fromUtf8(e.what()));
  }
}

int sqlCommand(const QString& path, const SqlOptions& options) {
  QString password;
  if (options.passwordFromStdin) password = readSecretLine(QStringLiteral("Password: "));
  std::unique_ptr<db::Database> database;
  try {
    // The owner connection is only for a server file without --user. Otherwise the connection is
    // put together here: a server file with the server's driver, or an ODBC source with the ODBC
    // driver.
    if (options.user.isEmpty() && options.odbc.isEmpty()) {
      database = server::openAsOwner(path);
    } else {
      database = std::make_unique<db::Database>();
      database->setDatabaseName(QStringLiteral("ENTREGA_ADMIN_SQL"));
      QStringList params{QStringLiteral("SERVER NAME=") +
                         (options.odbc.isEmpty() ? path : options.odbc)};
      if (!options.odbc.isEmpty()) {
        database->setDriverName(QString::fromLatin1(db::odbc::kDriverName));
        if (!options.dialect.isEmpty()) params << QStringLiteral("DIALECT=") + options.dialect;
      } else {
        database->setDriverName(QString::fromLatin1(server::kDriverName));
      }
      // Without --user neither credential is passed, which can happen here only for an ODBC
      // source.
      if (!options.user.isEmpty())
        params << QStringLiteral("USER NAME=") + options.user
               << QStringLiteral("PASSWORD=") + password;
      database->setParams(params);
      database->open();
    }
    // Statements run in the order given, and the first exception ends the loop, so later ones do
    // not run.
    for (const QString& statement : options.statements) {
      if (returnsRows(statement)) {
        runQuery(*database, statement, options.binds);
        continue;
      }
      // The query gets its database by name rather than by pointer, so the connection made above
      // needs the name set on it.
      db::Query query(nullptr, database->databaseName());
      query.setSqlText(statement);
      for (const auto& [name, value] : options.binds)
        if (db::Param* p = query.params().find(name)) p->setAsString(value);
      query.execSql();
    }
    return 0;
  } catch (const db::DatabaseError& e) {
    return fail(e.message());  // every statement before the failure is committed
  } catch (const std::exception& e) {
    return fail(QString::fromUtf8(e.what()));
  }
}

}  // namespace admin
