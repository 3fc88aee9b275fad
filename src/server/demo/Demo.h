// The demo data of the embedded server, for the admin tool, the demo host, the tests and the
// benchmarks (what it holds: DEMO.md). It is no part of the engine library.
#pragma once

#include "server/Server.h"

#include <QMap>
#include <QString>

namespace db {
class Database;
}

namespace server {

// The demo's account for the library, one of the demo users.
inline constexpr const char* kDemoAccount = "ENTREGA_APP";

struct DemoOptions {
  // 1: the hand-made demo plus 1,000 generated materials with 10 movements each; N: N times
  // as many (100 gives 100,000 materials and 1,000,000 movements).
  int scale = 1;
  HashCost cost = HashCost::Interactive;
  // The role password the server file was created with; empty: a new one.
  QString rolePassword;
};

struct DemoResult {
  QMap<QString, QString> passwords;  // demo user -> generated password (never printed)
  QString rolePassword;              // the role password now in force
};

// Fills an installed, empty server with deterministic demo data (see src/server/demo/DEMO.md).
DemoResult createDemoData(db::Database& database, const DemoOptions& options = {});

}  // namespace server
