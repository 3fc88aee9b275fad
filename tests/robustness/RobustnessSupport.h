// Support of the robustness tests: a demo server of the test's own (with an employee requisition
// of three items), entrega-host and entrega-admin run as processes, the pause hook preloaded
// into a host, and the server file reached natively (triggers, integrity check).
#pragma once

#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

struct sqlite3;

namespace screentest {
class DemoServer;
}

namespace robustness {

using Rows = QList<QVariantList>;

// Requisition 2026/60: Lucas Martins takes 10 pens and 50 screws from warehouse 1 and 2 litres
// of oil from warehouse 2, nothing discounted. The demo has no employee requisition of several
// items that any storekeeper may deliver.
constexpr int kThreeItems = 60;

// A native connection to a server file, without the server's own functions: it shapes the file
// (the tests' triggers), reads it, and holds its write lock.
class NativeFile {
 public:
  explicit NativeFile(const QString& path);
  ~NativeFile();
  NativeFile(const NativeFile&) = delete;
  NativeFile& operator=(const NativeFile&) = delete;

  void exec(const QString& sql);
  QStringList column(const char* sql);  // the first column of every row

 private:
  [[noreturn]] void fail(const QString& what);
  sqlite3* db_ = nullptr;
};

class Site {
 public:
  Site();
  ~Site();

  QString serverFile() const;
  // A folder of the test's own (created).
  QString folder(const QString& name) const;

  // One statement in the server's dialect, as the owner.
  void exec(const QString& sql) const;
  // Statements in SQLite's own language on the file (the tests' triggers).
  void execNative(const QString& sql) const;
  // What PRAGMA integrity_check says, its lines joined.
  QString integrityCheck() const;
  // Rows of owner statements (see screentest::rowsOf).
  Rows rowsOf(const QStringList& statements, const QVariantMap& binds = {}) const;
  // What the delivery of requisition 2026/`number` wrote (see screentest::deliveryOfSql).
  Rows deliveryOf(int number) const;

 private:
  std::unique_ptr<screentest::DemoServer> server_;
};

// The rows requisition 2026/60 leaves once delivered by ENTREGA_APP with every approved
// quantity withdrawn.
Rows threeItemsDelivered();

// An entrega-host process on the site's server file playing `script` with `--out out`; `args`
// come first (--company...). With `pausable` the pause hook is preloaded and its pauses signal
// in `out`. Finished with hostapp::finishHost.
std::unique_ptr<QProcess> startHost(const Site& site, const QString& script, const QString& out,
                                    const QStringList& args = {}, bool pausable = false,
                                    const QProcessEnvironment& env = {});
// An entrega-admin process running one statement on the site's server file as the owner, with
// `binds` (NAME=VALUE) and `env` on top of the test's environment.
std::unique_ptr<QProcess> startAdminSql(const Site& site, const QString& statement,
                                        const QStringList& binds = {},
                                        const QProcessEnvironment& env = {});

// An entrega-admin process writing `delta` label reads of material 1 of requisition 2026/12 (a
// reversal when negative) with the label dialog's own statement; and that item's withdrawn
// quantity.
std::unique_ptr<QProcess> startLabelRead(const Site& site, int delta,
                                         const QProcessEnvironment& env = {});
double labelsRead(const Site& site);

// The script that delivers requisition 2026/60 with every approved quantity withdrawn,
// confirmed with the password, the receipt declined.
QString threeItemsDeliveryScript();
// `script` with a pause before its first line `line` (compared without its indentation): the
// host creates OUT/`ready` there, then waits for OUT/`go`.
QString pausedBefore(const QString& script, const QString& line,
                     const QString& ready = QStringLiteral("pronto"),
                     const QString& go = QStringLiteral("vai"));

// Waits until `path` exists; false when `process` ended first or after `timeoutMs`.
bool waitForFile(const QString& path, QProcess& process, int timeoutMs = 60000);

}  // namespace robustness
