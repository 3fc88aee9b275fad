// ORVEX_MAT.ESTOQUE_ATUAL_ALMOXARIFADO and the stock movements written by the server. The stock
// is the sum of the movements, read through the index on (material, warehouse, date), so it
// stays a short range scan however many movements the file holds.
#include "Stock.h"

#include "Routines.h"

#include <cmath>

namespace server {

void insertMovement(SessionState& state, const Movement& m) {
  native::Use next(
      state.cached("SELECT IFNULL(MAX(ID_MOVIMENTO), 0) + 1 FROM \"ORVEX_MAT.MOVIMENTO_ESTOQUE\""));
  next->step();
  const qint64 id = next->integer(0);
  native::Use insert(
      state.cached("INSERT INTO \"ORVEX_MAT.MOVIMENTO_ESTOQUE\" (ID_MOVIMENTO, CODIGO_MATERIAL, "
                   "CODIGO_ALMOXARIFADO, DATA, OPERACAO, QUANTIDADE, TIPO_ORIGEM, ANO_REQUISICAO, "
                   "NUMERO_REQUISICAO, SEQUENCIAL_MATERIAL, USUARIO) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)"));
  insert->bind(1, id).bind(2, m.material).bind(3, m.warehouse).bind(4, m.date);
  insert->bind(5, QString(QLatin1Char(m.operation))).bind(6, m.quantity);
  insert->bind(7, QString::fromLatin1(m.origin));
  m.year ? insert->bind(8, *m.year) : insert->bindNull(8);
  m.number ? insert->bind(9, *m.number) : insert->bindNull(9);
  m.accountEntry ? insert->bind(10, *m.accountEntry) : insert->bindNull(10);
  insert->bind(11, state.user());
  insert->run();
}

double stockAt(SessionState& state, qint64 material, qint64 warehouse, std::optional<double> date) {
  // A moment counts to the end of its second (dates are kept in whole seconds).
  double limit = 1e9;
  if (date)
    limit = std::floor(*date) == *date ? std::nextafter(*date + 1.0, 0.0) : *date + 0.5 / 86400.0;
  native::Use sum(state.cached(
      "SELECT IFNULL(SUM(CASE OPERACAO WHEN 'E' THEN QUANTIDADE ELSE -QUANTIDADE END), 0) "
      "FROM \"ORVEX_MAT.MOVIMENTO_ESTOQUE\" "
      "WHERE CODIGO_MATERIAL = ?1 AND CODIGO_ALMOXARIFADO = ?2 AND DATA <= ?3"));
  sum->bind(1, material).bind(2, warehouse).bind(3, limit);
  sum->step();
  return std::round(sum->real(0) * 1e6) / 1e6;
}

namespace {

void estoqueAtualAlmoxarifado(sqlite3_context* context, int, sqlite3_value** argv) {
  guarded(context, [&] {
    const auto material = argInteger(argv[0]);
    const auto warehouse = argInteger(argv[1]);
    const auto date = argNumber(argv[2]);
    if (!material || !warehouse) {
      sqlite3_result_null(context);
      return;
    }
    sqlite3_result_double(context, stockAt(stateOf(context), *material, *warehouse, date));
  });
}

// Trigger helper: an account entry marked returned ('E') brings its quantity back into the
// warehouse it left from; un-marking it ('S') takes it out again.
void movimentaDevolucao(sqlite3_context* context, int, sqlite3_value** argv) {
  guarded(context, [&] {
    SessionState& state = stateOf(context);
    const auto entry = argInteger(argv[0]);
    const QString operation = argText(argv[1]);
    if (!entry || operation.isEmpty()) return sqlite3_result_null(context);
    native::Use read(
        state.cached("SELECT CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE "
                     "FROM \"ORVEX_MAT.CONTA_CORRENTE_ESTOQUE\" WHERE SEQUENCIAL_MATERIAL = ?1"));
    read->bind(1, *entry);
    if (!read->step() || read->isNull(0) || read->isNull(1)) return sqlite3_result_null(context);
    Movement m;
    m.material = read->integer(0);
    m.warehouse = read->integer(1);
    m.quantity = read->real(2);
    m.date = state.now();
    m.operation = operation.at(0).toLatin1();
    m.origin = "DEV";
    m.accountEntry = *entry;
    if (m.quantity > 0) insertMovement(state, m);
    sqlite3_result_null(context);
  });
}

}  // namespace

void registerStockRoutines(sqlite3* db, SessionState* state) {
  defineFunction(db, "orvex_mat_estoque_atual_almoxarifado", 3, state, estoqueAtualAlmoxarifado);
  defineFunction(db, "orvex_mat_movimenta_devolucao", 2, state, movimentaDevolucao);
}

}  // namespace server
