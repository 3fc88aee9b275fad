// The SQLite driver under the engine: types, cursors that never hold back a commit, atomic
// blocks, cached updates written all or none, and the server's error messages.
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/sqlite/ConnectionState.h"
#include "platform/db/sqlite/Native.h"
#include "platform/db/sqlite/OracleErrors.h"
#include "platform/db/sqlite/ParkedRows.h"
#include "platform/db/sqlite/ServerExtension.h"
#include "platform/db/sqlite/SqliteDriver.h"

#include <sqlite3.h>

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <functional>

namespace {

class DriverTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { db::sqlite::registerDriver("BARE_SQLITE", nullptr); }

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath("server.db");
    main = makeDatabase("Data_Base", true);
    exec(
        "CREATE TABLE T.ITEM (CODIGO NUMBER NOT NULL PRIMARY KEY, NOME VARCHAR2(40), "
        "QUANTIDADE NUMBER, DATA DATE)");
    for (int i = 1; i <= 300; ++i) {
      auto q = db::makeTempQuery();
      q->setSql({"INSERT INTO T.ITEM (CODIGO, NOME, QUANTIDADE) VALUES (:C, :N, :Q)"});
      q->paramByName("C").setAsFloat(i);
      q->paramByName("N").setAsString(QStringLiteral("ITEM %1").arg(i));
      q->paramByName("Q").setAsFloat(i * 1.5);
      q->execSql();
    }
  }

  std::unique_ptr<db::Database> makeDatabase(const QString& alias, bool create) {
    auto d = std::make_unique<db::Database>();
    d->setDatabaseName(alias);
    d->setDriverName("BARE_SQLITE");
    d->setParams({"SERVER NAME=" + path, create ? "OPEN MODE=CREATE" : "OPEN MODE=READ/WRITE"});
    d->open();
    return d;
  }

  void exec(const QString& sql, const QString& alias = "Data_Base") {
    auto q = db::makeTempQuery(alias);
    q->setSql({sql});
    q->execSql();
  }

  // Two cached changes through `upd`: row 10 renamed "DEZ", then row 11 given the key 12, which
  // collides with row 12's when applied.
  static void cacheRenameThenCollision(db::Query& items, db::UpdateSql& upd) {
    items.setCachedUpdates(true);
    items.setUpdateObject(&upd);
    items.setSql({"SELECT CODIGO, NOME FROM T.ITEM WHERE CODIGO IN (10, 11) ORDER BY CODIGO"});
    items.open();
    items.edit();
    items.fieldByName("NOME").setAsString("DEZ");
    items.post();
    items.next();
    items.edit();
    items.fieldByName("CODIGO").setAsFloat(12);
    items.post();
  }

  QTemporaryDir dir;
  QString path;
  std::unique_ptr<db::Database> main;
};

TEST_F(DriverTest, FieldsCarryServerNamesAndTypes) {
  exec("UPDATE T.ITEM SET DATA = DATE '2026-12-15' WHERE CODIGO = 1");
  db::Query q;
  q.setSql(
      {"select codigo, nome, quantidade, data, codigo || 'x' texto from t.item where codigo = :c"});
  q.paramByName("c").setAsFloat(1);
  q.open();
  ASSERT_EQ(q.fieldCount(), 5);
  EXPECT_EQ(q.field(0).fieldName(), "CODIGO");
  EXPECT_EQ(q.field(0).dataType(), db::FieldType::Float);
  EXPECT_EQ(q.field(1).dataType(), db::FieldType::String);
  EXPECT_EQ(q.field(3).dataType(), db::FieldType::DateTime);
  EXPECT_EQ(q.field(3).asDateTime(), QDateTime(QDate(2026, 12, 15), QTime(0, 0)));
  EXPECT_EQ(q.field(2).asFloat(), 1.5);
  EXPECT_EQ(q.fieldByName("TEXTO").asString(), "1x");
}

TEST_F(DriverTest, EmptyTextAndDatesBindAsTheServerExpects) {
  auto q = db::makeTempQuery();
  q->setSql({"UPDATE T.ITEM SET NOME = :N, DATA = :D WHERE CODIGO = 2"});
  q->paramByName("N").setAsString("");
  q->paramByName("D").setAsDateTime(QDateTime(QDate(2026, 1, 2), QTime(10, 30)));
  q->execSql();
  EXPECT_EQ(q->rowsAffected(), 1);
  db::Query check;
  check.setSql({"SELECT COUNT(*) N FROM T.ITEM WHERE NOME IS NULL AND DATA = :D"});
  check.paramByName("D").setAsDateTime(QDateTime(QDate(2026, 1, 2), QTime(10, 30)));
  check.open();
  EXPECT_EQ(check.fieldByName("N").asInteger(), 1);
}

TEST_F(DriverTest, AnOpenCursorNeitherHoldsBackACommitNorIsCutByARollback) {
  db::Query reader;
  reader.setSql({"SELECT CODIGO FROM T.ITEM ORDER BY CODIGO"});
  reader.open();
  reader.next();
  ASSERT_FALSE(reader.allFetched());

  exec("UPDATE T.ITEM SET NOME = 'NOVO' WHERE CODIGO = 300");

  // Another session sees the change although the reader has not finished.
  auto other = makeDatabase("Other", false);
  db::Query check(nullptr, "Other");
  check.setSql({"SELECT NOME FROM T.ITEM WHERE CODIGO = 300"});
  check.open();
  EXPECT_EQ(check.fieldByName("NOME").asString(), "NOVO");
  // A block that fails and is rolled back does not cut the reader short either.
  auto failing = db::makeTempQuery();
  failing->setSql(
      {"BEGIN UPDATE T.ITEM SET NOME = 'X' WHERE CODIGO = 5; INSERT INTO T.ITEM (CODIGO) VALUES "
       "(1); END;"});
  EXPECT_THROW(failing->execSql(), db::DatabaseError);
  EXPECT_EQ(reader.recordCount(), 300);
}

// A cursor parked past the rows kept in memory reads the rest back from its file, as they stood.
TEST_F(DriverTest, ALargeParkedCursorReadsEveryRowAsItStood) {
  const int extra = int(db::sqlite::ParkedRows::kInMemory) + 500;
  db::sqlite::native::exec(
      static_cast<db::sqlite::SqliteConnection&>(main->connection()).handle(),
      QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 301 UNION ALL SELECT x + 1 FROM c WHERE x < "
                     "%1) INSERT INTO \"T.ITEM\" (CODIGO, NOME) SELECT x, 'ITEM ' || x FROM c")
          .arg(300 + extra));
  db::Query reader;
  reader.setSql({"SELECT CODIGO, NOME FROM T.ITEM ORDER BY CODIGO"});
  reader.open();
  reader.next();
  ASSERT_FALSE(reader.allFetched());
  exec("UPDATE T.ITEM SET NOME = 'MUDOU' WHERE CODIGO >= 300");  // parks the reader
  reader.first();
  int rows = 1;
  for (; !reader.eof(); reader.next(), ++rows) {
    const int codigo = reader.fieldByName("CODIGO").asInteger();
    ASSERT_EQ(codigo, rows);
    ASSERT_EQ(reader.fieldByName("NOME").asString(), QStringLiteral("ITEM %1").arg(codigo));
  }
  EXPECT_EQ(rows - 1, 300 + extra);
}

// Two counters on one server: the first still reads a list when the second changes a row; the
// first's next statements see the change (a write is not refused for it), and its list goes on
// as it began.
TEST_F(DriverTest, EachStatementSeesTheDataAsItStandsWhileAnOlderCursorIsOpen) {
  db::Query reader;
  reader.setSql({"SELECT CODIGO, NOME FROM T.ITEM ORDER BY CODIGO"});
  reader.open();
  reader.next();
  ASSERT_FALSE(reader.allFetched());

  auto other = makeDatabase("Other", false);
  exec("UPDATE T.ITEM SET NOME = 'OUTRO' WHERE CODIGO = 200", "Other");

  db::Query fresh;
  fresh.setSql({"SELECT NOME FROM T.ITEM WHERE CODIGO = 200"});
  fresh.open();
  EXPECT_EQ(fresh.fieldByName("NOME").asString(), "OUTRO");

  auto block = db::makeTempQuery();
  block->setSql(
      {"BEGIN UPDATE T.ITEM SET QUANTIDADE = 0 WHERE CODIGO = 200 AND NOME = 'OUTRO'; "
       "COMMIT; END;"});
  ASSERT_NO_THROW(block->execSql());
  EXPECT_EQ(block->rowsAffected(), 1) << "the write saw the other session's change";
  exec("UPDATE T.ITEM SET NOME = 'MEU' WHERE CODIGO = 201");

  // The list still reads every row as it stood when it was opened.
  ASSERT_EQ(reader.recordCount(), 300);
  reader.setRecNo(200);
  EXPECT_EQ(reader.fieldByName("NOME").asString(), "ITEM 200");
  reader.next();
  EXPECT_EQ(reader.fieldByName("NOME").asString(), "ITEM 201");
}

// An unfinished cursor must not keep its session in the past: later statements see what other
// sessions committed, and writes (alone or in a savepoint) do not fail on an overtaken snapshot.
TEST_F(DriverTest, AnOpenCursorDoesNotKeepItsSessionInThePast) {
  db::Query reader;
  reader.setSql({"SELECT CODIGO FROM T.ITEM ORDER BY CODIGO"});
  reader.open();
  ASSERT_FALSE(reader.allFetched());

  auto other = makeDatabase("Other", false);
  exec("UPDATE T.ITEM SET NOME = 'OUTRA SESSAO' WHERE CODIGO = 9", "Other");

  db::Query check;
  check.setSql({"SELECT NOME FROM T.ITEM WHERE CODIGO = 9"});
  check.open();
  EXPECT_EQ(check.fieldByName("NOME").asString(), "OUTRA SESSAO");
  exec("UPDATE T.ITEM SET NOME = 'DEPOIS' WHERE CODIGO = 9");

  db::Query second;
  second.setSql({"SELECT CODIGO FROM T.ITEM WHERE CODIGO > 100 ORDER BY CODIGO"});
  second.open();
  exec("UPDATE T.ITEM SET NOME = 'OUTRA VEZ' WHERE CODIGO = 10", "Other");
  {
    db::SavepointGuard guard(*main, "lote");
    exec("UPDATE T.ITEM SET NOME = NOME || '+' WHERE CODIGO = 10");
    guard.release();
  }
  EXPECT_FALSE(main->inTransaction());
  db::Query seen(nullptr, "Other");
  seen.setSql({"SELECT NOME FROM T.ITEM WHERE CODIGO = 10"});
  seen.open();
  EXPECT_EQ(seen.fieldByName("NOME").asString(), "OUTRA VEZ+");
  // The cursors give every row they had, as they were when they began.
  EXPECT_EQ(reader.recordCount(), 300);
  EXPECT_EQ(second.recordCount(), 200);
}

// A temporary query run again reuses what the first one prepared: with its own values, a cursor
// of its own, and the schema as it is now.
TEST_F(DriverTest, TemporaryQueriesOfOneTextRunAgainWithTheirOwnValues) {
  auto nameOf = [](const QVariant& codigo) {
    auto q = db::makeTempQuery();
    q->setSql({"SELECT NOME FROM T.ITEM WHERE CODIGO = :C"});
    if (!codigo.isNull()) q->paramByName("C").setValue(codigo);
    q->open();
    return q->isEmpty() ? QStringLiteral("<none>") : q->field(0).asString();
  };
  EXPECT_EQ(nameOf(5.0), "ITEM 5");
  EXPECT_EQ(nameOf(QVariant()), "<none>");  // nothing left bound from the run before
  {
    auto open = db::makeTempQuery();
    open->setSql({"SELECT NOME FROM T.ITEM WHERE CODIGO = :C"});
    open->paramByName("C").setAsFloat(6);
    open->open();
    EXPECT_EQ(nameOf(7.0), "ITEM 7");  // while another of the same text is open
    EXPECT_EQ(open->field(0).asString(), "ITEM 6");
  }
  exec("CREATE TABLE T.OUTRA (X NUMBER)");  // the schema changes
  exec("UPDATE T.ITEM SET NOME = 'OITO' WHERE CODIGO = 8");
  EXPECT_EQ(nameOf(8.0), "OITO");
}

TEST_F(DriverTest, ABlockIsAtomicUnlessItCommits) {
  auto q = db::makeTempQuery();
  q->setSql(
      {"BEGIN UPDATE T.ITEM SET NOME = 'A' WHERE CODIGO = 3; "
       "INSERT INTO T.ITEM (CODIGO) VALUES (1); END;"});
  EXPECT_THROW(q->execSql(), db::DatabaseError);
  db::Query check;
  check.setSql({"SELECT NOME FROM T.ITEM WHERE CODIGO = 3"});
  check.open();
  EXPECT_EQ(check.fieldByName("NOME").asString(), "ITEM 3");

  q->setSql(
      {"BEGIN UPDATE T.ITEM SET NOME = 'B' WHERE CODIGO = 3; COMMIT; "
       "INSERT INTO T.ITEM (CODIGO) VALUES (1); END;"});
  EXPECT_THROW(q->execSql(), db::DatabaseError);
  check.close();
  check.open();
  EXPECT_EQ(check.fieldByName("NOME").asString(), "B");
}

TEST_F(DriverTest, CachedUpdatesLandAllOrNone) {
  db::UpdateSql upd;
  upd.modifySql = {"UPDATE T.ITEM SET CODIGO = :CODIGO, NOME = :NOME WHERE CODIGO = :OLD_CODIGO"};
  db::Query items;
  cacheRenameThenCollision(items, upd);

  try {
    items.applyUpdates();
    FAIL() << "the key collision was not reported";
  } catch (const db::DatabaseError& e) {
    EXPECT_TRUE(e.message().startsWith("ORA-00001: unique constraint"))
        << e.message().toStdString();
    EXPECT_EQ(e.category(), db::ErrorCategory::Constraint);
  }
  db::Query check;
  check.setSql({"SELECT NOME FROM T.ITEM WHERE CODIGO = 10"});
  check.open();
  EXPECT_EQ(check.fieldByName("NOME").asString(), "ITEM 10");

  items.edit();
  items.fieldByName("CODIGO").setAsFloat(1000);
  items.post();
  items.applyUpdates();
  items.commitUpdates();
  check.close();
  check.open();
  EXPECT_EQ(check.fieldByName("NOME").asString(), "DEZ");
}

TEST_F(DriverTest, ASavepointGuardKeepsItsWritesOnlyWhenReleased) {
  auto nameOf = [](int codigo) {
    db::Query q;
    q.setSql({"SELECT NOME FROM T.ITEM WHERE CODIGO = :C"});
    q.paramByName("C").setAsFloat(codigo);
    q.open();
    return q.fieldByName("NOME").asString();
  };
  {
    db::SavepointGuard guard(*main, "lote");
    exec("UPDATE T.ITEM SET NOME = 'DESFEITO' WHERE CODIGO = 7");
  }  // left without release: rolled back
  EXPECT_EQ(nameOf(7), "ITEM 7");
  {
    db::SavepointGuard guard(*main, "lote");
    exec("UPDATE T.ITEM SET NOME = 'FEITO' WHERE CODIGO = 7");
    guard.release();
  }
  EXPECT_EQ(nameOf(7), "FEITO");
  EXPECT_FALSE(main->inTransaction());
}

// The outermost savepoint is the transaction itself; the ones inside it are SQLite's own.
TEST_F(DriverTest, NestedSavepointsUndoOnlyTheirOwnWrites) {
  auto names = [] {
    db::Query q;
    q.setSql({"SELECT NOME FROM T.ITEM WHERE CODIGO IN (7, 8) ORDER BY CODIGO"});
    q.open();
    QStringList out;
    for (; !q.eof(); q.next()) out << q.fieldByName("NOME").asString();
    return out;
  };
  db::DriverConnection& c = main->connection();
  c.savepoint("fora");
  exec("UPDATE T.ITEM SET NOME = 'FORA' WHERE CODIGO = 7");
  c.savepoint("dentro");
  exec("UPDATE T.ITEM SET NOME = 'DENTRO' WHERE CODIGO = 8");
  c.rollbackToSavepoint("dentro");
  c.releaseSavepoint("dentro");
  c.releaseSavepoint("fora");
  EXPECT_EQ(names(), (QStringList{"FORA", "ITEM 8"}));
  EXPECT_FALSE(main->inTransaction());

  c.savepoint("fora");
  exec("UPDATE T.ITEM SET NOME = 'DESFEITO' WHERE CODIGO = 8");
  c.savepoint("fora");  // the same name inside: released first, the outer one stays
  c.releaseSavepoint("fora");
  EXPECT_TRUE(main->inTransaction());
  c.rollbackToSavepoint("fora");
  c.releaseSavepoint("fora");  // rolled back: nothing left to commit
  EXPECT_FALSE(main->inTransaction());
  EXPECT_EQ(names(), (QStringList{"FORA", "ITEM 8"}));
}

// Inside the caller's savepoint the apply opens none: a failure leaves its first writes for the
// caller to roll back, as the caller's savepoint does.
TEST_F(DriverTest, AnApplyWithinTheCallersSavepointIsUndoneWithIt) {
  db::UpdateSql upd;
  upd.modifySql = {"UPDATE T.ITEM SET NOME = :NOME, CODIGO = :CODIGO WHERE CODIGO = :OLD_CODIGO"};
  db::Query items;
  cacheRenameThenCollision(items, upd);
  {
    db::SavepointGuard guard(*main, "entrega");
    EXPECT_THROW(items.applyUpdates(db::DataSet::ApplyScope::CallersSavepoint), db::DatabaseError);
    db::Query check;
    check.setSql({"SELECT NOME FROM T.ITEM WHERE CODIGO = 10"});
    check.open();
    EXPECT_EQ(check.fieldByName("NOME").asString(), "DEZ");  // still there, inside
  }                                                          // not released: rolled back
  db::Query check;
  check.setSql({"SELECT NOME FROM T.ITEM WHERE CODIGO = 10"});
  check.open();
  EXPECT_EQ(check.fieldByName("NOME").asString(), "ITEM 10");
}

// A list repeats texts and dates from row to row; each row still reads its own values.
TEST_F(DriverTest, RepeatedTextsAndDatesReadAsEachRowHoldsThem) {
  // Repeats next to each other and far apart, more distinct texts than a column remembers, texts of
  // one length that differ in one byte, and accented letters.
  const QStringList texts = {"UN", "UN", "ÇÃO", "null", "UN",  "KG", "KH", "KG", "PC", "CX",
                             "LT", "UN", "KG",  "ÇÃA",  "ÇÃO", "KH", "A",  "UN", "PC", "null"};
  const QStringList dates = {"01/02/2026", "01/02/2026", "null",       "03/02/2026", "01/02/2026",
                             "04/02/2026", "05/02/2026", "04/02/2026", "01/02/2026", "null",
                             "01/02/2026", "01/02/2026", "06/02/2026", "07/02/2026", "01/02/2026",
                             "05/02/2026", "null",       "08/02/2026", "01/02/2026", "01/02/2026"};
  ASSERT_EQ(texts.size(), dates.size());
  QStringList selects;
  for (int i = 0; i < texts.size(); ++i)
    selects << QStringLiteral("SELECT %1 U, %2 D, %3 N FROM DUAL")
                   .arg(texts[i] == "null" ? "NULL" : "'" + texts[i] + "'",
                        dates[i] == "null" ? "NULL" : "TO_DATE('" + dates[i] + "', 'DD/MM/YYYY')")
                   .arg(i);
  db::Query q;
  q.setSql({selects.join(" UNION ALL ") + " ORDER BY N"});
  q.open();
  QStringList gotTexts, gotDates;
  for (; !q.eof(); q.next()) {
    gotTexts << (q.field(0).isNull() ? QStringLiteral("null") : q.field(0).asString());
    gotDates << (q.field(1).isNull() ? QStringLiteral("null")
                                     : q.field(1).asDateTime().toString("dd/MM/yyyy"));
  }
  EXPECT_EQ(gotTexts, texts);
  EXPECT_EQ(gotDates, dates);
}

TEST_F(DriverTest, AFailedOpenLeavesTheDataSetClosedWithTheServerMessage) {
  db::Query q;
  q.setSql({"SELECT * FROM T.NADA"});
  try {
    q.open();
    FAIL();
  } catch (const db::DatabaseError& e) {
    EXPECT_TRUE(e.message().startsWith("ORA-00942")) << e.message().toStdString();
    EXPECT_FALSE(e.message().contains("SELECT"));  // never the statement text
  }
  EXPECT_FALSE(q.active());
}

// A delivery reported done must survive a power cut. In WAL mode only synchronous FULL puts the
// log on the disk at every commit (NORMAL may lose the last commits), so every connection runs
// with it, the one that created the file and those that open it afterwards.
TEST_F(DriverTest, EveryCommitIsOnTheDiskBeforeItIsReported) {
  const auto other = makeDatabase("Other", false);
  for (db::Database* d : {main.get(), other.get()}) {
    sqlite3* handle = static_cast<db::sqlite::SqliteConnection&>(d->connection()).handle();
    db::sqlite::native::Statement mode(handle, "PRAGMA journal_mode");
    ASSERT_TRUE(mode.step());
    EXPECT_EQ(mode.text(0), "wal") << d->databaseName().toStdString();
    db::sqlite::native::Statement sync(handle, "PRAGMA synchronous");
    ASSERT_TRUE(sync.step());
    EXPECT_EQ(sync.integer(0), 2) << "FULL on " << d->databaseName().toStdString();
  }
}

// The Oracle number of a failure is a field of the error, whether a built-in, a routine or a
// trigger raised it; the text people see is the server's own.
TEST_F(DriverTest, TheOracleNumberOfAFailureIsAFieldOfTheError) {
  sqlite3* handle = static_cast<db::sqlite::SqliteConnection&>(main->connection()).handle();
  // A routine whose text does not even name its number.
  sqlite3_create_function_v2(
      handle, "falha_de_rotina", 0, SQLITE_UTF8, nullptr,
      [](sqlite3_context* context, int, sqlite3_value**) {
        db::sqlite::resultError(context, 20042, QStringLiteral("Estoque insuficiente."));
      },
      nullptr, nullptr, nullptr);
  db::sqlite::native::exec(handle, QStringLiteral(R"(CREATE TRIGGER "T.SEM_ZERO" BEFORE INSERT ON
    "T.ITEM" WHEN NEW.CODIGO = 0 BEGIN
    SELECT RAISE(ABORT, 'ORA-02291: integrity constraint (T.PAI) violated - parent key not found');
    END)"));
  struct Case {
    std::function<void()> run;
    int code;
    db::ErrorCategory category;
    QString message;
  };
  const Case cases[] = {
      {[&] { exec("SELECT TO_NUMBER('abc') FROM DUAL"); }, 1722, db::ErrorCategory::Other,
       "ORA-01722: invalid number"},
      {[&] { db::sqlite::native::Statement(handle, "SELECT falha_de_rotina()").step(); }, 20042,
       db::ErrorCategory::Server, "Estoque insuficiente."},
      {[&] { exec("INSERT INTO T.ITEM (CODIGO) VALUES (0)"); }, 2291, db::ErrorCategory::Constraint,
       "ORA-02291: integrity constraint (T.PAI) violated - parent key not found"},
      {[&] { exec("INSERT INTO T.ITEM (CODIGO) VALUES (1)"); }, 1, db::ErrorCategory::Constraint,
       "ORA-00001: unique constraint (T.ITEM.CODIGO) violated"},
  };
  for (const Case& c : cases) {
    try {
      c.run();
      ADD_FAILURE() << "no failure for " << c.message.toStdString();
    } catch (const db::DatabaseError& e) {
      EXPECT_EQ(e.nativeCode(), c.code) << c.message.toStdString();
      EXPECT_EQ(e.category(), c.category) << c.message.toStdString();
      EXPECT_EQ(e.message(), c.message);
    }
  }
}

TEST_F(DriverTest, AQuerySurvivesItsDatabaseReconnecting) {
  db::Query q;
  q.setSql({"SELECT COUNT(*) N FROM T.ITEM"});
  q.open();
  main->close();
  EXPECT_FALSE(q.active());
  main->open();
  q.open();
  EXPECT_EQ(q.fieldByName("N").asInteger(), 300);
}

TEST_F(DriverTest, SysdateFollowsTheServerClock) {
  const QDateTime fixed(QDate(2026, 12, 15), QTime(8, 0, 5));
  db::sqlite::setServerClock([fixed] { return fixed; });
  db::Query q;
  q.setSql({"SELECT SYSDATE \"Data\" FROM DUAL"});
  q.open();
  db::sqlite::setServerClock({});
  EXPECT_EQ(q.fieldByName("Data").asDateTime(), fixed);
  EXPECT_EQ(q.field(0).fieldName(), "Data");
}

}  // namespace
