// Widget tests on the real demo server: a fresh copy of a demo server file per test, served on
// the alias Data_Base, with message boxes and modal forms scripted (uitest::UiTest) and the
// report engine's modal windows run through the library's modal runner.
#pragma once

#include "DemoServer.h"
#include "UiTestSupport.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

namespace demotest {

class DemoServerTest : public uitest::UiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The session of Data_Base (opened by the fixture).
  db::Database& database() { return *database_; }
  QString serverFile() const { return server_->path(); }
  QString tempPath(const QString& name) const { return server_->filePath(name); }

  // Runs a statement on Data_Base; parameters bound by name.
  void exec(const QString& sql, const QVariantMap& binds = {});
  QVariant scalar(const QString& sql, const QVariantMap& binds = {});
  int inconsistencyRows();
  // Leaves an inconsistency pending in the session, as the server's own routines do.
  void registerInconsistency(int company, qint64 key, const QString& kind, const QString& document,
                             const QString& description);
  // Writes a row straight into the session's inconsistency table, with a date of its own.
  void insertInconsistency(int company, const QString& isoDate, qint64 key, const QString& kind,
                           const QString& document, const QString& description);
  void setCompany(int company);
  // Connection lost: Data_Base closed and unable to reconnect.
  void loseConnection();

 private:
  std::unique_ptr<screentest::DemoServer> server_;
  std::unique_ptr<db::Database> database_;
};

// Runs a program and returns its standard output (empty when it cannot run).
QString runProgram(const QString& program, const QStringList& arguments);

}  // namespace demotest
