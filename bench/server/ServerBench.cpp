// Server benchmarks on a scaled demo file (ENTREGA_BENCH_SCALE, default 100: 100,000 materials
// and 1,000,000 movements): ORVEX_MAT.ESTOQUE_ATUAL_ALMOXARIFADO, and loading requisition
// 2026/900 (500 items) with the delivery screen's item statement through the engine against the
// same statement written natively for SQLite (budget: the engine within 1.5x of native), and
// through the engine's ODBC driver (the SQLite ODBC driver with the server extension) against its
// SQLite driver.
#include "BenchServer.h"
#include "Output.h"
#include "StatementCatalog.h"

#include "platform/db/Database.h"
#include "platform/db/Driver.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QElapsedTimer>
#include <QFile>
#include <ctime>

namespace {

using bench::kNativeItems;
using bench::scaled;

int loadNatively(sqlite3_stmt* s) {
  return bench::loadItemsNatively(s, 2026, 900);
}

// The scaled server's file through the ODBC driver (made on first use; null without the SQLite
// ODBC driver).
db::Database* odbc() {
  static std::unique_ptr<db::Database> database;
  if (!database && QFile::exists(QStringLiteral(SQLITE_ODBC_DRIVER))) {
    database = std::make_unique<db::Database>();
    database->setDatabaseName(QStringLiteral("BENCH_ODBC"));
    database->setDriverName(QStringLiteral("ODBC"));
    database->setParams({QStringLiteral("SERVER NAME=Driver=%1;Database=%2;StepAPI=1;LoadExt=%3")
                             .arg(QStringLiteral(SQLITE_ODBC_DRIVER), scaled().path,
                                  QStringLiteral(ENTREGA_SERVER_EXTENSION))});
    database->open();
  }
  return database.get();
}

int loadThroughEngine(db::Query& query) {
  query.close();
  query.open();
  int n = 0;
  for (query.first(); !query.eof(); query.next()) {
    benchmark::DoNotOptimize(query.field(14).value());
    ++n;
  }
  return n;
}

std::unique_ptr<db::Query> itemQuery(const QString& alias = scaled().database->databaseName()) {
  auto query = db::makeTempQuery(alias);
  query->setSqlText(servertest::deliveryItemStatement());
  query->paramByName("NUMERO_REQUISICAO").setAsString("900");
  query->paramByName("ANO_REQUISICAO").setAsString("2026");
  query->paramByName("CODIGO_ALMOXARIFADO").setAsFloat(0);
  return query;
}

void BM_CurrentStock(benchmark::State& state) {
  auto query = db::makeTempQuery(scaled().database->databaseName());
  query->setSqlText("SELECT ORVEX_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(:M, :W, SYSDATE) E FROM DUAL");
  qint64 material = 1001;
  for (auto _ : state) {
    query->close();
    query->paramByName("M").setAsFloat(double(material));
    query->paramByName("W").setAsFloat(material % 4 == 0 ? 2 : 1);
    query->open();
    benchmark::DoNotOptimize(query->field(0).value());
    material = 1001 + (material * 7919) % 99000;
  }
}
BENCHMARK(BM_CurrentStock);

void BM_LoadRequisitionEngine(benchmark::State& state) {
  auto query = itemQuery();
  for (auto _ : state) state.counters["rows"] = loadThroughEngine(*query);
}
BENCHMARK(BM_LoadRequisitionEngine)->Unit(benchmark::kMillisecond);

// The same load in the session the library works in: its account, with the role enabled, so
// that every statement is checked against the role's grants as SQLite prepares it.
void BM_LoadRequisitionEngineWithTheRole(benchmark::State& state) {
  static std::unique_ptr<db::Database> library;
  if (!library) {
    const QString account = QString::fromLatin1(server::kDemoAccount);
    library = std::make_unique<db::Database>();
    library->setDatabaseName(QStringLiteral("BENCH_LIBRARY"));
    library->setDriverName(QString::fromLatin1(server::kDriverName));
    library->setParams({QStringLiteral("SERVER NAME=") + scaled().path,
                        QStringLiteral("USER NAME=") + account,
                        QStringLiteral("PASSWORD=") + scaled().demo.passwords.value(account)});
    library->open();
    library->setRole(QString::fromLatin1(server::kRoleName), scaled().demo.rolePassword);
  }
  auto query = itemQuery(library->databaseName());
  for (auto _ : state) state.counters["rows"] = loadThroughEngine(*query);
}
BENCHMARK(BM_LoadRequisitionEngineWithTheRole)->Unit(benchmark::kMillisecond);

void BM_LoadRequisitionNative(benchmark::State& state) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(scaled().handle(), kNativeItems, -1, &s, nullptr);
  for (auto _ : state) state.counters["rows"] = loadNatively(s);
  sqlite3_finalize(s);
}
BENCHMARK(BM_LoadRequisitionNative)->Unit(benchmark::kMillisecond);

// This thread's CPU time in nanoseconds: steadier than the wall clock on a busy machine.
qint64 cpuNow() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Runs both loads in each iteration and sets "ratio": the time of the first over the second's,
// and "cpu_ratio": the same in CPU time.
void compareLoads(benchmark::State& state, const std::function<void()>& first,
                  const std::function<void()>& second) {
  qint64 firstTime = 0, secondTime = 0, firstCpu = 0, secondCpu = 0;
  QElapsedTimer t;
  for (auto _ : state) {
    t.start();
    qint64 cpu = cpuNow();
    first();
    firstCpu += cpuNow() - cpu;
    firstTime += t.nsecsElapsed();
    t.start();
    cpu = cpuNow();
    second();
    secondCpu += cpuNow() - cpu;
    secondTime += t.nsecsElapsed();
  }
  state.counters["ratio"] = secondTime > 0 ? double(firstTime) / double(secondTime) : 0;
  state.counters["cpu_ratio"] = secondCpu > 0 ? double(firstCpu) / double(secondCpu) : 0;
}

// A statement run while the 500-item list is open at the rows a grid shows first: the list reads
// its remaining rows into memory before the statement starts (its snapshot let go), once.
void BM_StatementWhileAListIsOpen(benchmark::State& state) {
  auto items = itemQuery();
  auto stock = db::makeTempQuery(scaled().database->databaseName());
  stock->setSqlText("SELECT ORVEX_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(1001, 1, SYSDATE) E FROM DUAL");
  const bool listOpen = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    items->close();
    if (listOpen) {
      items->open();
      items->fetchMore(31);
    }
    stock->close();
    state.ResumeTiming();
    stock->open();
    benchmark::DoNotOptimize(stock->field(0).value());
  }
}
BENCHMARK(BM_StatementWhileAListIsOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Engine time over native time (budget 1.5).
void BM_LoadRequisitionRatio(benchmark::State& state) {
  auto query = itemQuery();
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(scaled().handle(), kNativeItems, -1, &s, nullptr);
  compareLoads(
      state, [&] { loadThroughEngine(*query); }, [&] { loadNatively(s); });
  sqlite3_finalize(s);
}
BENCHMARK(BM_LoadRequisitionRatio)->Unit(benchmark::kMillisecond);

void BM_LoadRequisitionOdbc(benchmark::State& state) {
  db::Database* odbcDb = odbc();
  if (!odbcDb) return state.SkipWithError("the SQLite ODBC driver is not installed");
  auto query = itemQuery(odbcDb->databaseName());
  for (auto _ : state) state.counters["rows"] = loadThroughEngine(*query);
}
BENCHMARK(BM_LoadRequisitionOdbc)->Unit(benchmark::kMillisecond);

// Through the engine: the ODBC driver's time over the SQLite driver's.
void BM_LoadRequisitionOdbcRatio(benchmark::State& state) {
  db::Database* odbcDb = odbc();
  if (!odbcDb) return state.SkipWithError("the SQLite ODBC driver is not installed");
  auto throughOdbc = itemQuery(odbcDb->databaseName());
  auto throughSqlite = itemQuery();
  compareLoads(
      state, [&] { loadThroughEngine(*throughOdbc); }, [&] { loadThroughEngine(*throughSqlite); });
}
BENCHMARK(BM_LoadRequisitionOdbcRatio)->Unit(benchmark::kMillisecond);

// Through the ODBC driver against native SQLite.
void BM_LoadRequisitionOdbcNativeRatio(benchmark::State& state) {
  db::Database* odbcDb = odbc();
  if (!odbcDb) return state.SkipWithError("the SQLite ODBC driver is not installed");
  auto throughOdbc = itemQuery(odbcDb->databaseName());
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(scaled().handle(), kNativeItems, -1, &s, nullptr);
  compareLoads(
      state, [&] { loadThroughEngine(*throughOdbc); }, [&] { loadNatively(s); });
  sqlite3_finalize(s);
}
BENCHMARK(BM_LoadRequisitionOdbcNativeRatio)->Unit(benchmark::kMillisecond);

// The peak resident memory of the process in MB since the last reset (VmHWM); resetting makes
// the current use the new peak.
double peakMb(bool reset) {
  if (reset) {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
  }
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:"))
      return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  return 0;
}

// entrega-admin sql on the 1,000,000 stock movements: the rows are printed as they are read, so
// the peak memory does not grow with the rows.
void BM_AdminSqlPrintsAMillionRows(benchmark::State& state) {
  for (auto _ : state) {
    const double start = peakMb(true);
    auto statement = scaled().database->connection().prepare(
        "SELECT ID_MOVIMENTO, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, DATA, OPERACAO, QUANTIDADE "
        "FROM ORVEX_MAT.MOVIMENTO_ESTOQUE");
    statement->execute();
    qint64 rows = 0, bytes = 0;
    admin::printRows(*statement, [&](const QString& line) {
      ++rows;
      bytes += line.size() + 1;
    });
    statement->finish();
    state.counters["rows"] = double(rows - 1);  // less the header
    state.counters["printed_mb"] = double(bytes) / (1024 * 1024);
    state.counters["peak_growth_mb"] = peakMb(false) - start;
  }
}
BENCHMARK(BM_AdminSqlPrintsAMillionRows)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
