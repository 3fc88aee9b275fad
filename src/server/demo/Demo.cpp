// Deterministic demo data: the registers, requisitions in every state, the generated bulk, the
// demo database users with their rights and generated passwords (returned, never stored here).
#include "Demo.h"
#include "DemoParts.h"

#include "server/Internal.h"
#include "server/Rights.h"
#include "server/Routines.h"

#include "platform/db/Database.h"
#include "platform/db/Values.h"

namespace server {

namespace demo {

double day(int year, int month, int dayOfMonth, int hour, int minute) {
  return db::toDayNumber(QDateTime(QDate(year, month, dayOfMonth), QTime(hour, minute)));
}

void insert(native::Statement& statement, const QVariantList& values) {
  for (int i = 0; i < values.size(); ++i) statement.bind(i + 1, values[i]);
  statement.run();
}

}  // namespace demo

namespace {

const QString kLowerDigits = QStringLiteral("abcdefghijkmnpqrstuvwxyz23456789");

// The library's account and the storekeepers and withdrawers who confirm with their badges.
// Passwords are lower case: the password dialogs turn what is typed into lower case.
struct DemoUser {
  const char* name;
  bool printRight;
};
constexpr DemoUser kUsers[] = {
    {kDemoAccount, true}, {"ALMOX1", true}, {"ALMOX2", false}, {"JSILVA", false}, {"MSOUZA", false},
};

}  // namespace

DemoResult createDemoData(db::Database& database, const DemoOptions& options) {
  if (options.scale < 1 || options.scale > 1000)
    raise(20027, QStringLiteral("A escala dos dados de demonstração vai de 1 a 1000."));
  SessionState& state = sessionOf(database);
  requireOwner(state);
  {
    InternalScope scope(state);
    sqlite3* db = state.handle();
    native::Statement existing(db, "SELECT COUNT(*) FROM \"ORVEX_MAT.MATERIAL\"");
    existing.step();
    if (existing.integer(0) > 0) raise(20026, QStringLiteral("O servidor já tem dados."));
    native::Transaction transaction(db);
    demo::createCatalog(db);
    demo::createRequisitions(state);
    demo::createScaledData(db, options.scale);
    transaction.commit();
  }
  DemoResult result;
  for (const DemoUser& user : kUsers) {
    const QString name = QString::fromLatin1(user.name);
    const QString password = randomPassword(7, kLowerDigits);
    setUserPassword(database, name, password, options.cost);
    if (user.printRight) grantRight(database, name, QStringLiteral("*"), QStringLiteral("print"));
    result.passwords.insert(name, password);
  }
  result.rolePassword = options.rolePassword.isEmpty() ? newRolePassword() : options.rolePassword;
  setRolePassword(database, QString::fromLatin1(kRoleName), result.rolePassword, options.cost);
  return result;
}

}  // namespace server
