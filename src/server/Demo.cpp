// Deterministic demo data: the registers, requisitions in every state, the generated bulk, the
// demo database users with their rights, and the site settings that let the library connect.
#include "Demo.h"

#include "Internal.h"
#include "Routines.h"

#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "platform/settings/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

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
    {"ENTREGA_APP", true}, {"ALMOX1", true},  {"ALMOX2", false},
    {"JSILVA", false},     {"MSOUZA", false},
};

// The demo users' passwords go beside the site settings, in the same owner-only file.
void storeDemoPasswords(const QMap<QString, QString>& passwords) {
  const QString path = settings::filePath();
  {
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(QStringLiteral("demoUsers"));
    for (auto it = passwords.cbegin(); it != passwords.cend(); ++it)
      file.setValue(it.key(), it.value());
    file.endGroup();
    file.sync();
  }
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace

DemoResult createDemoData(db::Database& database, const DemoOptions& options) {
  if (options.scale < 1 || options.scale > 1000)
    raise(20027, QStringLiteral("A escala dos dados de demonstração vai de 1 a 1000."));
  SessionState& state = sessionOf(database);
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
  result.rolePassword =
      options.writeSettings ? settings::value(settings::Key::RolePassword) : QString();
  if (result.rolePassword.isEmpty()) result.rolePassword = newRolePassword();
  setRolePassword(database, QString::fromLatin1(kRoleName), result.rolePassword, options.cost);
  if (options.writeSettings) {
    const QString file =
        QFileInfo(database.paramValue(QStringLiteral("SERVER NAME"))).absoluteFilePath();
    settings::setValue(settings::Key::ServerName, file);
    settings::setValue(settings::Key::Account, QStringLiteral("ENTREGA_APP"));
    settings::setValue(settings::Key::Password,
                       result.passwords.value(QStringLiteral("ENTREGA_APP")));
    if (settings::value(settings::Key::RolePassword).isEmpty())
      settings::setValue(settings::Key::RolePassword, result.rolePassword);
    QMap<QString, QString> others = result.passwords;
    others.remove(QStringLiteral("ENTREGA_APP"));
    storeDemoPasswords(others);
  }
  return result;
}

}  // namespace server
