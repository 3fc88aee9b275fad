// Support of the host's tests.
#include "HostTestSupport.h"

#include "SiteSetup.h"

#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "server/Server.h"

#include <QFile>
#include <QProcess>
#include <stdexcept>

namespace hostapp {

// Builds the site that the host's tests share and runs the host as a child process. The first
// instance() call creates the server file, gives ENTREGA_APP a random password and stores both in
// the settings file that $ENTREGA_CONFIG names. startHost() copies this process's environment, so
// instance() has to come before a run that relies on those settings. DemoSite keeps its settings
// path in an environment of its own and hands it to each run.
TestServer& TestServer::instance() {
  static TestServer server;
  return server;
}

TestServer::TestServer() {
  if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
  // Comes before the settings calls below, so that they work on the file in this folder and not on
  // the user's own.
  qputenv("ENTREGA_CONFIG", dir_.filePath(QStringLiteral("entrega.conf")).toUtf8());
  // Variables inherited from the shell would reach the child as well and could take the place of
  // the values in the settings file.
  for (auto key : {settings::Key::ServerName, settings::Key::Account, settings::Key::Password,
                   settings::Key::RolePassword})
    qunsetenv(settings::environmentName(key).toLatin1().constData());
  serverFile_ = dir_.filePath(QStringLiteral("server.db"));
  server::DemoOptions cheapest;
  cheapest.cost = server::HashCost::Minimum;
  admin::initSite(serverFile_, false, cheapest);
  const QString password = server::randomPassword(
      16, QStringLiteral("abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789"));
  {
    auto owner = server::openAsOwner(serverFile_);
    server::setUserPassword(*owner, QStringLiteral("ENTREGA_APP"), password,
                            server::HashCost::Minimum);
  }
  settings::setValue(settings::Key::ServerName, serverFile_);
  settings::setValue(settings::Key::Account, QStringLiteral("ENTREGA_APP"));
  settings::setValue(settings::Key::Password, password);
}

QString TestServer::account() const {
  return settings::value(settings::Key::Account);
}

QString TestServer::password() const {
  return settings::value(settings::Key::Password);
}

std::unique_ptr<QProcess> startHost(const QStringList& args, const QProcessEnvironment& extraEnv) {
  auto process = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Inserted last, so a variable in `extraEnv` replaces one of the same name from the test's
  // environment.
  env.insert(extraEnv);
  process->setProcessEnvironment(env);
  process->start(QStringLiteral(ENTREGA_HOST_PATH), args);
  if (!process->waitForStarted(10000)) return nullptr;
  return process;
}

HostRun finishHost(QProcess* process, int timeoutMs) {
  HostRun run;
  // A host that did not start gives exit code -1 with `crashed` false, so a test has to check the
  // exit code too.
  if (!process) return run;
  if (!process->waitForFinished(timeoutMs)) {
    process->kill();
    // The second wait collects the killed process. A timeout then counts as a crash, and the
    // output written so far is still read.
    process->waitForFinished(5000);
  }
  run.crashed = process->exitStatus() != QProcess::NormalExit;
  run.exitCode = process->exitCode();
  run.out = QString::fromUtf8(process->readAllStandardOutput());
  run.err = QString::fromUtf8(process->readAllStandardError());
  return run;
}

HostRun runHost(const QStringList& args, const QProcessEnvironment& extraEnv, int timeoutMs) {
  const std::unique_ptr<QProcess> process = startHost(args, extraEnv);
  return finishHost(process.get(), timeoutMs);
}

DemoSite::DemoSite() {
  if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
  env_.insert(QStringLiteral("ENTREGA_CONFIG"), path(QStringLiteral("entrega.conf")));
}

HostRun DemoSite::play(const QString& example, const QStringList& extraArgs) const {
  QStringList args{QStringLiteral("--db"), serverFile(), QStringLiteral("--demo")};
  args << extraArgs << QStringLiteral("--script")
       << QStringLiteral(ENTREGA_EXAMPLES_DIR "/") + example << QStringLiteral("--out") << out();
  return runHost(args, env_);
}

QString writeFile(const QString& folder, const QString& name, const QString& text) {
  const QString path = folder + QLatin1Char('/') + name;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw std::runtime_error("cannot write " + path.toStdString());
  // The file is closed, and so flushed, when `file` goes out of scope on return, before a caller
  // can start the host on it.
  file.write(text.toUtf8());
  return path;
}

}  // namespace hostapp
