// Demo server files for screen tests.
#include "DemoServer.h"

#include "SiteSetup.h"

#include "platform/db/Query.h"
#include "platform/settings/Settings.h"
#include "server/Server.h"
#include "server/demo/Demo.h"

#include <QFile>
#include <QMap>

namespace screentest {

namespace {

// The demo users' generated passwords, the same in every copy of the template.
QMap<QString, QString>& demoPasswords() {
  static QMap<QString, QString> passwords;
  return passwords;
}

// The role password of the template, the same in every copy.
QString& templateRolePassword() {
  static QString password;
  return password;
}

// The template: created on first use, with the cheapest password hashes.
QString templatePath() {
  static QTemporaryDir dir;
  static QString path;
  if (path.isEmpty()) {
    path = dir.filePath(QStringLiteral("template.db"));
    qputenv("ENTREGA_CONFIG", dir.filePath(QStringLiteral("entrega.conf")).toUtf8());
    server::DemoOptions options;
    options.cost = server::HashCost::Minimum;
    const server::DemoResult made = admin::initSite(path, true, options);
    templateRolePassword() = made.rolePassword;
    demoPasswords() = made.passwords;
    // Closing the last connection folds the write-ahead log into the file, so a plain copy of
    // the file holds everything.
  }
  return path;
}

}  // namespace

DemoServer::DemoServer() : dir_(std::make_unique<QTemporaryDir>()) {
  const QString source = templatePath();
  path_ = dir_->filePath(QStringLiteral("server.db"));
  for (const QString& suffix : {QString(), QStringLiteral("-wal")})
    if (QFile::exists(source + suffix)) QFile::copy(source + suffix, path_ + suffix);
}

DemoServer::~DemoServer() = default;

std::unique_ptr<db::Database> DemoServer::openDatabase(const QString& alias,
                                                       const QStringList& extraParams) const {
  auto database = std::make_unique<db::Database>();
  database->setDatabaseName(alias);
  database->setDriverName(QStringLiteral("ORACLE"));
  database->setParams(QStringList{QStringLiteral("SERVER NAME=") + path_} + extraParams);
  database->open();
  return database;
}

std::unique_ptr<db::Database> DemoServer::openAs(const QString& user, const QString& alias) const {
  auto database = openDatabase(alias, loginAs(user));
  database->setRole(QString::fromLatin1(server::kRoleName), rolePassword());
  return database;
}

QStringList DemoServer::loginAs(const QString& user) {
  templatePath();
  return {QStringLiteral("USER NAME=") + user, QStringLiteral("PASSWORD=") + demoPassword(user)};
}

void DemoServer::exec(const QString& sql) const {
  auto database = openDatabase(QStringLiteral("DemoServerSetup"));
  auto q = db::makeTempQuery(QStringLiteral("DemoServerSetup"));
  q->setSql({sql});
  q->execSql();
}

HostConnection DemoServer::attachAs(const QString& user, const QString& alias) const {
  HostConnection c;
  c.handle = db::Session::defaultSession().connect(
      QString::fromLatin1(server::kDriverName), {{QStringLiteral("SERVER NAME"), path_},
                                                 {QStringLiteral("USER NAME"), user},
                                                 {QStringLiteral("PASSWORD"), demoPassword(user)}});
  c.database = std::make_unique<db::Database>();
  c.database->setDatabaseName(alias);
  c.database->setDriverName(QString::fromLatin1(server::kDriverName));
  c.database->setParams(
      {QStringLiteral("SERVER NAME=") + path_, QStringLiteral("USER NAME=") + user,
       QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"), QStringLiteral("DEFAULT COMPANY=1")});
  c.database->attach(c.handle.get());
  // The host's own after-connect: its sessions work with the product's role.
  c.database->setRole(QString::fromLatin1(server::kRoleName), rolePassword());
  return c;
}

QString DemoServer::rolePassword() {
  templatePath();
  return templateRolePassword();
}

QString DemoServer::demoPassword(const QString& user) {
  templatePath();
  return demoPasswords().value(user.toUpper());
}

}  // namespace screentest
