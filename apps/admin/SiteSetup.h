// Creating server files for a site and keeping in the site settings what the server generated:
// the role password, and for a demo server the library's account and the demo users' passwords.
// The server only returns them; entrega-admin, the demo host and the tests store them here.
#pragma once

#include "server/Server.h"
#include "server/demo/Demo.h"

#include <QString>

namespace admin {

// Creates the server file with the role password the settings keep; when they keep none, the
// server's new one is stored there. Returns the role password.
QString createServerFile(const QString& path,
                         server::HashCost cost = server::HashCost::Interactive);

// Fills the new server file `path` with demo data (options.rolePassword: the settings' role
// password when not given) and stores the logins with storeDemoLogins.
server::DemoResult createDemoData(const QString& path, server::DemoOptions options = {});

// Stores the server file, the library's account and password and the role password (when the
// settings have none) as the site's settings, and the other demo users' passwords beside them.
void storeDemoLogins(const QString& serverFile, const server::DemoResult& demo);

}  // namespace admin
