// Test fixture of the server tests: a fresh server file and settings file per test, connections
// as the owner or as a user, and short helpers to run Oracle-dialect statements.
#pragma once

#include "platform/db/Database.h"
#include "server/Server.h"
#include "server/demo/Demo.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

namespace servertest {

class ServerFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Adds the demo data (scale 1, cheapest hashes); returns the demo users' passwords.
  server::DemoResult withDemo();

  std::unique_ptr<db::Database> owner() const;
  std::unique_ptr<db::Database> connectAs(const QString& user, const QString& password) const;
  // Creates a user with a test password (cheapest hash).
  void addUser(const QString& name, const QString& password);

  QString path() const { return path_; }
  QString rolePassword() const;

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  QString path_;
  QString rolePassword_;  // as the server file was created with it
};

// One statement on `database`; parameters bound by name.
QVariant scalar(db::Database& database, const QString& sql, const QVariantMap& binds = {});
QList<QVariantList> rows(db::Database& database, const QString& sql, const QVariantMap& binds = {});
void exec(db::Database& database, const QString& sql, const QVariantMap& binds = {});

// The delivery procedure as the screen calls it: a stored procedure with named parameters.
void confirmDelivery(db::Database& database, int year, int number, const QString& user);

}  // namespace servertest
