// Translation fixtures: each case is an Oracle statement and what an Oracle server would give
// for it, rows or an error, checked on a real SQLite database built from Oracle DDL by the
// translator itself, with the dialect functions and a few fake server routines registered.
#pragma once

#include "platform/db/Error.h"
#include "platform/db/sqlite/ConnectionState.h"
#include "platform/db/sqlite/translator/Translator.h"

#include <gtest/gtest.h>
#include <QVariant>

#include <ostream>
#include <vector>

struct sqlite3;

namespace db::sqlite::test {

struct Bind {
  const char* name;
  QVariant value;  // QDate/QDateTime bind as day numbers
};

struct Case {
  int id;
  const char* sql;  // the Oracle statement
  // Rows as "a|b\nc|d" ("" for none; a leading "~" for any order), or "!" + part of the error.
  const char* expect;
  std::vector<Bind> binds = {};
  const char* check = nullptr;    // Oracle query whose rows `expect` gives, run after `sql`
  const char* columns = nullptr;  // result columns as "NAME:N,Other:T" (U N T D B), queries only
};

inline void PrintTo(const Case& c, std::ostream* os) {
  *os << "case " << c.id << ": " << c.sql;
}

// A fresh in-memory server database with the test schema and data.
class TestDatabase {
 public:
  TestDatabase();
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  const Catalog& catalog() const;
  sqlite3* handle() const { return db_; }
  ConnectionState& state() { return state_; }

  // Translates and runs `sql`; returns the rows of a query ("" for none), or throws.
  QString run(const QString& sql, const std::vector<Bind>& binds = {});

  qint64 company = 1;  // ORVEX.PKG_ORVEX.SET_EMPRESA / GET_EMPRESA

 private:
  sqlite3* db_ = nullptr;
  ConnectionState state_;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class Translation : public ::testing::TestWithParam<Case> {};

struct CaseName {
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return "Case" + std::to_string(info.param.id);
  }
};

}  // namespace db::sqlite::test
