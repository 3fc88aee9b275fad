// Server benchmarks on a scaled demo file (ENTREGA_BENCH_SCALE, default 100: 100,000 materials
// and 1,000,000 movements): ORVEX_MAT.ESTOQUE_ATUAL_ALMOXARIFADO, and loading requisition
// 2026/900 (500 items) with the delivery screen's item statement through the engine against the
// same statement written natively for SQLite (budget: the engine within 1.5x of native), and
// through the engine's ODBC driver (the SQLite ODBC driver with the server extension) against its
// SQLite driver.
#include "StatementCatalog.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"
#include "platform/db/sqlite/SqliteDriver.h"
#include "server/Server.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace {

const char* kNativeItems = R"sql(
SELECT I.ANO_REQUISICAO, I.NUMERO_REQUISICAO, M.NOME, M.CODIGO_GRUPO, M.TIPO_VALIDACAO_DURABILIDADE,
       I.QUANTIDADE_DIGITADA, I.CODIGO_UNIDADE_DIGITADA, I.QUANTIDADE_APROVADA,
       M.CODIGO_UNIDADE_MEDIDA AS UNIDADE_MEDIDA,
       CASE WHEN I.QUANTIDADE_RETIRADA = 0 AND IFNULL(R.ATENDIDA, 0) = 0 THEN NULL
            ELSE I.QUANTIDADE_RETIRADA END AS QUANTIDADE_RETIRADA,
       I.DATA_ATENDIMENTO, I.CODIGO_ALMOXARIFADO, UPPER(I.DESCONTADO) AS DESCONTADO,
       I.CODIGO_UNIDADE_DIGITADA_RET,
       orvex_mat_estoque_atual_almoxarifado(E.CODIGO_MATERIAL, I.CODIGO_ALMOXARIFADO, ?4) AS ESTOQUE_ATUAL,
       (SELECT EA.DESCRICAO FROM "ORVEX_MAT.ENDERECO_ALMOXARIFADO" EA
         WHERE EA.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO) AS ENDERECAMENTO,
       O.DESCRICAO AS DESCRICAO_OBJETO_CUSTO, I.CODIGO_OBJETO_CUSTO, I.CODIGO_EMPENHO,
       EM.DESCRICAO AS DESC_EMPENHO, I.CODIGO_MATERIAL
  FROM "ORVEX_MAT.ITEM_REQUISICAO" I
  JOIN "ORVEX_MAT.REQUISICAO" R
    ON R.ANO_REQUISICAO = I.ANO_REQUISICAO AND R.NUMERO_REQUISICAO = I.NUMERO_REQUISICAO
  JOIN "ORVEX_MAT.ESTOQUE" E
    ON E.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND E.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO
  LEFT JOIN "ORVEX_MAT.MATERIAL" M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL
  LEFT JOIN "ORVEX_GER.OBJETO_CUSTO" O ON O.CODIGO_OBJETO_CUSTO = I.CODIGO_OBJETO_CUSTO
  LEFT JOIN "ORVEX_GER.EMPENHO" EM ON EM.CODIGO_EMPENHO = I.CODIGO_EMPENHO
 WHERE I.NUMERO_REQUISICAO = ?1 AND I.ANO_REQUISICAO = ?2
   AND I.CODIGO_ALMOXARIFADO = CASE WHEN ?3 = 0 THEN I.CODIGO_ALMOXARIFADO ELSE ?3 END
   AND I.QUANTIDADE_APROVADA > 0
)sql";

// One scaled server for the whole run.
struct ScaledServer {
  QTemporaryDir dir;
  std::unique_ptr<db::Database> database;

  ScaledServer() {
    qputenv("ENTREGA_CONFIG", dir.filePath("entrega.conf").toUtf8());
    const QString path = dir.filePath("bench.db");
    const int scale = qEnvironmentVariableIsSet("ENTREGA_BENCH_SCALE")
                          ? qEnvironmentVariableIntValue("ENTREGA_BENCH_SCALE")
                          : 100;
    QElapsedTimer timer;
    timer.start();
    server::initServerFile(path, server::HashCost::Minimum);
    database = server::openAsOwner(path);
    server::DemoOptions options;
    options.scale = scale;
    options.cost = server::HashCost::Minimum;
    options.writeSettings = false;
    server::createDemoData(*database, options);
    std::fprintf(stderr, "scaled demo (scale %d) created in %.1f s\n", scale,
                 timer.elapsed() / 1000.0);
  }

  sqlite3* handle() {
    return dynamic_cast<db::sqlite::SqliteConnection&>(database->connection()).handle();
  }

  // The same file through the ODBC driver (made on first use; null without the SQLite ODBC
  // driver).
  db::Database* odbc() {
    if (!odbc_ && QFile::exists(QStringLiteral(SQLITE_ODBC_DRIVER))) {
      odbc_ = std::make_unique<db::Database>();
      odbc_->setDatabaseName(QStringLiteral("BENCH_ODBC"));
      odbc_->setDriverName(QStringLiteral("ODBC"));
      odbc_->setParams({QStringLiteral("SERVER NAME=Driver=%1;Database=%2;StepAPI=1;LoadExt=%3")
                            .arg(QStringLiteral(SQLITE_ODBC_DRIVER), dir.filePath("bench.db"),
                                 QStringLiteral(ENTREGA_SERVER_EXTENSION))});
      odbc_->open();
    }
    return odbc_.get();
  }

 private:
  std::unique_ptr<db::Database> odbc_;
};

ScaledServer& scaled() {
  static ScaledServer instance;
  return instance;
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

int loadNatively(sqlite3_stmt* s) {
  sqlite3_reset(s);
  sqlite3_bind_int(s, 1, 900);
  sqlite3_bind_int(s, 2, 2026);
  sqlite3_bind_double(s, 3, 0);
  sqlite3_bind_double(s, 4, db::toDayNumber(QDateTime::currentDateTime()));
  int n = 0;
  while (sqlite3_step(s) == SQLITE_ROW) {
    for (int c = 0; c < sqlite3_column_count(s); ++c)
      benchmark::DoNotOptimize(sqlite3_column_value(s, c));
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

void BM_LoadRequisitionNative(benchmark::State& state) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(scaled().handle(), kNativeItems, -1, &s, nullptr);
  for (auto _ : state) state.counters["rows"] = loadNatively(s);
  sqlite3_finalize(s);
}
BENCHMARK(BM_LoadRequisitionNative)->Unit(benchmark::kMillisecond);

// Runs both loads in each iteration and sets "ratio": the time of the first over the second's.
void compareLoads(benchmark::State& state, const std::function<void()>& first,
                  const std::function<void()>& second) {
  qint64 firstTime = 0, secondTime = 0;
  QElapsedTimer t;
  for (auto _ : state) {
    t.start();
    first();
    firstTime += t.nsecsElapsed();
    t.start();
    second();
    secondTime += t.nsecsElapsed();
  }
  state.counters["ratio"] = secondTime > 0 ? double(firstTime) / double(secondTime) : 0;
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
  db::Database* odbc = scaled().odbc();
  if (!odbc) return state.SkipWithError("the SQLite ODBC driver is not installed");
  auto query = itemQuery(odbc->databaseName());
  for (auto _ : state) state.counters["rows"] = loadThroughEngine(*query);
}
BENCHMARK(BM_LoadRequisitionOdbc)->Unit(benchmark::kMillisecond);

// Through the engine: the ODBC driver's time over the SQLite driver's.
void BM_LoadRequisitionOdbcRatio(benchmark::State& state) {
  db::Database* odbc = scaled().odbc();
  if (!odbc) return state.SkipWithError("the SQLite ODBC driver is not installed");
  auto throughOdbc = itemQuery(odbc->databaseName());
  auto throughSqlite = itemQuery();
  compareLoads(
      state, [&] { loadThroughEngine(*throughOdbc); }, [&] { loadThroughEngine(*throughSqlite); });
}
BENCHMARK(BM_LoadRequisitionOdbcRatio)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
