// Server benchmarks on a scaled demo file (ENTREGA_BENCH_SCALE, default 100: 100,000 materials
// and 1,000,000 movements): ORVEX_MAT.ESTOQUE_ATUAL_ALMOXARIFADO, and loading requisition
// 2026/900 (500 items) with the delivery screen's item statement through the engine against the
// same statement written natively for SQLite. Budget: the engine within 1.5x of native.
#include "BenchServer.h"
#include "StatementCatalog.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QElapsedTimer>

namespace {

using bench::kNativeItems;
using bench::scaled;

int loadNatively(sqlite3_stmt* s) {
  return bench::loadItemsNatively(s, 2026, 900);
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

std::unique_ptr<db::Query> itemQuery() {
  auto query = db::makeTempQuery(scaled().database->databaseName());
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

void BM_LoadRequisitionNative(benchmark::State& state) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(scaled().handle(), kNativeItems, -1, &s, nullptr);
  for (auto _ : state) state.counters["rows"] = loadNatively(s);
  sqlite3_finalize(s);
}
BENCHMARK(BM_LoadRequisitionNative)->Unit(benchmark::kMillisecond);

// Both loads in each iteration; "ratio" is engine time over native time (budget 1.5).
void BM_LoadRequisitionRatio(benchmark::State& state) {
  auto query = itemQuery();
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(scaled().handle(), kNativeItems, -1, &s, nullptr);
  qint64 engine = 0, native = 0;
  QElapsedTimer t;
  for (auto _ : state) {
    t.start();
    loadThroughEngine(*query);
    engine += t.nsecsElapsed();
    t.start();
    loadNatively(s);
    native += t.nsecsElapsed();
  }
  sqlite3_finalize(s);
  state.counters["ratio"] = native > 0 ? double(engine) / double(native) : 0;
}
BENCHMARK(BM_LoadRequisitionRatio)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
