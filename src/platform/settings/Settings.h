// Site settings that must not live in code: the server name, the database account and its
// password, the role password, how the server is reached (the engine's driver and, through
// ODBC, the server's dialect), and the device of the dot-matrix printer. They come from a file
// under the user's configuration folder (owner-readable only) and can be overridden by
// environment variables.
#pragma once

#include <QMap>
#include <QString>

namespace settings {

// ServerName: the server file for the ORACLE driver (the embedded server); for the ODBC driver a
// DSN name or a connection string. Driver: ORACLE (the default) or ODBC. Dialect: what the server
// behind an ODBC data source speaks, oracle or sqlite (a server file with the server extension);
// detected from the data source when empty. TextDevice: device or file path of the dot-matrix
// printer, used without the spooler. BusyTimeout: see busyTimeoutMs().
enum class Key {
  ServerName,
  Account,
  Password,
  RolePassword,
  Driver,
  Dialect,
  TextDevice,
  BusyTimeout
};

// The environment variable that overrides a key, e.g. ENTREGA_SERVER_NAME.
QString environmentName(Key key);
// The file: $ENTREGA_CONFIG when set, else <config folder>/entrega/entrega.conf.
QString filePath();

// The value of a key: the environment first, then the file; empty when neither has it.
QString value(Key key);
// How long, in milliseconds, a connection waits for a server file that another session is
// writing before its statement fails as busy (the user is told to try again): the BusyTimeout
// key, kBusyTimeoutDefaultMs when unset or not a number, never more than kBusyTimeoutMaxMs.
constexpr int kBusyTimeoutDefaultMs = 5000;
constexpr int kBusyTimeoutMaxMs = 300000;
int busyTimeoutMs();

// Writes a key into the file, creating it with owner-only permissions.
void setValue(Key key, const QString& value);

// The passwords of a demo server's users (user name in upper case -> password), kept in the same
// owner-only file under [demoUsers], so the demo host and the tests can log them in.
QString demoPassword(const QString& user);
void setDemoPasswords(const QMap<QString, QString>& passwords);

}  // namespace settings
