// Fixture of the ODBC driver's tests: the test site of the driver manager, databases through the
// ODBC driver, plain SQLite files for the oracle dialect (statements go as written, so the tests
// write them in the SQL both servers take).
#pragma once

#include "OdbcSite.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <QVariantList>
#include <memory>

namespace odbctest {

class OdbcTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // A database on `alias` through the ODBC driver with these parameter lines.
  std::unique_ptr<db::Database> open(const QString& alias, const QStringList& params);
  // A plain SQLite file made by running `script` natively, reached in the oracle dialect on the
  // alias Data_Base with ROWSET SIZE `rowset`.
  std::unique_ptr<db::Database> openPlain(const char* script, int rowset = 20);

  QString plainPath() const { return dir.filePath(QStringLiteral("plain.db")); }

  QTemporaryDir dir;
};

// Runs `sql` on `alias` with the binds by name.
void exec(const QString& alias, const QString& sql, const QVariantMap& binds = {});
// Every row of a query, as values.
QList<QVariantList> rows(const QString& alias, const QString& sql, const QVariantMap& binds = {});

}  // namespace odbctest
