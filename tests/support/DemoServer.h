// Test support for screens: a demo server file made once per test program and copied for every
// test, and the library's connection (alias Data_Base) opened on the copy as the server owner
// (every right) or as a demo user with the product's role (what the role is granted).
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Session.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace screentest {

// The library's connection as a host hands it over: a session the host opened as a database
// user, adopted by the alias, whose parameter list carries the server and the user but never the
// password.
struct HostConnection {
  std::unique_ptr<db::ConnectionHandle> handle;
  std::unique_ptr<db::Database> database;
};

class DemoServer {
 public:
  // Copies the template demo server into a fresh folder; settings (ENTREGA_CONFIG) point there.
  DemoServer();
  ~DemoServer();

  QString path() const { return path_; }
  // A path in the test's own temporary folder.
  QString filePath(const QString& name) const { return dir_->filePath(name); }
  // The connection the screens use, opened as the server owner, who holds every right (unless
  // `extraParams` log a user in); `alias` defaults to theirs.
  std::unique_ptr<db::Database> openDatabase(const QString& alias = QStringLiteral("Data_Base"),
                                             const QStringList& extraParams = {}) const;
  // The connection logged in as demo user `user` with the product's role enabled, as the
  // library's own connection is after its after-connect step: what the role is granted.
  std::unique_ptr<db::Database> openAs(const QString& user,
                                       const QString& alias = QStringLiteral("Data_Base")) const;
  // Runs one statement in the server's dialect as the owner (to shape data for a case).
  void exec(const QString& sql) const;
  // The session of demo user `user` (ENTREGA_APP, ALMOX1...) adopted by `alias`, as a host hands
  // its session over: logged in as the user, with the product's role enabled.
  HostConnection attachAs(const QString& user,
                          const QString& alias = QStringLiteral("Data_Base")) const;

  // The password the demo creation generated for `user`, from the site settings it wrote: the
  // library's account under the account keys, the other demo users under [demoUsers].
  static QString demoPassword(const QString& user);

  // The role password of the demo servers (the site settings' one when the template was made).
  static QString rolePassword();

  // The parameters that log a connection in as demo user `user` (see src/server/demo/DEMO.md), for
  // openDatabase's `extraParams`: the user's own rights, without the role.
  static QStringList loginAs(const QString& user);

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  QString path_;
};

}  // namespace screentest
