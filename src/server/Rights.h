// The server's privilege model, as the host's Oracle server has it: users, the password-protected
// role ORVEX_USER, and grants (ORVEX.PRIVILEGIO) of SELECT, INSERT, UPDATE and DELETE on tables,
// views and sequences and EXECUTE on routines, to a user, to the role or to PUBLIC. The server
// owner holds every right. A user's session holds what PUBLIC and its user were granted and, once
// it has enabled the role with the role's password, what the role was granted. SQLite checks each
// statement against them as it prepares it; a refusal is ORA-01031 and nothing of the statement
// runs. Routines and triggers run with the owner's rights, as Oracle runs them with their
// definer's.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

struct sqlite3;

namespace server {

class SessionState;

enum Privilege : quint8 {
  kSelect = 1,
  kInsert = 2,
  kUpdate = 4,
  kDelete = 8,
  kExecute = 16,
};

// The privilege named in ORVEX.PRIVILEGIO ("SELECT"...), 0 for an unknown name.
quint8 privilegeNamed(const QString& name);

// The rights of one user's session: privileges by object (its qualified name as the server file
// stores it, "ORVEX_MAT.REQUISICAO") and the SQLite functions of the routines it may run.
class SessionRights {
 public:
  // Reads the grants to PUBLIC, to `user` and, when not empty, to `role`.
  void load(sqlite3* db, const QString& user, const QString& role);

  bool holds(std::string_view object, quint8 privilege) const;
  // A server routine (its SQLite function, any letter case) the session may call; true for every
  // function that is not the server's.
  bool mayCall(std::string_view function) const;

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::unordered_map<std::string, quint8, Hash, std::equal_to<>> objects_;
  std::unordered_set<std::string, Hash, std::equal_to<>> routines_;  // lower case
};

// Makes the session's rights those of its user and enabled role, and has SQLite check every
// statement of the connection against them: each statement prepared before is prepared (and
// checked) again before it next runs. For a user's session, at login and whenever its role
// changes.
void enforceRights(SessionState& state);

// Owner-only administration (users, passwords, rights, grants): raises ORA-01031 on the session
// of a user.
void requireOwner(const SessionState& state);

// Creates the grant table of a server file made before it existed and gives it the grants of a
// new server. Does nothing when the table is there.
void ensureGrantTable(sqlite3* db);

// The grants of a new server: PUBLIC reads DUAL and ALL_USERS; the role reads what the screens
// read, writes what they write, takes values of the voucher sequence and runs the routines of
// the server contract; the users' and password tables and the grants themselves are granted to
// no one. The same grants as docs/oracle/site-objects.sql gives an Oracle server.
void installDefaultGrants(sqlite3* db);

// Grants PRIVILEGE on OBJECT to GRANTEE (names in upper case); repeating a grant changes nothing.
void grantPrivilege(sqlite3* db, const QString& grantee, const QString& object,
                    const QString& privilege);

}  // namespace server
