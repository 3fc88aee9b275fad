// The hook through which a server implementation plugs into the SQLite driver: it checks the
// login of every new connection and registers the server's routines on it.
#pragma once

#include "ConnectionState.h"
#include "translator/Translator.h"

#include "../Driver.h"

namespace db::sqlite {

class ServerExtension {
 public:
  virtual ~ServerExtension() = default;
  // Runs for every new connection after the file is open and the dialect functions are
  // registered, before anything is written into the file. Checks that the file is a server (or
  // a new one, with OPEN MODE=CREATE) and authenticates USER NAME / PASSWORD, raising
  // DatabaseError to refuse; then creates the dialect's objects (ensureDialectObjects), fills
  // state.user and registers the server's routines.
  virtual void connectionOpened(ConnectionState& state, const ConnectParams& params) = 0;
  // The server's routines, for the translator's catalog.
  virtual const QVector<RoutineInfo>& routines() const = 0;
};

// Registers the SQLite driver under `name`, serving files through `server` (may be null for a
// bare dialect database). The driver opens the file named by the parameter "SERVER NAME".
void registerDriver(const QString& name, ServerExtension* server);

}  // namespace db::sqlite
