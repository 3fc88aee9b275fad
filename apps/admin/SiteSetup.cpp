// Server files for a site, with the generated passwords kept in the site settings.
#include "SiteSetup.h"

#include "platform/db/Database.h"
#include "platform/settings/Settings.h"

#include <QFileInfo>

namespace admin {

QString createServerFile(const QString& path, server::HashCost cost) {
  const QString kept = settings::value(settings::Key::RolePassword);
  const QString role = server::initServerFile(path, cost, kept);
  if (kept.isEmpty()) settings::setValue(settings::Key::RolePassword, role);
  return role;
}

server::DemoResult createDemoData(const QString& path, server::DemoOptions options) {
  if (options.rolePassword.isEmpty())
    options.rolePassword = settings::value(settings::Key::RolePassword);
  server::DemoResult demo;
  {
    auto owner = server::openAsOwner(path);
    demo = server::createDemoData(*owner, options);
  }
  storeDemoLogins(path, demo);
  return demo;
}

void storeDemoLogins(const QString& serverFile, const server::DemoResult& demo) {
  const QString account = QString::fromLatin1(server::kDemoAccount);
  settings::setValue(settings::Key::ServerName, QFileInfo(serverFile).absoluteFilePath());
  settings::setValue(settings::Key::Account, account);
  settings::setValue(settings::Key::Password, demo.passwords.value(account));
  if (settings::value(settings::Key::RolePassword).isEmpty())
    settings::setValue(settings::Key::RolePassword, demo.rolePassword);
  QMap<QString, QString> others = demo.passwords;
  others.remove(account);
  settings::setDemoPasswords(others);
}

}  // namespace admin
