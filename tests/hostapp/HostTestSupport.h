// Support of the host's tests: a server file with the library's account in a settings file of
// the test's own (made once per test program), and running entrega-host as a process.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace hostapp {

// A temporary folder with a server file (schemas only, cheapest password hashes), the account
// ENTREGA_APP with a generated password, and $ENTREGA_CONFIG pointing at its settings file.
class TestServer {
 public:
  static TestServer& instance();  // created on first use, kept for the program's life
  QString serverFile() const { return serverFile_; }
  QString folder() const { return dir_.path(); }
  QString account() const;
  QString password() const;  // for checks that it never shows anywhere

 private:
  TestServer();
  QTemporaryDir dir_;
  QString serverFile_;
};

struct HostRun {
  int exitCode = -1;
  bool crashed = false;
  QString out;  // standard output
  QString err;  // standard error
};

// Runs entrega-host with `args`, with the environment of the test (its $ENTREGA_CONFIG) and
// `extraEnv` on top, and waits up to `timeoutMs`.
HostRun runHost(const QStringList& args, const QProcessEnvironment& extraEnv = {},
                int timeoutMs = 120000);
// The same in two halves, for a test that acts while the host plays: started (nullptr when it
// could not start), then waited for up to `timeoutMs` (killed after).
std::unique_ptr<QProcess> startHost(const QStringList& args,
                                    const QProcessEnvironment& extraEnv = {});
HostRun finishHost(QProcess* process, int timeoutMs = 120000);

// A site of a test's own: a temporary folder with its settings file (where the demo creation
// writes its generated passwords), a demo server file `demo.db` and an output folder `out`.
class DemoSite {
 public:
  DemoSite();
  QString path(const QString& name) const { return dir_.filePath(name); }
  QString serverFile() const { return path(QStringLiteral("demo.db")); }
  QString out() const { return path(QStringLiteral("out")); }
  const QProcessEnvironment& env() const { return env_; }
  // Plays examples/`example` with entrega-host on the demo server (created by the run when it
  // does not exist yet), writing to out(); `extraArgs` come before the script.
  HostRun play(const QString& example, const QStringList& extraArgs = {}) const;

 private:
  QTemporaryDir dir_;
  QProcessEnvironment env_;
};

// Writes `text` into `folder`/`name` and returns the path.
QString writeFile(const QString& folder, const QString& name, const QString& text);

}  // namespace hostapp
