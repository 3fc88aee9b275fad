// Creating a server file: the schemas' Oracle DDL run through the engine (so the dialect's
// translator builds the storage), then the server's native triggers and first rows.
#include "Internal.h"
#include "Rights.h"
#include "Routines.h"
#include "SchemaScripts.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QAtomicInt>
#include <QRegularExpression>

namespace server {

// Creates a server file and fills it: the file is opened without a user name, which makes the
// session the owner's, then the schema scripts are run and the first rows, grants and role
// password are written. initServerFile drives the whole sequence, and installSchema can also be
// called on a database that is already open. The tables have to exist before the triggers and rows
// that use them.
std::unique_ptr<db::Database> openAsOwner(const QString& path, bool create) {
  static QAtomicInt next = 0;
  auto database = std::make_unique<db::Database>();
  database->setDatabaseName(QStringLiteral("ENTREGA_SERVER_%1").arg(next.fetchAndAddRelaxed(1)));
  database->setDriverName(QString::fromLatin1(kDriverName));
  QStringList params{QStringLiteral("SERVER NAME=") + path};
  if (create) params << QStringLiteral("OPEN MODE=CREATE");
  database->setParams(params);
  database->open();
  return database;
}

// A semicolon inside a line does not split it. Blank lines are dropped between statements but kept
// within one.
QStringList splitStatements(const QString& script) {
  QStringList statements;
  QString current;
  for (const QString& line : script.split(QLatin1Char('\n'))) {
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1String("--")) || (trimmed.isEmpty() && current.isEmpty()))
      continue;
    if (trimmed.endsWith(QLatin1Char(';'))) {
      current += trimmed.chopped(1);
      statements << current.trimmed();
      current.clear();
    } else {
      current += line + QLatin1Char('\n');
    }
  }
  // The last statement of a script may lack its semicolon.
  if (!current.trimmed().isEmpty()) statements << current.trimmed();
  return statements;
}

// Storage tables carry schema and name as one SQLite name with a dot in it, so sqlite_master is
// searched for the whole string.
bool schemaInstalled(db::Database& database) {
  sqlite3* db = nativeHandle(database);
  native::Statement s(db, "SELECT 1 FROM sqlite_master WHERE name = 'ORVEX_MAT.REQUISICAO'");
  return s.step();
}

void installSchema(db::Database& database) {
  requireOwner(sessionOf(database));
  if (schemaInstalled(database))
    raise(20025, QStringLiteral("O servidor já tem as tabelas do produto."));
  for (const SchemaScript& script : schemaScripts()) {
    // These statements go through the engine's query, whereas the work after the loop uses the
    // SQLite handle directly and must be written in SQLite's own SQL.
    for (const QString& statement : splitStatements(QString::fromUtf8(script.text))) {
      auto query = db::makeTempQuery(database.databaseName());
      query->setSqlText(statement);
      query->execSql();
    }
  }
  SessionState& state = sessionOf(database);
  InternalScope scope(state);
  sqlite3* db = state.handle();
  installTriggers(db);
  native::Statement owner(
      db, "INSERT INTO \"ORVEX.USUARIO\" (USERNAME, USER_ID, CREATED) VALUES (?1, 0, ?2)");
  owner.bind(1, QString::fromLatin1(kOwnerName)).bind(2, nowDayNumber()).run();
  native::exec(db, QStringLiteral("INSERT INTO \"ORVEX.CONFIG_ORVEX\" (ID_CONFIG, "
                                  "PLANO_CONTAS_UNIFICADO, UTILIZA_REQUISICAO_FUNCIONARIO) "
                                  "VALUES (1, 0, 0)"));
  installDefaultGrants(db);
  markAsServer(db);
}

// Returns the role password in use, because a caller that passed an empty one has no other way
// here to learn the generated value.
QString initServerFile(const QString& path, HashCost cost, const QString& rolePassword) {
  auto database = openAsOwner(path, true);
  installSchema(*database);
  const QString role = rolePassword.isEmpty() ? newRolePassword() : rolePassword;
  setRolePassword(*database, QString::fromLatin1(kRoleName), role, cost);
  return role;
}

}  // namespace server
