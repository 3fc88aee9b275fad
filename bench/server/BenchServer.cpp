// The benchmarks' scaled demo server and native statements.
#include "BenchServer.h"

#include "platform/db/Values.h"
#include "platform/db/sqlite/SqliteDriver.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QDateTime>
#include <QElapsedTimer>
#include <cstdio>

namespace bench {

// Gives the benchmarks a SQLite file filled with demo data and a plain SQL item list to measure
// against. scaled() builds the server once, handle() lends its raw connection for preparing this
// statement, and loadItemsNatively() binds, steps and reads it. Callers' row callbacks take
// columns by position, so the order of the SELECT list is a contract: the delivery benchmark reads
// the approved quantity at 7 and the material at 20, counting from 0.
const char* const kNativeItems = R"sql(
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

ScaledServer::ScaledServer() {
  qputenv("ENTREGA_CONFIG", dir.filePath("entrega.conf").toUtf8());
  path = dir.filePath("bench.db");
  const int scale = qEnvironmentVariableIsSet("ENTREGA_BENCH_SCALE")
                        ? qEnvironmentVariableIntValue("ENTREGA_BENCH_SCALE")
                        : 100;
  QElapsedTimer timer;
  timer.start();
  // The file must exist before the owner can connect, and the demo data is written through that
  // connection.
  server::initServerFile(path, server::HashCost::Minimum);
  database = server::openAsOwner(path);
  server::DemoOptions options;
  options.scale = scale;
  options.cost = server::HashCost::Minimum;
  demo = server::createDemoData(*database, options);
  // Written to stderr, so that it stays out of the benchmark report on stdout.
  std::fprintf(stderr, "scaled demo (scale %d) created in %.1f s\n", scale,
               timer.elapsed() / 1000.0);
}

// The handle still belongs to the connection, so callers finalize their own statements but don't
// close it. The cast throws std::bad_cast if the connection is not the SQLite driver's.
sqlite3* ScaledServer::handle() {
  return dynamic_cast<db::sqlite::SqliteConnection&>(database->connection()).handle();
}

namespace {

// A column's value as a program takes it, read the cheapest way: a number as a number, a text as
// its UTF-8 bytes.
void readValue(sqlite3_stmt* s, int c) {
  // The stored type picks the accessor, which avoids conversions; DoNotOptimize keeps the compiler
  // from dropping reads whose results go unused.
  sqlite3_value* v = sqlite3_column_value(s, c);
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      benchmark::DoNotOptimize(sqlite3_value_int64(v));
      break;
    case SQLITE_FLOAT:
      benchmark::DoNotOptimize(sqlite3_value_double(v));
      break;
    case SQLITE_TEXT:
      benchmark::DoNotOptimize(sqlite3_value_text(v));
      benchmark::DoNotOptimize(sqlite3_value_bytes(v));
      break;
    case SQLITE_BLOB:
      benchmark::DoNotOptimize(sqlite3_value_blob(v));
      benchmark::DoNotOptimize(sqlite3_value_bytes(v));
      break;
    default:
      break;
  }
}

}  // namespace

int loadItemsNatively(sqlite3_stmt* s, int year, int number,
                      const std::function<void(sqlite3_stmt*)>& row) {
  // SQLite refuses new bindings on a statement that has been stepped and not reset, so a repeated
  // load starts here.
  sqlite3_reset(s);
  // The number comes first in the SQL, the reverse of the arguments: (2026, 900) binds ?1 = 900
  // and ?2 = 2026.
  sqlite3_bind_int(s, 1, number);
  sqlite3_bind_int(s, 2, year);
  // With 0 the CASE compares the warehouse column with itself, so no single warehouse is singled
  // out.
  sqlite3_bind_double(s, 3, 0);
  // Bound once per load, so every row's stock is computed for the same moment.
  sqlite3_bind_double(s, 4, db::toDayNumber(QDateTime::currentDateTime()));
  const int columns = sqlite3_column_count(s);
  int n = 0;
  while (sqlite3_step(s) == SQLITE_ROW) {
    for (int c = 0; c < columns; ++c) readValue(s, c);
    // Text pointers taken from the row last only until the next step, so a callback must copy what
    // it keeps.
    if (row) row(s);
    ++n;
  }
  return n;
}

// The first call pays for building the data, so it belongs outside the timed part.
ScaledServer& scaled() {
  static ScaledServer instance;
  return instance;
}

}  // namespace bench
