// Aliases, parameter lists and handle ownership of databases.
#include "platform/db/Database.h"
#include "platform/db/Error.h"

#include <gtest/gtest.h>

namespace {

// A connection that accepts every call and does nothing. prepare() returns null, so tests on it
// can check handles and events but cannot run a statement.
class NullConnection : public db::DriverConnection {
 public:
  std::unique_ptr<db::DriverStatement> prepare(const QString&) override { return nullptr; }
  bool inTransaction() const override { return false; }
  void startTransaction() override {}
  void commit() override {}
  void rollback() override {}
  void savepoint(const QString&) override {}
  void releaseSavepoint(const QString&) override {}
  void rollbackToSavepoint(const QString&) override {}
};

// Refuses the user name WRONG and accepts anything else, missing names included, which gives the
// tests a failing logon without a server.
class NullDriver : public db::Driver {
 public:
  std::unique_ptr<db::DriverConnection> connect(const db::ConnectParams& params) override {
    if (params.value("USER NAME") == "WRONG")
      throw db::DatabaseError("ORA-01017: invalid username/password; logon denied", 1017);
    return std::make_unique<NullConnection>();
  }
};

class DatabaseTest : public ::testing::Test {
 protected:
  // Runs once before the first test of this suite. The at-exit tests belong to another suite, so
  // the one that connects registers the driver itself.
  static void SetUpTestSuite() {
    db::Session::registerDriver("NULLDRV", [] { return std::make_unique<NullDriver>(); });
  }
};

// A database held in a static that was set up before the default session existed is destroyed at
// exit after the session's own static would be; it must still find its session alive (the asan
// suite sees the use after free otherwise). A fresh process, so no session exists yet.
TEST(DatabaseAtExit, ADatabaseDestroyedAfterEveryOtherStaticLeavesItsSession) {
  // The threadsafe style starts the test program again for the child instead of just forking,
  // which is what gives the fresh process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The static pointer is set up before the first use of the session, so it is destroyed after it.
  // The exit code carries the alias check, and a crash in a destructor during exit would also fail
  // the expected code 0.
  EXPECT_EXIT(
      {
        static std::unique_ptr<db::Database> kept;
        kept = std::make_unique<db::Database>();
        kept->setDatabaseName("AT_EXIT");
        std::exit(db::Session::defaultSession().findDatabase("at_exit") == kept.get() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// The same with the database connected: closing its connection at exit still finds the
// process's list of live handles.
TEST(DatabaseAtExit, AConnectedDatabaseDestroyedAfterEveryOtherStaticClosesCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Exit code 0 needs two things: the database was connected when exit began, and closing it among
  // the static destructors did not crash.
  EXPECT_EXIT(
      {
        static std::unique_ptr<db::Database> kept;
        db::Session::registerDriver("NULLDRV", [] { return std::make_unique<NullDriver>(); });
        kept = std::make_unique<db::Database>();
        kept->setDatabaseName("AT_EXIT");
        kept->setDriverName("NULLDRV");
        kept->open();
        std::exit(kept->connected() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(DatabaseTest, AliasIsFoundWithoutRegardToCase) {
  db::Database d;
  d.setDatabaseName("Data_Base");
  EXPECT_EQ(db::Session::defaultSession().findDatabase("data_base"), &d);
  // databaseFor() returns a reference and so throws on an unknown alias, while findDatabase()
  // returns a pointer.
  EXPECT_EQ(&db::databaseFor("DATA_BASE"), &d);
  EXPECT_THROW(db::databaseFor("other"), db::DatabaseError);
}

TEST_F(DatabaseTest, ParameterListLinesAndValues) {
  db::Database d;
  d.setParams({"SERVER NAME=srv", "USER NAME=app", "DEFAULT COMPANY=1", "SCHEMA CACHE DIR="});
  EXPECT_EQ(d.paramValue("server name"), "srv");
  // A line with nothing after the equals sign is valid and reads as empty text.
  EXPECT_EQ(d.paramValue("SCHEMA CACHE DIR"), "");
  d.setParamValue("USER NAME", "other");
  // The value is replaced in its own line, so the order of the list stays: USER NAME is still at
  // index 1.
  EXPECT_EQ(d.params()[1], "USER NAME=other");
  EXPECT_EQ(d.connectParams().value("DEFAULT COMPANY"), "1");
}

TEST_F(DatabaseTest, AdoptsOnlyHandlesOfItsOwnSession) {
  auto own = db::Session::defaultSession().connect("NULLDRV", {});
  db::Session other;
  auto foreign = other.connect("NULLDRV", {});

  // Declared after both handles, so it is destroyed before them and does not outlive a handle it
  // is attached to.
  db::Database d;
  d.setDatabaseName("X");
  // Caught by hand rather than with EXPECT_THROW because the message is checked as well.
  try {
    d.attach(foreign.get());
    FAIL() << "a foreign handle was adopted";
  } catch (const db::DatabaseError& e) {
    EXPECT_EQ(e.message(), "Database handle owned by a different session");
  }
  // The refused attach leaves the database as it was, ready to take a handle of its own session.
  EXPECT_FALSE(d.connected());
  d.attach(own.get());
  EXPECT_TRUE(d.connected());
  EXPECT_EQ(d.handle(), own.get());
  d.detach();
  EXPECT_FALSE(d.connected());
}

TEST_F(DatabaseTest, AfterConnectRunsForAnOwnConnectionOnlyAndItsFailureClosesIt) {
  int runs = 0;
  db::Database d;
  d.setDriverName("NULLDRV");
  d.afterConnect = [&](db::Database&) { ++runs; };
  auto handle = db::Session::defaultSession().connect("NULLDRV", {});
  // An attached handle was connected elsewhere, so the event does not run. After detach(), open()
  // makes a connection of its own and the count goes from 0 to 1.
  d.attach(handle.get());
  EXPECT_EQ(runs, 0);
  d.detach();
  d.open();
  EXPECT_EQ(runs, 1);
  d.close();

  // The connection exists by the time this handler throws. open() has to close it again before
  // passing the error on, or the database would stay connected after a failed open.
  d.afterConnect = [](db::Database&) {
    throw db::DatabaseError("ORA-01979: missing or invalid password for role 'ORVEX_USER'", 1979);
  };
  EXPECT_THROW(d.open(), db::DatabaseError);
  EXPECT_FALSE(d.connected());
}

TEST_F(DatabaseTest, ParametersCanOnlyBeReplacedWhileNotConnected) {
  db::Database d;
  d.setDriverName("NULLDRV");
  d.open();
  EXPECT_THROW(d.setParams({}), db::DatabaseError);
  d.close();
  d.setParams({"A=1"});
  // USER NAME is not in the list just set, so this adds it. The driver's refusal of WRONG shows
  // that the new value reaches the next open().
  d.setParamValue("USER NAME", "WRONG");
  EXPECT_THROW(d.open(), db::DatabaseError);
}

}  // namespace
