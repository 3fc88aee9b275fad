// What the Oracle dialect costs: translating the requisition item load (cold, and from the
// cache; the cache's memory over 100,000 distinct statements), and running the translated statement
// against the same statement written for SQLite by hand, on a database of 100,000 materials and a
// requisition of 500 items.
#include "platform/db/sqlite/ConnectionState.h"
#include "platform/db/sqlite/translator/Translator.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <QHash>
#include <chrono>
#include <stdexcept>

namespace {

using namespace db::sqlite;

// The order in which the bind names first appear matters: World::load binds by position, with the
// requisition number as 1, the year as 2 and the warehouse as 3. The DECODE turns warehouse 0 into
// a comparison of the column with itself, so 0 selects all warehouses and 2 selects warehouse 2.
// ESTOQUE has (+) on the material but not on the warehouse, so its join drops unmatched items like
// an inner join, which is why kNative writes a plain JOIN there. The WHERE clause must stay last,
// because DistinctStatements appends another condition to the text.
const char* const kItemLoad =
    "SELECT /*PRG# 2067*/ ITEM_REQUISICAO.ANO_REQUISICAO, ITEM_REQUISICAO.NUMERO_REQUISICAO, "
    "MATERIAL.NOME, "
    "MATERIAL.CODIGO_GRUPO, MATERIAL.TIPO_VALIDACAO_DURABILIDADE, "
    "ITEM_REQUISICAO.QUANTIDADE_DIGITADA, "
    "ITEM_REQUISICAO.CODIGO_UNIDADE_DIGITADA, ITEM_REQUISICAO.QUANTIDADE_APROVADA, "
    "MATERIAL.CODIGO_UNIDADE_MEDIDA "
    "UNIDADE_MEDIDA,\n CASE WHEN (ITEM_REQUISICAO.QUANTIDADE_RETIRADA = 0) AND "
    "(NVL(REQUISICAO.ATENDIDA, 0) = 0) "
    "THEN NULL ELSE ITEM_REQUISICAO.QUANTIDADE_RETIRADA END QUANTIDADE_RETIRADA,\n "
    "ITEM_REQUISICAO.DATA_ATENDIMENTO, "
    "ITEM_REQUISICAO.CODIGO_ALMOXARIFADO, UPPER(ITEM_REQUISICAO.DESCONTADO) DESCONTADO, "
    "ITEM_REQUISICAO.CODIGO_UNIDADE_DIGITADA_RET,\n "
    "ORVEX_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(ESTOQUE.CODIGO_MATERIAL, "
    "ITEM_REQUISICAO.CODIGO_ALMOXARIFADO, SYSDATE) ESTOQUE_ATUAL,\n (SELECT DESCRICAO FROM "
    "ORVEX_MAT.ENDERECO_ALMOXARIFADO WHERE ENDERECO_ALMOXARIFADO.ID_ENDERECO_ALMOXARIFADO(+) = "
    "ESTOQUE.ID_ENDERECO_ALMOXARIFADO) ENDERECAMENTO,\n O.DESCRICAO DESCRICAO_OBJETO_CUSTO, "
    "ITEM_REQUISICAO.CODIGO_OBJETO_CUSTO, ITEM_REQUISICAO.CODIGO_EMPENHO, EMPENHO.DESCRICAO "
    "DESC_EMPENHO, "
    "ITEM_REQUISICAO.CODIGO_MATERIAL\nFROM ORVEX_MAT.ITEM_REQUISICAO, ORVEX_MAT.ESTOQUE, "
    "ORVEX_MAT.MATERIAL, "
    "ORVEX_GER.OBJETO_CUSTO O, ORVEX_GER.EMPENHO, ORVEX_MAT.REQUISICAO\nWHERE "
    "ITEM_REQUISICAO.CODIGO_MATERIAL = "
    "ESTOQUE.CODIGO_MATERIAL(+) AND ITEM_REQUISICAO.CODIGO_ALMOXARIFADO = "
    "ESTOQUE.CODIGO_ALMOXARIFADO\n AND "
    "ITEM_REQUISICAO.CODIGO_MATERIAL = MATERIAL.CODIGO_MATERIAL(+) AND "
    "ITEM_REQUISICAO.NUMERO_REQUISICAO = "
    ":NUMERO_REQUISICAO AND ITEM_REQUISICAO.ANO_REQUISICAO = :ANO_REQUISICAO\n AND "
    "ITEM_REQUISICAO.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO (+) AND "
    "ITEM_REQUISICAO.CODIGO_EMPENHO = "
    "EMPENHO.CODIGO_EMPENHO (+)\n AND ITEM_REQUISICAO.ANO_REQUISICAO = REQUISICAO.ANO_REQUISICAO "
    "AND "
    "ITEM_REQUISICAO.NUMERO_REQUISICAO = REQUISICAO.NUMERO_REQUISICAO\n AND "
    "ITEM_REQUISICAO.CODIGO_ALMOXARIFADO = "
    "DECODE(:CODIGO_ALMOXARIFADO , 0, ITEM_REQUISICAO.CODIGO_ALMOXARIFADO , "
    ":CODIGO_ALMOXARIFADO)\nand "
    "ITEM_REQUISICAO.QUANTIDADE_APROVADA > 0";

// The same statement as one would write it for SQLite directly.
const char* const kNative =
    "SELECT I.ANO_REQUISICAO, I.NUMERO_REQUISICAO, M.NOME, M.CODIGO_GRUPO, "
    "M.TIPO_VALIDACAO_DURABILIDADE, "
    "I.QUANTIDADE_DIGITADA, I.CODIGO_UNIDADE_DIGITADA, I.QUANTIDADE_APROVADA, "
    "M.CODIGO_UNIDADE_MEDIDA, "
    "CASE WHEN I.QUANTIDADE_RETIRADA = 0 AND coalesce(R.ATENDIDA, 0) = 0 THEN NULL ELSE "
    "I.QUANTIDADE_RETIRADA END, "
    "I.DATA_ATENDIMENTO, I.CODIGO_ALMOXARIFADO, upper(I.DESCONTADO), "
    "I.CODIGO_UNIDADE_DIGITADA_RET, "
    "bench_estoque_atual(E.CODIGO_MATERIAL, I.CODIGO_ALMOXARIFADO, julianday('now') - 2415018.5), "
    "(SELECT A.DESCRICAO FROM \"ORVEX_MAT.ENDERECO_ALMOXARIFADO\" A WHERE "
    "A.ID_ENDERECO_ALMOXARIFADO = "
    "E.ID_ENDERECO_ALMOXARIFADO), O.DESCRICAO, I.CODIGO_OBJETO_CUSTO, I.CODIGO_EMPENHO, "
    "EM.DESCRICAO, "
    "I.CODIGO_MATERIAL FROM \"ORVEX_MAT.ITEM_REQUISICAO\" I "
    "JOIN \"ORVEX_MAT.REQUISICAO\" R ON R.ANO_REQUISICAO = I.ANO_REQUISICAO AND "
    "R.NUMERO_REQUISICAO = "
    "I.NUMERO_REQUISICAO JOIN \"ORVEX_MAT.ESTOQUE\" E ON E.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND "
    "E.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO LEFT JOIN \"ORVEX_MAT.MATERIAL\" M ON "
    "M.CODIGO_MATERIAL = "
    "I.CODIGO_MATERIAL LEFT JOIN \"ORVEX_GER.OBJETO_CUSTO\" O ON O.CODIGO_OBJETO_CUSTO = "
    "I.CODIGO_OBJETO_CUSTO "
    "LEFT JOIN \"ORVEX_GER.EMPENHO\" EM ON EM.CODIGO_EMPENHO = I.CODIGO_EMPENHO "
    "WHERE I.NUMERO_REQUISICAO = ?1 AND I.ANO_REQUISICAO = ?2 AND (?3 = 0 OR I.CODIGO_ALMOXARIFADO "
    "= ?3) "
    "AND I.QUANTIDADE_APROVADA > 0";

// These statements are in the Oracle dialect and reach SQLite through translate. The order counts,
// since the index needs its table first. The INSERTs in World give no column lists, so moving or
// adding a column here means changing them too. The unique index on ESTOQUE covers both columns
// that the stock lookup searches by.
const char* const kSchema[] = {
    "CREATE TABLE ORVEX_MAT.MATERIAL (CODIGO_MATERIAL NUMBER(10) PRIMARY KEY, NOME VARCHAR2(60), "
    "CODIGO_GRUPO "
    "NUMBER(5), TIPO_VALIDACAO_DURABILIDADE CHAR(1), CODIGO_UNIDADE_MEDIDA VARCHAR2(3))",
    "CREATE TABLE ORVEX_MAT.REQUISICAO (ANO_REQUISICAO NUMBER(4), NUMERO_REQUISICAO NUMBER(10), "
    "ATENDIDA NUMBER(1), "
    "CONSTRAINT PK_REQUISICAO PRIMARY KEY (ANO_REQUISICAO, NUMERO_REQUISICAO))",
    "CREATE TABLE ORVEX_MAT.ITEM_REQUISICAO (ANO_REQUISICAO NUMBER(4), NUMERO_REQUISICAO "
    "NUMBER(10), CODIGO_MATERIAL "
    "NUMBER(10), QUANTIDADE_DIGITADA NUMBER(12,3), CODIGO_UNIDADE_DIGITADA VARCHAR2(3), "
    "QUANTIDADE_APROVADA "
    "NUMBER(12,3), QUANTIDADE_RETIRADA NUMBER(12,3), DATA_ATENDIMENTO DATE, CODIGO_ALMOXARIFADO "
    "NUMBER(5), "
    "DESCONTADO VARCHAR2(1), CODIGO_UNIDADE_DIGITADA_RET VARCHAR2(3), CODIGO_OBJETO_CUSTO "
    "NUMBER(10), CODIGO_EMPENHO "
    "NUMBER(10), CONSTRAINT PK_ITEM PRIMARY KEY (ANO_REQUISICAO, NUMERO_REQUISICAO, "
    "CODIGO_MATERIAL))",
    "CREATE TABLE ORVEX_MAT.ESTOQUE (CODIGO_MATERIAL NUMBER(10), CODIGO_ALMOXARIFADO NUMBER(5), "
    "QUANTIDADE "
    "NUMBER(12,3), ID_ENDERECO_ALMOXARIFADO NUMBER(10))",
    "CREATE UNIQUE INDEX ORVEX_MAT.UX_ESTOQUE ON ORVEX_MAT.ESTOQUE (CODIGO_MATERIAL, "
    "CODIGO_ALMOXARIFADO)",
    "CREATE TABLE ORVEX_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO NUMBER(10) PRIMARY "
    "KEY, DESCRICAO "
    "VARCHAR2(40))",
    "CREATE TABLE ORVEX_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO NUMBER(10) PRIMARY KEY, DESCRICAO "
    "VARCHAR2(40))",
    "CREATE TABLE ORVEX_GER.EMPENHO (CODIGO_EMPENHO NUMBER(10) PRIMARY KEY, DESCRICAO "
    "VARCHAR2(40))",
};

constexpr int kMaterials = 100000;
constexpr int kItems = 500;

// Answers the translator's questions about schemas, routines and columns, taking the columns from
// the live database. It borrows the connection, which World opens before creating the catalog and
// closes itself.
class BenchCatalog : public Catalog {
 public:
  // Maps the Oracle routine to the SQLite function that World registers. The three parameter names
  // match the three arguments of that registration, and the SQLite name must be the same in both
  // places and in kNative.
  explicit BenchCatalog(sqlite3* db) : db_(db) {
    RoutineInfo r{
        QStringLiteral("ORVEX_MAT.ESTOQUE_ATUAL_ALMOXARIFADO"),
        QStringLiteral("bench_estoque_atual"),
        false,
        {QStringLiteral("P_MATERIAL"), QStringLiteral("P_ALMOXARIFADO"), QStringLiteral("P_DATA")},
        ValueKind::Number};
    routine_ = r;
  }
  // A case-sensitive prefix test, so ORVEX_MAT and ORVEX_GER both count as schemas.
  bool isSchema(const QString& name) const override {
    return name.startsWith(QLatin1String("ORVEX"));
  }
  // The name must match exactly, schema included. The pointer refers to a member, so it is valid
  // only while the catalog lives.
  const RoutineInfo* routine(const QString& name) const override {
    return name == routine_.name ? &routine_ : nullptr;
  }
  // Column lists are looked up once, as the driver's catalog does.
  std::optional<QVector<ColumnDef>> columns(const QString& name) const override {
    if (auto it = cache_.constFind(name); it != cache_.constEnd()) return it.value();
    QVector<ColumnDef> cols;
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = QStringLiteral("PRAGMA table_info(%1)").arg(storageName(name)).toUtf8();
    if (sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr) == SQLITE_OK)
      while (sqlite3_step(s) == SQLITE_ROW)
        cols.append({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))),
                     ValueKind::Unknown});
    // Finalizing a null statement does nothing, so this also covers a failed prepare.
    sqlite3_finalize(s);
    std::optional<QVector<ColumnDef>> result;
    // SQLite gives no rows, rather than an error, for a table it does not know. An empty list
    // therefore becomes nullopt, meaning no such table.
    if (!cols.isEmpty()) result = cols;
    // Absent tables are remembered too: a name asked about before its table exists keeps the
    // answer nullopt for the life of the catalog.
    cache_.insert(name, result);
    return result;
  }
  // The number stays the same even while World creates tables through this catalog. The benchmarks
  // make their translation caches after that, when the schema no longer changes.
  quint64 version() const override { return 1; }

 private:
  sqlite3* db_;
  RoutineInfo routine_;
  // Mutable because columns is const but fills the cache as it answers.
  mutable QHash<QString, std::optional<QVector<ColumnDef>>> cache_;
};

void exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    // The message is copied before SQLite's buffer is freed, since the throw leaves the function.
    const std::string m = error ? error : "?";
    sqlite3_free(error);
    throw std::runtime_error(m);
  }
}

// The server's stock function, the same for both statements: one indexed lookup.
void stockFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // The statement arrives as the function's user data and is shared by all calls, so a call must
  // leave it reset. The third argument, the date, is not used.
  auto* lookup = static_cast<sqlite3_stmt*>(sqlite3_user_data(ctx));
  sqlite3_reset(lookup);
  // A NULL argument equals no stored value, so the lookup finds no row and the result is NULL.
  sqlite3_bind_value(lookup, 1, argv[0]);
  sqlite3_bind_value(lookup, 2, argv[1]);
  if (sqlite3_step(lookup) == SQLITE_ROW)
    sqlite3_result_value(ctx, sqlite3_column_value(lookup, 0));
  else
    sqlite3_result_null(ctx);
  // The result has already been copied into the context, so the row can be released. Without this
  // reset the read would stay open after the call.
  sqlite3_reset(lookup);
}

// The database and prepared statements that the benchmarks share. The constructor's order is fixed
// by dependencies: dialect functions and objects, then tables, rows and statistics, then the stock
// function, and last the two statements that call it. The dialect functions are given the address
// of state, so a World must not be copied or moved.
struct World {
  sqlite3* db = nullptr;
  ConnectionState state;
  std::unique_ptr<BenchCatalog> catalog;
  sqlite3_stmt* lookup = nullptr;
  sqlite3_stmt* translated = nullptr;
  sqlite3_stmt* native = nullptr;

  World() {
    sqlite3_open(":memory:", &db);
    int off = 0;
    // With these settings off, a double-quoted name that matches nothing is an error instead of
    // silently becoming a string. The statements here quote their table names, so a misspelt one
    // fails at prepare.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, &off);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, &off);
    state.db = db;
    state.user = QStringLiteral("BENCH");
    registerDialectFunctions(db, &state);
    ensureDialectObjects(db);
    catalog = std::make_unique<BenchCatalog>(db);
    // One Oracle statement may translate into several SQLite steps, which are run in their given
    // order.
    for (const char* ddl : kSchema)
      for (const Step& step : translate(QString::fromUtf8(ddl), *catalog).steps)
        exec(db, step.sql.toUtf8().constData());
    // A single transaction holds all the inserts, so they do not commit one by one.
    exec(db, "BEGIN");
    exec(db,
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
         "INSERT INTO \"ORVEX_MAT.MATERIAL\" SELECT i, 'MATERIAL ' || i, i % 50, CASE i % 2 WHEN 0 "
         "THEN 'M' "
         "ELSE 'G' END, 'UN' FROM n");
    // Warehouse 1 stocks all materials, but an address is set only for codes divisible by 3.
    // Material 15 gets address 15. Material 600 gets 600 % 200 = 0, which has no address row, so
    // the subquery gives NULL for it.
    exec(db,
         "INSERT INTO \"ORVEX_MAT.ESTOQUE\" SELECT CODIGO_MATERIAL, 1, CODIGO_MATERIAL % 97, CASE "
         "WHEN "
         "CODIGO_MATERIAL % 3 = 0 THEN CODIGO_MATERIAL % 200 END FROM \"ORVEX_MAT.MATERIAL\"");
    exec(db,
         "INSERT INTO \"ORVEX_MAT.ESTOQUE\" SELECT CODIGO_MATERIAL, 2, 5, NULL FROM "
         "\"ORVEX_MAT.MATERIAL\" "
         "WHERE CODIGO_MATERIAL % 4 = 0");
    exec(
        db,
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) INSERT INTO "
        "\"ORVEX_MAT.ENDERECO_ALMOXARIFADO\" SELECT i, 'END ' || i FROM n");
    exec(db, "INSERT INTO \"ORVEX_GER.OBJETO_CUSTO\" VALUES (1, 'MANUTENCAO'), (2, 'PRODUCAO')");
    exec(db, "INSERT INTO \"ORVEX_GER.EMPENHO\" VALUES (1, 'EMP')");
    // Numbers 1 to 1000 cover those the items use, 7 and 8 to 907, so the inner join to REQUISICAO
    // loses no item. Requisition 7 gets ATENDIDA 7 % 2 = 1, so the CASE in the load returns the
    // withdrawn quantity 0 rather than NULL.
    exec(db,
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) INSERT "
         "INTO "
         "\"ORVEX_MAT.REQUISICAO\" SELECT 2024, i, i % 2 FROM n");
    // Requisition 2024/7 has the 500 items the benchmark loads; others give the index work.
    exec(db,
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) INSERT "
         "INTO "
         "\"ORVEX_MAT.ITEM_REQUISICAO\" SELECT 2024, CASE WHEN i <= 500 THEN 7 ELSE 8 + i % 900 "
         "END, i * 7 % "
         "100000 + 1, 3, 'UN', 3, 0, NULL, 1 + (i % 4 = 0), 's', NULL, CASE WHEN i % 5 = 0 THEN 1 "
         "END, CASE "
         "WHEN i % 7 = 0 THEN 1 END FROM n");
    exec(db, "COMMIT");
    // The planner uses these statistics when it prepares a statement, so this comes after the rows
    // are in and before the measured statements are prepared.
    exec(db, "ANALYZE");
    // Prepared before the function is registered, because the registration stores this pointer as
    // the user data.
    sqlite3_prepare_v2(
        db,
        "SELECT QUANTIDADE FROM \"ORVEX_MAT.ESTOQUE\" WHERE CODIGO_MATERIAL = ?1 AND "
        "CODIGO_ALMOXARIFADO = ?2",
        -1, &lookup, nullptr);
    // SQLite resolves function names at prepare, so this must precede both load statements. No
    // destructor is passed, and World finalizes the lookup itself.
    sqlite3_create_function_v2(db, "bench_estoque_atual", 3, SQLITE_UTF8, lookup, stockFunction,
                               nullptr, nullptr, nullptr);
    const Translation t = translate(QString::fromUtf8(kItemLoad), *catalog);
    if (sqlite3_prepare_v2(db, t.steps[0].sql.toUtf8().constData(), -1, &translated, nullptr) !=
        SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db));
    if (sqlite3_prepare_v2(db, kNative, -1, &native, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db));
  }

  ~World() {
    // sqlite3_close refuses to close a connection that still has unfinalized statements, so all
    // three go first. This body runs before the members are destroyed, so state outlives the
    // connection that refers to it.
    sqlite3_finalize(translated);
    sqlite3_finalize(native);
    sqlite3_finalize(lookup);
    sqlite3_close(db);
  }

  // Binds requisition 2024/7, all warehouses, and reads every row; returns the row count.
  static int load(sqlite3_stmt* s, bool textKeys) {
    if (textKeys) {  // the screen binds the year and number as typed
      // SQLITE_STATIC makes SQLite keep the pointer without copying, which suits literals because
      // they live as long as the program.
      sqlite3_bind_text(s, 1, "7", -1, SQLITE_STATIC);
      sqlite3_bind_text(s, 2, "2024", -1, SQLITE_STATIC);
    } else {
      sqlite3_bind_int(s, 1, 7);
      sqlite3_bind_int(s, 2, 2024);
    }
    sqlite3_bind_double(s, 3, 0);
    int rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
      // Reading the columns as text makes SQLite produce the values, so the time covers fetching
      // as well as stepping.
      for (int i = 0; i < sqlite3_column_count(s); ++i)
        benchmark::DoNotOptimize(sqlite3_column_text(s, i));
      ++rows;
    }
    // A statement must be reset before it can be bound again, and the next call binds the same
    // one.
    sqlite3_reset(s);
    return rows;
  }
};

World& world() {
  // Built on the first call and shared from then on. The benchmarks call world() before their
  // loops, which keeps the set-up out of the measured time.
  static World w;
  return w;
}

void TranslateCold(benchmark::State& state) {
  World& w = world();
  for (auto _ : state) {
    TranslationCache cache;  // a new cache: the statement is translated every time
    benchmark::DoNotOptimize(cache.get(QString::fromUtf8(kItemLoad), *w.catalog));
  }
}
BENCHMARK(TranslateCold)->Unit(benchmark::kMicrosecond);

void TranslateCached(benchmark::State& state) {
  World& w = world();
  TranslationCache cache;
  const QString sql = QString::fromUtf8(kItemLoad);
  // Fills the cache before timing starts, so the loop measures hits. The text is converted to a
  // QString beforehand for the same reason.
  cache.get(sql, *w.catalog);
  for (auto _ : state) benchmark::DoNotOptimize(cache.get(sql, *w.catalog));
}
BENCHMARK(TranslateCached)->Unit(benchmark::kMicrosecond);

// The resident memory of the process in MB (VmRSS).
double residentMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  // Where the file cannot be read, the result is 0 and the memory counters built from it mean
  // nothing.
  if (!status.open(QIODevice::ReadOnly)) return 0;
  // Files under /proc report a size of 0, so the content is read whole instead of looping until
  // the end of file. The value is in kB: a line with 204800 kB gives 200.
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  return 0;
}

// A long-running host sends new statements all the time (every distinct search text is one):
// 100,000 distinct item loads through one cache of the default size. Memory grows while the
// cache fills and then stays flat.
void DistinctStatements(benchmark::State& state) {
  World& w = world();
  for (auto _ : state) {
    TranslationCache cache;
    double filled = 0;
    // Taken after the cache object exists, so the growth counts what the statements add.
    const double start = residentMb();
    for (int n = 1; n <= 100000; ++n) {
      // The number makes the text unique: n = 5 appends a condition ending in "<> 5", so no
      // statement repeats an earlier one.
      cache.get(QString::fromUtf8(kItemLoad) +
                    QStringLiteral(" AND ITEM_REQUISICAO.CODIGO_MATERIAL <> %1").arg(n),
                *w.catalog);
      // Twice the default size is past the point where the cache is full. The 4000 in the
      // counter's name is fixed text and does not follow the constant.
      if (n == 2 * settings::kTranslationCacheDefault) filled = residentMb();
    }
    state.counters["cache_entries"] = cache.size();
    state.counters["rss_growth_mb_at_4000"] = filled - start;
    state.counters["rss_growth_mb_at_100000"] = residentMb() - start;
  }
}
// One iteration, because a second would start with memory the process already holds from the first
// and show too little growth.
BENCHMARK(DistinctStatements)->Unit(benchmark::kSecond)->Iterations(1);

void ItemLoadTranslated(benchmark::State& state) {
  World& w = world();
  int rows = 0;
  // The year and number are bound as text here and as integers in ItemLoadNative, so the
  // difference between the two includes that of the key types. The row counters let a reader
  // confirm that both loads return equally many rows.
  for (auto _ : state) rows = World::load(w.translated, true);
  state.counters["rows"] = rows;
}
BENCHMARK(ItemLoadTranslated)->Unit(benchmark::kMicrosecond);

void ItemLoadNative(benchmark::State& state) {
  World& w = world();
  int rows = 0;
  for (auto _ : state) rows = World::load(w.native, false);
  state.counters["rows"] = rows;
}
BENCHMARK(ItemLoadNative)->Unit(benchmark::kMicrosecond);

// Both statements in turn, so that the ratio compares like with like.
void ItemLoadRatio(benchmark::State& state) {
  World& w = world();
  using Clock = std::chrono::steady_clock;
  Clock::duration translated{}, native{};
  for (auto _ : state) {
    // The middle reading ends the first load and starts the second, so no time falls between them.
    // The benchmark's own time per iteration covers both loads.
    const auto t0 = Clock::now();
    World::load(w.translated, true);
    const auto t1 = Clock::now();
    World::load(w.native, false);
    const auto t2 = Clock::now();
    translated += t1 - t0;
    native += t2 - t1;
  }
  // A ratio of totals, not a mean of ratios: 3 ms translated against 2 ms native gives 1.5.
  state.counters["translated_over_native"] = double(translated.count()) / double(native.count());
}
BENCHMARK(ItemLoadRatio)->Unit(benchmark::kMillisecond);

}  // namespace

// The benchmarks register themselves during static initialization, before main. World is built
// later, when the first of them runs.
BENCHMARK_MAIN();
