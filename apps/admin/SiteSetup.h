// Creating server files for a site and keeping in the site settings what the server generated:
// the role password, and for a demo server the library's account and the demo users' passwords.
// The server only returns them; entrega-admin, the demo host and the tests store them here.
#pragma once

#include "server/Server.h"
#include "server/demo/Demo.h"

#include <QString>

namespace admin {

// The largest demo scale (100 gives 100,000 materials and 1,000,000 movements).
inline constexpr int kMaxDemoScale = 1000;

// Makes the server file `path`, with demo data when `demo`, as one step: the server is built in
// a temporary file beside `path`; the role password it was made with (the settings' one when
// they keep one) and, for a demo, the logins are written into the site settings and read back;
// only then does the file take its name. Any failure leaves neither the file (nor a temporary
// one) nor changed settings, and raises with the reason (db::DatabaseError,
// settings::SettingsError or std::runtime_error). An existing `path` and a scale outside 1 to
// kMaxDemoScale are refused before anything is written.
server::DemoResult initSite(const QString& path, bool demo, server::DemoOptions options = {});

}  // namespace admin
