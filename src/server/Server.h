// The embedded server's entry points for sites, the admin tool and tests: creating a server
// file, users and their passwords, rights and the role password. Sessions reach
// the server through the engine's "ORACLE" driver (registered when the engine loads).
#pragma once

#include <QString>
#include <memory>

namespace db {
class Database;
}

namespace server {

// The driver name under which the server is registered.
inline constexpr const char* kDriverName = "ORACLE";
// The product's role, enabled by the library with its password (a site setting).
inline constexpr const char* kRoleName = "ORVEX_USER";
// The server owner: the session opened without a user name.
inline constexpr const char* kOwnerName = "ORVEX";

// Cost of the Argon2id password hashes. Minimum is libsodium's lowest allowed cost and exists
// for tests only; real users get Interactive.
enum class HashCost { Interactive, Minimum };

// A database on the server file `path` as its owner (no user name), on a unique alias.
// `create` makes the file when missing.
std::unique_ptr<db::Database> openAsOwner(const QString& path, bool create = false);

// Installs every schema (tables, views, keys, sequences) and the server's triggers. Refuses a
// file that already holds them.
void installSchema(db::Database& database);
bool schemaInstalled(db::Database& database);

// Creates the server file with its schemas and the role password `rolePassword` (a new one when
// empty), and returns the role password. Keeping it in the site settings is the caller's work:
// the server never writes the client's settings.
QString initServerFile(const QString& path, HashCost cost = HashCost::Interactive,
                       const QString& rolePassword = {});

// Creates the user (name kept in upper case) or replaces its password.
void setUserPassword(db::Database& database, const QString& name, const QString& password,
                     HashCost cost = HashCost::Interactive);
// Grants ACTION ("print", or "*" for every action) on FORM (component name, or "*") to USER.
void grantRight(db::Database& database, const QString& user, const QString& form,
                const QString& action);
void setRolePassword(db::Database& database, const QString& role, const QString& password,
                     HashCost cost = HashCost::Interactive);

// A random password of `length` characters drawn from `alphabet`.
QString randomPassword(int length, const QString& alphabet);

}  // namespace server
