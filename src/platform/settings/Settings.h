// Site settings that must not live in code: the server name, the database account and its
// password, the role password, how the server is reached (the engine's driver and, through
// ODBC, the server's dialect), the device of the dot-matrix printer, and how the server file is
// kept. They come from a file under the user's configuration folder (owner-readable only) and
// can be overridden by environment variables.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>
#include <stdexcept>

namespace settings {

// ServerName: the server file for the ORACLE driver (the embedded server); for the ODBC driver a
// DSN name or a connection string. Driver: ORACLE (the default) or ODBC. Dialect: what the server
// behind an ODBC data source speaks, oracle or sqlite (a server file with the server extension);
// detected from the data source when empty. TextDevice: device or file path of the dot-matrix
// printer, used without the spooler. BusyTimeout: see busyTimeoutMs(). ServerFileMode: see
// serverFileMode(). TranslationCache: see translationCacheSize().
enum class Key {
  ServerName,
  Account,
  Password,
  RolePassword,
  Driver,
  Dialect,
  TextDevice,
  BusyTimeout,
  ServerFileMode,
  TranslationCache
};

// The settings file cannot be used: it holds a password and others may read it, or it cannot
// be written. The message names the file and what to do.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The environment variable that overrides a key, e.g. ENTREGA_SERVER_NAME.
QString environmentName(Key key);
// The file: $ENTREGA_CONFIG when set, else <config folder>/entrega/entrega.conf.
QString filePath();

// The value of a key: the environment first, then the file; empty when neither has it. A file
// that holds a password and that its group or others may read (or write) is refused, as ssh
// refuses such a key: SettingsError naming the file and chmod 600.
QString value(Key key);
// The file's own value of a key, whatever the environment says (to check what was written).
QString storedValue(Key key);
// How long, in milliseconds, a connection waits for a server file that another session is
// writing before its statement fails as busy (the user is told to try again): the BusyTimeout
// key, kBusyTimeoutDefaultMs when unset or not a number, never more than kBusyTimeoutMaxMs.
constexpr int kBusyTimeoutDefaultMs = 5000;
constexpr int kBusyTimeoutMaxMs = 300000;
int busyTimeoutMs();
// The permissions new server files (and so their journals) get: the ServerFileMode key in octal,
// 0600 (owner only) when unset or invalid. A site that shares the file among a group sets 0660;
// only read and write bits count, and the owner always keeps both.
constexpr unsigned kServerFileModeDefault = 0600;
unsigned serverFileMode();
// How many statements the translation cache of a server file keeps (the least recently used go
// first): the TranslationCache key, kTranslationCacheDefault when unset or not a number, at
// least kTranslationCacheMin.
constexpr int kTranslationCacheDefault = 2000;
constexpr int kTranslationCacheMin = 16;
int translationCacheSize();

// Writes a key into the file, creating it with owner-only permissions. Raises SettingsError when
// the file cannot be written.
void setValue(Key key, const QString& value);

// The passwords of a demo server's users (user name in upper case -> password), kept in the same
// owner-only file under [demoUsers], so the demo host and the tests can log them in.
QString demoPassword(const QString& user);
void setDemoPasswords(const QMap<QString, QString>& passwords);

// The settings file as it is now; unless committed, puts it back as it was (or removes it when
// there was none) when the scope ends, so that a failed step leaves no half-written settings.
class Rollback {
 public:
  Rollback();
  ~Rollback();
  Rollback(const Rollback&) = delete;
  Rollback& operator=(const Rollback&) = delete;
  void commit() { committed_ = true; }

 private:
  QString path_;
  bool existed_;
  std::optional<QByteArray> saved_;
  bool committed_ = false;
};

}  // namespace settings
