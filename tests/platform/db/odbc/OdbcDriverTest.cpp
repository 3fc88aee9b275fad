// The ODBC driver through the driver manager and the SQLite ODBC driver: named parameters on
// positional markers, values as the engine's fields expect them, rows read lazily in blocks,
// transactions and savepoints, and failures that say what happened.
#include "OdbcFixture.h"
#include "QtPrinters.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/odbc/OdbcDriver.h"

namespace odbctest {
namespace {

TEST_F(OdbcTest, ANameTakesOneValueAtEveryMarker) {
  // Held until the end of the test because the helpers reach the database by its alias, not
  // through this variable.
  auto database = openPlain(
      "CREATE TABLE T (A INTEGER, B VARCHAR(20));"
      "INSERT INTO T VALUES (2, 'dois'), (3, 'três'), (20, 'vinte'), (7, 'sete');");
  // Markers inside a string, a quoted name and a comment are no markers.
  const auto result = rows("Data_Base",
                           "SELECT A + :outro AS SOMA, ':valor' AS TEXTO, \"B\" -- :comentario\n"
                           "FROM T WHERE A = :valor OR A = :VALOR * 10 OR A = :Outro + 6.5\n"
                           "ORDER BY A",
                           {{"VALOR", 2}, {"outro", 0.5}});
  // Two values fill four markers. With 2 and 0.5 the conditions ask for A = 2, A = 2 * 10 and A =
  // 0.5 + 6.5, so 3 is left out. SOMA adds 0.5 to each row, and the quoted ':valor' comes back as
  // plain text.
  ASSERT_EQ(result.size(), 3);
  EXPECT_EQ(result[0], (QVariantList{2.5, ":valor", "dois"}));
  EXPECT_EQ(result[1], (QVariantList{7.5, ":valor", "sete"}));
  EXPECT_EQ(result[2], (QVariantList{20.5, ":valor", "vinte"}));
}

TEST_F(OdbcTest, ValuesComeBackAsTheEngineExpectsThem) {
  auto database = openPlain(
      "CREATE TABLE V (ID INTEGER, N DOUBLE, T VARCHAR(40), D TIMESTAMP, B BLOB, M TEXT);");
  // 5 characters repeated 3000 times make 15000, with accented letters throughout, so a piece
  // boundary falling inside a UTF-8 sequence would show.
  const QString longText = QString::fromUtf8("Ação ").repeated(3000);  // beyond any one piece
  const QDateTime when(QDate(2026, 3, 15), QTime(10, 20, 30));
  // The length is given because the first byte is zero, where a plain C string would end.
  const QByteArray bytes("\x00\x01\xfe\xff", 4);
  const QString insert = "INSERT INTO V (ID, N, T, D, B, M) VALUES (:ID, :N, :T, :D, :B, :M)";
  exec("Data_Base", insert,
       {{"ID", 1},
        {"N", 1234.5},
        {"T", QString::fromUtf8("Ação çé")},
        {"D", when},
        {"B", bytes},
        {"M", longText}});
  exec("Data_Base", insert,
       {{"ID", 2},
        {"N", QVariant()},
        {"T", ""},
        {"D", QVariant()},
        {"B", QVariant()},
        {"M", QVariant()}});

  auto q = db::makeTempQuery();
  // ID orders the rows but is not selected, so the field indexes 0 to 4 run from N to M.
  q->setSql({"SELECT N, T, D, B, M FROM V ORDER BY ID"});
  q->open();
  EXPECT_EQ(q->field(0).dataType(), db::FieldType::Float);
  EXPECT_EQ(q->field(1).dataType(), db::FieldType::String);
  EXPECT_EQ(q->field(2).dataType(), db::FieldType::DateTime);
  EXPECT_EQ(q->field(3).dataType(), db::FieldType::Blob);
  // The declared type decides the field type: TEXT becomes a memo while VARCHAR stays a string,
  // though both hold text.
  EXPECT_EQ(q->field(4).dataType(), db::FieldType::Memo);
  EXPECT_EQ(q->field(0).value(), QVariant(1234.5));
  EXPECT_EQ(q->field(1).value(), QVariant(QString::fromUtf8("Ação çé")));
  EXPECT_EQ(q->field(2).asDateTime(), when);
  EXPECT_EQ(q->field(3).value().toByteArray(), bytes);
  EXPECT_EQ(q->field(4).asString(), longText);
  q->next();
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(q->field(i).isNull()) << i;  // the empty text is NULL
}

TEST_F(OdbcTest, RowsAreReadInBlocksAsTheyAreNeeded) {
  auto database = openPlain(
      "CREATE TABLE BIG (N INTEGER, T VARCHAR(20));"
      "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 100000) "
      "INSERT INTO BIG SELECT x, 'linha ' || x FROM c;",
      50);
  // Reset after the table is filled, so that the count covers the query below and nothing before
  // it.
  resetCountedRows();
  db::Query q;
  // counted() is evaluated for each row the engine produces, so it shows how far the driver has
  // read, not how many rows the data set hands out. An ORDER BY could make the engine produce all
  // the rows first and spoil the measure.
  q.setSql({"SELECT N, T, counted() AS C FROM BIG"});
  q.open();
  EXPECT_EQ(q.fetchedCount(), 1);
  EXPECT_EQ(countedRows(), 50);  // one block
  // One record was there already and 60 more make 61, which needs a second block of 50.
  EXPECT_EQ(q.fetchMore(60), 60);
  EXPECT_EQ(countedRows(), 100);  // two blocks for 61 rows, nothing more
  // Fetching ahead does not move the cursor: the current record is still the first.
  EXPECT_EQ(q.field(0).value(), QVariant(1.0));
  EXPECT_EQ(q.field(1).asString(), "linha 1");
  q.close();
}

TEST_F(OdbcTest, TransactionsAndSavepointsKeepWhatTheyShould) {
  auto main = openPlain("CREATE TABLE T (K INTEGER PRIMARY KEY, V VARCHAR(10));");
  // A second connection to the same file, which sees committed rows alone. Reading through the
  // first would show its own uncommitted rows and prove nothing.
  auto other =
      open("OTHER", {"SERVER NAME=" + plainConnectionString(plainPath()), "DIALECT=oracle"});
  auto seen = [] {  // what another session reads
    QStringList keys;
    for (const QVariantList& row : rows("OTHER", "SELECT K FROM T ORDER BY K"))
      keys << row[0].toString();
    return keys.join(',');
  };
  const QString insert = "INSERT INTO T (K, V) VALUES (:K, 'x')";

  main->startTransaction();
  EXPECT_TRUE(main->inTransaction());
  exec("Data_Base", insert, {{"K", 1}});
  main->rollback();
  EXPECT_FALSE(main->inTransaction());
  EXPECT_EQ(seen(), "");

  main->startTransaction();
  exec("Data_Base", insert, {{"K", 2}});
  main->commit();
  EXPECT_EQ(seen(), "2");

  {  // a savepoint outside a transaction opens one, which its release commits
    // The guard undoes its work when it is destroyed without release(), so an early return or an
    // exception inside the scope leaves nothing behind.
    db::SavepointGuard guard(*main, "lote");
    exec("Data_Base", insert, {{"K", 3}});
    EXPECT_TRUE(main->inTransaction());
    guard.release();
  }
  EXPECT_FALSE(main->inTransaction());
  EXPECT_EQ(seen(), "2,3");
  {
    db::SavepointGuard guard(*main, "lote");
    exec("Data_Base", insert, {{"K", 4}});
  }  // not released: undone
  // The transaction the guard opened for itself is ended too, or the next startTransaction() would
  // meet one still running.
  EXPECT_FALSE(main->inTransaction());
  EXPECT_EQ(seen(), "2,3");

  main->startTransaction();  // a savepoint nested in a transaction ends nothing
  exec("Data_Base", insert, {{"K", 5}});
  {
    db::SavepointGuard guard(*main, "lote");
    exec("Data_Base", insert, {{"K", 6}});
  }
  // Key 6 went back to the savepoint, but key 5 belongs to the outer transaction, which stays open
  // until its own commit: hence 2,3,5.
  EXPECT_TRUE(main->inTransaction());
  main->commit();
  EXPECT_EQ(seen(), "2,3,5");
}

TEST_F(OdbcTest, CachedUpdatesLandWholeOrNotAtAll) {
  auto database = openPlain(
      "CREATE TABLE T (K INTEGER PRIMARY KEY, V VARCHAR(10)); INSERT INTO T VALUES (9, 'a');");
  db::UpdateSql update;
  // Inserts are the sole change queued here, so no update or delete statement is given.
  update.insertSql = {"INSERT INTO T (K, V) VALUES (:K, :V)"};
  db::Query q;
  // The condition is false for every row: the query supplies the fields and starts empty.
  q.setSql({"SELECT K, V FROM T WHERE 1 = 0"});
  q.setUpdateObject(&update);
  q.setCachedUpdates(true);
  q.open();
  // Key 1 is queued first and is valid, so the failure comes after a write that had worked.
  for (int k : {1, 9}) {  // 9 is taken
    q.append();
    q.fieldByName("K").setValue(k);
    q.fieldByName("V").setValue("b");
    q.post();
  }
  try {
    q.applyUpdates();
    FAIL() << "a duplicate key was written";
  } catch (const db::DatabaseError& e) {
    EXPECT_TRUE(e.message().startsWith("UNIQUE constraint failed")) << e.message().toStdString();
  }
  // Read through the same connection, which would show key 1 even uncommitted. Its absence means
  // the write was undone.
  EXPECT_EQ(rows("Data_Base", "SELECT K FROM T ORDER BY K"), (QList<QVariantList>{{9.0}}));
}

TEST_F(OdbcTest, AnUnknownDataSourceIsNamedAndNoPasswordShown) {
  struct Case {
    QString server;
    QString named;
  };
  // The name in the message comes from three forms: a bare data source name, the DSN entry of a
  // connection string and, where there is no DSN, the DRIVER entry without its braces.
  for (const Case& c : {Case{"nosuch_dsn", "nosuch_dsn"},
                        Case{"DSN=nosuch_dsn;UID=ENTREGA;PWD=segredo123", "nosuch_dsn"},
                        Case{"DRIVER={No Such Driver};PWD=segredo123", "No Such Driver"}}) {
    // Adds the server text to a failure, since all cases share the same checks.
    SCOPED_TRACE(c.server.toStdString());
    try {
      open("Data_Base", {"SERVER NAME=" + c.server, "USER NAME=ENTREGA", "PASSWORD=segredo456"});
      FAIL() << "connected";
    } catch (const db::DatabaseError& e) {
      EXPECT_EQ(e.category(), db::ErrorCategory::Connection);
      EXPECT_FALSE(e.sqlState().isEmpty());
      EXPECT_TRUE(e.message().startsWith(
          QStringLiteral("Sem conexão com o banco de dados (fonte de dados ODBC \"%1\").\n")
              .arg(c.named)))
          << e.message().toStdString();
      // One connection parameter and two of the server texts hold a password. They share this
      // word, so a single search covers them all.
      EXPECT_FALSE(e.message().contains("segredo")) << e.message().toStdString();
    }
  }
}

TEST_F(OdbcTest, AnAdoptedConnectionIsUsedAndLeftAsItWas) {
  auto database = openPlain("CREATE TABLE T (K INTEGER); INSERT INTO T VALUES (1);");
  HostConnection host(plainConnectionString(plainPath()));
  ASSERT_TRUE(host.connected());
  void* dbc = host.handle();

  int notAHandle = 0;
  // A pointer that is no ODBC connection handle is answered with null, not with an exception.
  EXPECT_EQ(db::odbc::adoptConnection(db::Session::defaultSession(), &notAHandle), nullptr);
  {
    // The inner scope destroys the database first and then the handle. Neither may disconnect,
    // because the host opened the connection and goes on using it.
    auto handle =
        db::odbc::adoptConnection(db::Session::defaultSession(), dbc, {{"DIALECT", "oracle"}});
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(db::odbc::nativeHandle(*handle), dbc);
    EXPECT_EQ(handle->connection().serverKind(), db::ServerKind::Shared);
    db::Database adopted;
    adopted.setDatabaseName("ADOPTED");
    adopted.attach(handle.get());
    EXPECT_EQ(adopted.driverName(), "ODBC");
    EXPECT_EQ(rows("ADOPTED", "SELECT K FROM T"), (QList<QVariantList>{{1.0}}));
  }
  EXPECT_TRUE(host.alive());  // still the host's, still connected

  // The host drops the connection under the library's feet.
  auto handle =
      db::odbc::adoptConnection(db::Session::defaultSession(), dbc, {{"DIALECT", "oracle"}});
  db::Database adopted;
  // The alias is free again, as the first database of that name ended with its scope.
  adopted.setDatabaseName("ADOPTED");
  adopted.attach(handle.get());
  auto q = db::makeTempQuery("ADOPTED");
  q->setSql({"INSERT INTO T (K) VALUES (2)"});
  // Disconnected after the query is set up, so the loss is first noticed when the statement runs.
  host.disconnect();
  try {
    q->execSql();
    FAIL() << "ran on a closed connection";
  } catch (const db::DatabaseError& e) {
    EXPECT_EQ(e.category(), db::ErrorCategory::Connection);
    // 08003 is the standard SQLSTATE for a connection that does not exist; it must survive the
    // translation into the library's own error.
    EXPECT_EQ(e.sqlState(), "08003");
    EXPECT_TRUE(e.message().startsWith("Sem conexão com o banco de dados.\n"))
        << e.message().toStdString();
  }
  // Closing must also work on a connection that is already gone. The database lets go first, then
  // the handle is released, and the original database is dropped before the file is opened again.
  adopted.close();
  handle.reset();
  database.reset();
  // Opened with no setup statements, so the table is the one from the start of the test.
  auto check = openPlain("");
  EXPECT_EQ(rows("Data_Base", "SELECT K FROM T"), (QList<QVariantList>{{1.0}}));  // nothing written
}

}  // namespace
}  // namespace odbctest
