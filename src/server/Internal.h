// What the server's own files share: reaching the native handle and the server state of a
// database opened on the server, the trigger installation and the password hashing.
#pragma once

#include "Server.h"
#include "SessionState.h"

#include <QLoggingCategory>
#include <QStringList>

namespace db {
class Database;
}

namespace server {

// "entrega.server": sessions opened and the server's own work, with timings; off by default,
// never a password.
Q_DECLARE_LOGGING_CATEGORY(lcServer)

// The SQLite handle and server state behind a database connected to a server file (opens it).
sqlite3* nativeHandle(db::Database& database);
SessionState& sessionOf(db::Database& database);

// What a file opened as a server is: a server (its header carries the server's mark, or it holds
// the server's password table, as files made before the mark do), an empty new file, or something
// else.
enum class FileKind { Server, Empty, Foreign };
// The kind of the file on `db`, read without writing anything. Refuses (ORA-20028, saying the
// file is not a server) anything but a server, or an empty file when `creating`.
FileKind requireServerFile(sqlite3* db, bool creating);
// Writes the server's mark into the file's header: the last step of making a server.
void markAsServer(sqlite3* db);

// Native triggers that keep stock and employee accounts in line with deliveries and returns.
void installTriggers(sqlite3* db);  // Triggers.cpp

// Splits a schema script into statements: ";" ends one at the end of a line; "--" lines are
// comments.
QStringList splitStatements(const QString& script);

// An Argon2id hash of `password` at `cost` (libsodium's string form).
QString hashPassword(const QString& password, HashCost cost);
bool verifyPassword(const QString& hash, const QString& password);
// How many password verifications the process has made (each login attempt makes one, whatever
// name it gives).
quint64 passwordVerifications();

// A new role password: 29 upper-case letters and digits, starting with a letter so that it can
// stand unquoted in SET ROLE ... IDENTIFIED BY.
QString newRolePassword();

// A valid Oracle user or role name in upper case, or raises.
QString checkedName(const QString& name);

}  // namespace server
