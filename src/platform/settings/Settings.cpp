// Site settings from the environment and an owner-only file.
#include "Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace settings {

namespace {

// Looks up site settings, in the environment first and then in an INI file, and writes that file.
// Path and variables are looked up again on every call. A file that holds a password is refused
// when others may read or write it, and writing narrows the file to its owner before a value goes
// in. Rollback takes a copy of the file and puts it back on destruction unless it was committed.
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
    case Key::ServerFileMode:
      return QStringLiteral("server/fileMode");
    case Key::TranslationCache:
      return QStringLiteral("server/translationCache");
  }
  return {};
}

}  // namespace

// A new Key needs a case here and in fileKey(), or it falls through to an empty name.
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
    case Key::ServerFileMode:
      return QStringLiteral("ENTREGA_SERVER_FILE_MODE");
    case Key::TranslationCache:
      return QStringLiteral("ENTREGA_TRANSLATION_CACHE");
  }
  return {};
}

// ENTREGA_CONFIG moves reading, writing and Rollback together.
QString filePath() {
  const QString overridden = qEnvironmentVariable("ENTREGA_CONFIG");
  if (!overridden.isEmpty()) return overridden;
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/entrega/entrega.conf");
}

namespace {

const QString kDemoUsers = QStringLiteral("demoUsers/");

// Empty entries do not count: a file with a blank password may stay readable by others.
bool holdsPassword(const QSettings& file) {
  for (const QString& key : file.allKeys())
    if ((key == fileKey(Key::Password) || key == fileKey(Key::RolePassword) ||
         key.startsWith(kDemoUsers)) &&
        !file.value(key).toString().isEmpty())
      return true;
  return false;
}

// The group and others may neither read nor write a file that holds a password.
void refuseWhenOpen(const QString& path, const QSettings& file) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return;
  // Execute bits are ignored. Mode 0644 leaves 044 and is refused if a password is inside; 0600
  // leaves 0.
  const mode_t open = info.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH);
  if (open == 0 || !holdsPassword(file)) return;
  throw SettingsError(
      QStringLiteral("Permissions %1 for '%2' are too open: the settings file holds a password, "
                     "so only its owner may read it. It is not used; run: chmod 600 %2")
          .arg(QString::number(info.st_mode & 0777, 8).rightJustified(4, QLatin1Char('0')), path)
          .toStdString());
}

// The file's value of `key` (a file key), empty when there is no file.
QString fileValue(const QString& key) {
  const QString path = filePath();
  if (!QFileInfo::exists(path)) return {};
  QSettings file(path, QSettings::IniFormat);
  // Checked whichever key is asked for, so even reading the driver throws while the file is too
  // open.
  refuseWhenOpen(path, file);
  return file.value(key).toString();
}

}  // namespace

QString value(Key key) {
  // A variable set to nothing counts as unset, so it cannot blank out a value of the file. When it
  // has a value, the file is not opened at all.
  const QString env = qEnvironmentVariable(environmentName(key).toLatin1().constData());
  if (!env.isEmpty()) return env;
  return fileValue(fileKey(key));
}

QString storedValue(Key key) {
  return fileValue(fileKey(key));
}

int busyTimeoutMs() {
  bool ok = false;
  const int ms = value(Key::BusyTimeout).trimmed().toInt(&ok);
  // Missing, unreadable as a number or negative gives the default; 0 is accepted, and a large
  // value is capped rather than refused.
  if (!ok || ms < 0) return kBusyTimeoutDefaultMs;
  return std::min(ms, kBusyTimeoutMaxMs);
}

unsigned serverFileMode() {
  bool ok = false;
  const unsigned mode = value(Key::ServerFileMode).trimmed().toUInt(&ok, 8);
  // Read as octal. 755 has execute bits outside 0666 and gives the default; 440 passes and becomes
  // 0640, as the owner can always read and write.
  if (!ok || (mode & ~0666u) != 0) return kServerFileModeDefault;
  return mode | 0600u;
}

int translationCacheSize() {
  bool ok = false;
  const int size = value(Key::TranslationCache).trimmed().toInt(&ok);
  if (!ok) return kTranslationCacheDefault;
  // Unlike the timeout, a negative number is raised to the minimum, not replaced by the default.
  return std::max(size, kTranslationCacheMin);
}

namespace {

[[noreturn]] void cannotWrite(const QString& path, const QString& why) {
  throw SettingsError(
      QStringLiteral("cannot write the site settings file %1: %2").arg(path, why).toStdString());
}

// Writes `values` (file keys) into the file, which only its owner may read or write: it is made
// so, and QSettings keeps the permissions when it replaces the file. QSettings rewrites the whole
// file: comments are not kept.
void writeFileKeys(const QMap<QString, QString>& values) {
  const QString path = filePath();
  if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    cannotWrite(path, QStringLiteral("its folder cannot be made"));
  // No O_TRUNC: the present content must survive, because QSettings merges the new values into it.
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) cannotWrite(path, QString::fromLocal8Bit(std::strerror(errno)));
  // The mode given to open() counts only for a new file; this narrows an existing one, and must
  // come before any password is written.
  const bool made = ::fchmod(fd, 0600) == 0;
  ::close(fd);
  if (!made) cannotWrite(path, QString::fromLocal8Bit(std::strerror(errno)));
  QSettings file(path, QSettings::IniFormat);
  for (auto it = values.cbegin(); it != values.cend(); ++it) file.setValue(it.key(), it.value());
  // Written now, so that a failure shows in status(); the destructor could not report it.
  file.sync();
  if (file.status() != QSettings::NoError)
    cannotWrite(path, QStringLiteral("it cannot be replaced (is its folder writable?)"));
}

}  // namespace

// While the key's environment variable is set, value() goes on returning that instead.
void setValue(Key key, const QString& value) {
  writeFileKeys({{fileKey(key), value}});
}

// Names are upper-cased here and when stored, so "ana" and "ANA" share one password.
QString demoPassword(const QString& user) {
  return fileValue(kDemoUsers + user.toUpper());
}

// Users not in the map keep their stored passwords, as the file is merged and not replaced.
void setDemoPasswords(const QMap<QString, QString>& passwords) {
  QMap<QString, QString> values;
  for (auto it = passwords.cbegin(); it != passwords.cend(); ++it)
    values.insert(kDemoUsers + it.key().toUpper(), it.value());
  writeFileKeys(values);
}

Rollback::Rollback() : path_(filePath()), existed_(QFileInfo::exists(path_)) {
  QFile file(path_);
  // An existing file that cannot be opened leaves saved_ unset, which the destructor tells apart
  // from an empty file.
  if (existed_ && file.open(QIODevice::ReadOnly)) saved_ = file.readAll();
}

Rollback::~Rollback() {
  if (committed_) return;
  if (!existed_) {
    QFile::remove(path_);
    return;
  }
  if (!saved_) return;  // it could not be read, so it was not written either
  QFile now(path_);
  if (now.open(QIODevice::ReadOnly) && now.readAll() == *saved_) return;  // nothing to undo
  // The new content replaces the file only at commit(), so a failed write leaves the present file
  // whole.
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) return;
  // Set before the bytes go in, as they may hold passwords; the restored file is therefore 0600
  // whatever its mode was.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  file.write(*saved_);
  file.commit();
}

}  // namespace settings
