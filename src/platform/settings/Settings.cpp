// Site settings from the environment and an owner-only file.
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

namespace settings {

namespace {

QString fileKey(Key key) {
  switch (key) {
    case Key::ServerName:
      return QStringLiteral("server/name");
    case Key::Account:
      return QStringLiteral("server/account");
    case Key::Password:
      return QStringLiteral("server/password");
    case Key::RolePassword:
      return QStringLiteral("server/rolePassword");
    case Key::Driver:
      return QStringLiteral("server/driver");
    case Key::Dialect:
      return QStringLiteral("server/dialect");
    case Key::TextDevice:
      return QStringLiteral("textprint/device");
    case Key::BusyTimeout:
      return QStringLiteral("server/busyTimeout");
  }
  return {};
}

}  // namespace

QString environmentName(Key key) {
  switch (key) {
    case Key::ServerName:
      return QStringLiteral("ENTREGA_SERVER_NAME");
    case Key::Account:
      return QStringLiteral("ENTREGA_DB_ACCOUNT");
    case Key::Password:
      return QStringLiteral("ENTREGA_DB_PASSWORD");
    case Key::RolePassword:
      return QStringLiteral("ENTREGA_ROLE_PASSWORD");
    case Key::Driver:
      return QStringLiteral("ENTREGA_DB_DRIVER");
    case Key::Dialect:
      return QStringLiteral("ENTREGA_DB_DIALECT");
    case Key::TextDevice:
      return QStringLiteral("ENTREGA_TEXT_DEVICE");
    case Key::BusyTimeout:
      return QStringLiteral("ENTREGA_BUSY_TIMEOUT");
  }
  return {};
}

QString filePath() {
  const QString overridden = qEnvironmentVariable("ENTREGA_CONFIG");
  if (!overridden.isEmpty()) return overridden;
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/entrega/entrega.conf");
}

QString value(Key key) {
  const QString env = qEnvironmentVariable(environmentName(key).toLatin1().constData());
  if (!env.isEmpty()) return env;
  const QString path = filePath();
  if (!QFileInfo::exists(path)) return {};
  QSettings file(path, QSettings::IniFormat);
  return file.value(fileKey(key)).toString();
}

int busyTimeoutMs() {
  bool ok = false;
  const int ms = value(Key::BusyTimeout).trimmed().toInt(&ok);
  if (!ok || ms < 0) return kBusyTimeoutDefaultMs;
  return std::min(ms, kBusyTimeoutMaxMs);
}

namespace {

// Writes `values` (file keys) into the file, which only its owner may read or write, before and
// after QSettings replaces it.
void writeFileKeys(const QMap<QString, QString>& values) {
  const QString path = filePath();
  QDir().mkpath(QFileInfo(path).absolutePath());
  if (!QFileInfo::exists(path)) {
    QFile create(path);
    create.open(QIODevice::WriteOnly);
  }
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  {
    QSettings file(path, QSettings::IniFormat);
    for (auto it = values.cbegin(); it != values.cend(); ++it) file.setValue(it.key(), it.value());
    file.sync();
  }
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

const QString kDemoUsers = QStringLiteral("demoUsers/");

}  // namespace

void setValue(Key key, const QString& value) {
  writeFileKeys({{fileKey(key), value}});
}

QString demoPassword(const QString& user) {
  const QString path = filePath();
  if (!QFileInfo::exists(path)) return {};
  QSettings file(path, QSettings::IniFormat);
  return file.value(kDemoUsers + user.toUpper()).toString();
}

void setDemoPasswords(const QMap<QString, QString>& passwords) {
  QMap<QString, QString> values;
  for (auto it = passwords.cbegin(); it != passwords.cend(); ++it)
    values.insert(kDemoUsers + it.key().toUpper(), it.value());
  writeFileKeys(values);
}

}  // namespace settings
