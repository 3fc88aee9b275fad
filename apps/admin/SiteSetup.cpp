// Server files for a site, with the generated passwords kept in the site settings.
#include "SiteSetup.h"

#include "platform/db/Database.h"
#include "platform/settings/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace admin {

namespace {

[[noreturn]] void failWith(const QString& why) {
  throw std::runtime_error(why.toStdString());
}

QString systemError() {
  return QString::fromLocal8Bit(std::strerror(errno));
}

// A new, empty file beside the server file being made, with the site's permissions; removed
// with its journals unless it has taken the server file's name.
class TemporaryServerFile {
 public:
  explicit TemporaryServerFile(const QString& target) {
    const QFileInfo info(target);
    QByteArray pattern = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") +
                                           info.fileName() + QStringLiteral(".new-XXXXXX"));
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
      failWith(
          QStringLiteral("cannot make a file in %1: %2").arg(info.absolutePath(), systemError()));
    ::fchmod(fd, mode_t(settings::serverFileMode()));
    ::close(fd);
    path_ = QFile::decodeName(pattern);
  }

  ~TemporaryServerFile() {
    if (path_.isEmpty()) return;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
      QFile::remove(path_ + QLatin1String(suffix));
  }

  TemporaryServerFile(const TemporaryServerFile&) = delete;
  TemporaryServerFile& operator=(const TemporaryServerFile&) = delete;

  QString path() const { return path_; }

  // Gives the finished file its name, never replacing a file of that name.
  void moveTo(const QString& target) {
    const QByteArray from = QFile::encodeName(path_);
    const QByteArray to = QFile::encodeName(target);
    int rc = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {  // a file system without it
      rc = ::link(from.constData(), to.constData());
      if (rc == 0) ::unlink(from.constData());
    }
    if (rc != 0)
      failWith(
          errno == EEXIST
              ? QStringLiteral("%1 already exists").arg(target)
              : QStringLiteral("cannot name the new server %1: %2").arg(target, systemError()));
    path_.clear();
  }

 private:
  QString path_;
};

// What the settings file holds must be what was written into it.
void checkStored(const QString& serverFile, bool demo, const server::DemoResult& made,
                 const QString& keptRole) {
  using settings::Key;
  bool same = keptRole.isEmpty() ? settings::storedValue(Key::RolePassword) == made.rolePassword
                                 : keptRole == made.rolePassword;
  if (demo) {
    const QString account = QString::fromLatin1(server::kDemoAccount);
    same = same && settings::storedValue(Key::ServerName) == serverFile &&
           settings::storedValue(Key::Account) == account &&
           settings::storedValue(Key::Password) == made.passwords.value(account);
    for (auto it = made.passwords.cbegin(); it != made.passwords.cend(); ++it)
      if (it.key() != account) same = same && settings::demoPassword(it.key()) == it.value();
  }
  if (!same)
    failWith(QStringLiteral("the site settings file %1 does not hold the passwords written into "
                            "it")
                 .arg(settings::filePath()));
}

// Stores the server file, the library's account and password and the role password (when the
// settings have none) as the site's settings, and the other demo users' passwords beside them.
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

}  // namespace

server::DemoResult initSite(const QString& path, bool demo, server::DemoOptions options) {
  if (QFileInfo::exists(path)) failWith(QStringLiteral("%1 already exists").arg(path));
  if (options.scale < 1 || options.scale > kMaxDemoScale)
    failWith(QStringLiteral("the demo scale goes from 1 to %1, not %2")
                 .arg(kMaxDemoScale)
                 .arg(options.scale));
  const QString serverFile = QFileInfo(path).absoluteFilePath();
  settings::Rollback rollback;
  const QString keptRole = settings::value(settings::Key::RolePassword);
  TemporaryServerFile building(serverFile);
  server::DemoResult made;
  made.rolePassword = server::initServerFile(building.path(), options.cost, keptRole);
  if (demo) {
    options.rolePassword = made.rolePassword;
    auto owner = server::openAsOwner(building.path());
    made = server::createDemoData(*owner, options);
  }
  // Every connection to the new file is closed: the file itself holds everything.
  if (keptRole.isEmpty()) settings::setValue(settings::Key::RolePassword, made.rolePassword);
  if (demo) storeDemoLogins(serverFile, made);
  checkStored(serverFile, demo, made, keptRole);
  building.moveTo(serverFile);
  rollback.commit();
  return made;
}

}  // namespace admin
