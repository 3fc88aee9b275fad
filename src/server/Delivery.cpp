// ORVEX_MAT.CONFIRMAR_SAIDA_MATERIAL and the reconciliation of a delivered item with the stock
// and the employee's account. A delivered item always ends with: exit movements that add up to
// its withdrawn quantity in its warehouse (and to nothing elsewhere), and, for a requisition of
// type 'F', one account entry with that quantity. Whether the quantities were written before
// the confirmation (label reader) or after it (delivery screen), the same reconciliation runs.
#include "Accounting.h"
#include "Routines.h"
#include "Stock.h"

#include <QMap>
#include <cmath>

namespace server {

namespace {

// Two SQL functions enter here: orvex_mat_confirmar_saida_material marks a requisition delivered
// and then settles its items one after another, while orvex_mat_sincroniza_item settles a single
// item. Both go through reconcileItem, which reads the requisition and the item afresh from the
// tables and passes them to reconcileMovements and, for an employee, to reconcileAccount. Those
// two start from the rows already stored, so a repeated call on unchanged data adds no second
// movement or account entry. The requisition has to be marked before its items are settled,
// because reconcileItem leaves an undelivered one alone.
struct Requisition {
  qint64 id = 0;
  bool delivered = false;
  QString type;
  std::optional<qint64> employee;
  std::optional<qint64> company;
  std::optional<qint64> movementType;
  double deliveredOn = 0;
};

// Returns nullopt when no row has this year and number. Employee, company and movement type stay
// unset when their column is NULL, so callers must test them before use. Only ATENDIDA = 1 counts
// as delivered, the same test that the marking UPDATE in confirmarSaidaMaterial makes.
std::optional<Requisition> readRequisition(SessionState& state, qint64 year, qint64 number) {
  native::Use s(state.cached(
      "SELECT ID_REQUISICAO, IFNULL(ATENDIDA, 0) = 1, TIPO_REQUISICAO, CODIGO_FUNCIONARIO, "
      "CODIGO_EMPRESA, CODIGO_TIPO_MOVIMENTACAO, DATA_ATENDIMENTO "
      "FROM \"ORVEX_MAT.REQUISICAO\" WHERE ANO_REQUISICAO = ?1 AND NUMERO_REQUISICAO = ?2"));
  s->bind(1, year).bind(2, number);
  if (!s->step()) return std::nullopt;
  Requisition r;
  r.id = s->integer(0);
  r.delivered = s->integer(1) != 0;
  r.type = s->text(2).trimmed().toUpper();
  if (!s->isNull(3)) r.employee = s->integer(3);
  if (!s->isNull(4)) r.company = s->integer(4);
  if (!s->isNull(5)) r.movementType = s->integer(5);
  // A requisition without a delivery date takes the session's current time, so that the account
  // entry still gets a balance date and a due date.
  r.deliveredOn = s->isNull(6) ? state.now() : s->real(6);
  return r;
}

QString label(qint64 year, qint64 number) {
  return QStringLiteral("%1/%2").arg(year).arg(number);
}

// Exit movements of the item, per warehouse, made equal to what the item says now.
void reconcileMovements(SessionState& state, qint64 year, qint64 number, qint64 material,
                        std::optional<qint64> warehouse, double quantity) {
  // Net quantity already taken out, by warehouse. With 3 moved from warehouse 1 and 4 from
  // warehouse 2, an item that now says 5 from warehouse 2 gets an 'E' movement of 3 in warehouse 1
  // and an 'S' movement of 1 in warehouse 2.
  QMap<qint64, double> moved;
  {
    // The inner block ends the read of the movement table before the loop below inserts into it.
    // Any operation other than 'S' counts as a return and is subtracted.
    native::Use s(state.cached(
        "SELECT CODIGO_ALMOXARIFADO, SUM(CASE OPERACAO WHEN 'S' THEN QUANTIDADE ELSE -QUANTIDADE "
        "END) "
        "FROM \"ORVEX_MAT.MOVIMENTO_ESTOQUE\" WHERE ANO_REQUISICAO = ?1 AND NUMERO_REQUISICAO = ?2 "
        "AND CODIGO_MATERIAL = ?3 AND TIPO_ORIGEM = 'REQ' GROUP BY CODIGO_ALMOXARIFADO"));
    s->bind(1, year).bind(2, number).bind(3, material);
    while (s->step()) moved.insert(s->integer(0), s->real(1));
  }
  // A warehouse without movements yet is missing from the query's result. It goes in with zero so
  // that the loop visits it and writes the first exit.
  if (warehouse && !moved.contains(*warehouse)) moved.insert(*warehouse, 0.0);
  const double now = state.now();
  for (auto it = moved.cbegin(); it != moved.cend(); ++it) {
    // Every warehouse but the item's own has a target of zero, which takes back what was moved
    // there before the warehouse was changed. Without a warehouse on the item, all of them go back
    // to zero.
    const double target = (warehouse && it.key() == *warehouse) ? quantity : 0.0;
    const double difference = target - it.value();
    // Sums of doubles can miss the target by a rounding remainder, and this tolerance keeps that
    // from becoming a movement.
    if (std::fabs(difference) < 1e-9) continue;
    Movement m;
    m.material = material;
    m.warehouse = it.key();
    m.date = now;
    // The quantity is written without a sign, so the operation alone carries the direction: 'S'
    // takes more out, 'E' puts back.
    m.operation = difference > 0 ? 'S' : 'E';
    m.quantity = std::fabs(difference);
    m.year = year;
    m.number = number;
    insertMovement(state, m);
  }
}

// The item row as it stands now. The entry is the SEQUENCIAL_MATERIAL of its account row and is
// unset until reconcileAccount has linked one.
struct Item {
  double quantity = 0;
  std::optional<qint64> warehouse;
  QString discounted;
  std::optional<qint64> costObject;
  std::optional<qint64> entry;
};

// The employee's account entry of the item. An entry already returned stays as it is: the
// return moved its quantity back, and later corrections only move the stock.
void reconcileAccount(SessionState& state, const Requisition& r, qint64 year, qint64 number,
                      qint64 material, const std::optional<Item>& item) {
  bool returned = false;
  bool exists = false;
  if (item && item->entry) {
    native::Use s(
        state.cached("SELECT IFNULL(DEVOLVIDO, 0) FROM \"ORVEX_MAT.CONTA_CORRENTE_ESTOQUE\" "
                     "WHERE SEQUENCIAL_MATERIAL = ?1"));
    s->bind(1, *item->entry);
    // A link whose account row is gone leaves this false, and a positive quantity then creates a
    // new entry and links the item to it.
    exists = s->step();
    returned = exists && s->integer(0) == 1;
  }
  if (returned) return;
  const double quantity = item ? item->quantity : 0.0;
  if (quantity <= 0) {
    // This also covers a missing item, whose entry number is unknown: nothing is deleted for it.
    // Past this branch the quantity is positive, so the item is sure to exist and can be
    // dereferenced below.
    if (!exists) return;
    native::Use del(state.cached(
        "DELETE FROM \"ORVEX_MAT.CONTA_CORRENTE_ESTOQUE\" WHERE SEQUENCIAL_MATERIAL = ?1"));
    del->bind(1, *item->entry).run();
    // The link is cleared together with the entry, so the item does not keep the number of a
    // deleted row.
    native::Use clear(state.cached(
        "UPDATE \"ORVEX_MAT.ITEM_REQUISICAO\" SET SEQUENCIAL_MATERIAL = NULL "
        "WHERE ANO_REQUISICAO = ?1 AND NUMERO_REQUISICAO = ?2 AND CODIGO_MATERIAL = ?3"));
    clear->bind(1, year).bind(2, number).bind(3, material).run();
    return;
  }
  double unitCost = 0;
  double durability = 0;
  {
    native::Use m(
        state.cached("SELECT IFNULL(CUSTO_UNITARIO, 0), IFNULL(DURABILIDADE_EPI, 0) "
                     "FROM \"ORVEX_MAT.MATERIAL\" WHERE CODIGO_MATERIAL = ?1"));
    m->bind(1, material);
    if (m->step()) {
      unitCost = m->real(0);
      durability = m->real(1);
    }
  }
  // Rounded to cents: 3 units at 1.234 make 3.702, which is stored as 3.70. A material that is not
  // found has a cost of zero and so a value of zero.
  const double value = std::round(quantity * unitCost * 100.0) / 100.0;
  const QString discounted = item->discounted.isEmpty() ? QStringLiteral("N") : item->discounted;
  if (exists) {
    // Only what a correction of the item can alter is rewritten. Employee, company, balance date
    // and due date stay as they were when the entry was created.
    native::Use u(state.cached(
        "UPDATE \"ORVEX_MAT.CONTA_CORRENTE_ESTOQUE\" SET QUANTIDADE = ?2, VALOR_TOTAL = ?3, "
        "DESCONTADO = ?4, CODIGO_OBJETO_CUSTO = ?5, CODIGO_ALMOXARIFADO = ?6 "
        "WHERE SEQUENCIAL_MATERIAL = ?1"));
    u->bind(1, *item->entry).bind(2, quantity).bind(3, value).bind(4, discounted);
    item->costObject ? u->bind(5, *item->costObject) : u->bindNull(5);
    item->warehouse ? u->bind(6, *item->warehouse) : u->bindNull(6);
    u->run();
    return;
  }
  // Numbers continue from the highest one present, and an empty table starts at 1. The aggregate
  // yields one row even then, so the result of step needs no test.
  native::Use next(state.cached(
      "SELECT IFNULL(MAX(SEQUENCIAL_MATERIAL), 0) + 1 FROM \"ORVEX_MAT.CONTA_CORRENTE_ESTOQUE\""));
  next->step();
  const qint64 entry = next->integer(0);
  native::Use insert(state.cached(
      "INSERT INTO \"ORVEX_MAT.CONTA_CORRENTE_ESTOQUE\" (SEQUENCIAL_MATERIAL, TIPO_CONTA_CORRENTE, "
      "OPERACAO, CODIGO_FUNCIONARIO, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE, "
      "VALOR_TOTAL, "
      "DESCONTADO, DATA_SALDO, DATA_VENCIMENTO, DOCUMENTO, ESPECIE, ANO_REQUISICAO, "
      "CODIGO_OBJETO_CUSTO, CODIGO_EMPRESA, DEVOLVIDO) "
      "VALUES (?1, 'F', 'S', ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, 'REQ', ?11, ?12, ?13, 0)"));
  // The employee is dereferenced without a test here, because reconcileItem calls this method only
  // when one is set.
  insert->bind(1, entry).bind(2, *r.employee).bind(3, material);
  item->warehouse ? insert->bind(4, *item->warehouse) : insert->bindNull(4);
  insert->bind(5, quantity).bind(6, value).bind(7, discounted);
  // Dates are day numbers, so the durability is added as days: 180 puts the due date 180 days
  // after the delivery, and zero makes both dates equal.
  insert->bind(8, r.deliveredOn).bind(9, r.deliveredOn + durability);
  insert->bind(10, number).bind(11, year);
  item->costObject ? insert->bind(12, *item->costObject) : insert->bindNull(12);
  r.company ? insert->bind(13, *r.company) : insert->bindNull(13);
  insert->run();
  // Storing the number on the item is what makes the next reconciliation update this entry instead
  // of inserting another.
  native::Use link(state.cached(
      "UPDATE \"ORVEX_MAT.ITEM_REQUISICAO\" SET SEQUENCIAL_MATERIAL = ?4 "
      "WHERE ANO_REQUISICAO = ?1 AND NUMERO_REQUISICAO = ?2 AND CODIGO_MATERIAL = ?3"));
  link->bind(1, year).bind(2, number).bind(3, material).bind(4, entry).run();
}

std::optional<Item> readItem(SessionState& state, qint64 year, qint64 number, qint64 material) {
  native::Use s(state.cached(
      "SELECT IFNULL(QUANTIDADE_RETIRADA, 0), CODIGO_ALMOXARIFADO, UPPER(TRIM(DESCONTADO)), "
      "CODIGO_OBJETO_CUSTO, SEQUENCIAL_MATERIAL FROM \"ORVEX_MAT.ITEM_REQUISICAO\" "
      "WHERE ANO_REQUISICAO = ?1 AND NUMERO_REQUISICAO = ?2 AND CODIGO_MATERIAL = ?3"));
  s->bind(1, year).bind(2, number).bind(3, material);
  if (!s->step()) return std::nullopt;
  Item item;
  // A negative withdrawn quantity is read as zero, so it can never turn into a target below zero
  // for the movements.
  item.quantity = std::max(0.0, s->real(0));
  if (!s->isNull(1)) item.warehouse = s->integer(1);
  item.discounted = s->text(2);
  if (!s->isNull(3)) item.costObject = s->integer(3);
  if (!s->isNull(4)) item.entry = s->integer(4);
  return item;
}

// Brings one item of a delivered requisition in line with the stock and the account.
void reconcileItem(SessionState& state, qint64 year, qint64 number, qint64 material) {
  const auto r = readRequisition(state, year, number);
  if (!r || !r->delivered) return;
  const auto item = readItem(state, year, number, material);
  // When the item row no longer exists, the target is zero everywhere and its exits are all taken
  // back.
  reconcileMovements(state, year, number, material, item ? item->warehouse : std::nullopt,
                     item ? item->quantity : 0.0);
  if (r->type == QLatin1String("F") && r->employee)
    reconcileAccount(state, *r, year, number, material, item);
}

void sincronizaItem(sqlite3_context* context, int, sqlite3_value** argv) {
  guarded(context, [&] {
    const auto year = argInteger(argv[0]);
    const auto number = argInteger(argv[1]);
    const auto material = argInteger(argv[2]);
    // A NULL in any of the three keys makes the call do nothing and still return NULL.
    if (year && number && material) reconcileItem(stateOf(context), *year, *number, *material);
    sqlite3_result_null(context);
  });
}

// Checks first and writes after, so that a refusal leaves nothing behind. The requisition is
// marked delivered by an UPDATE that only matches while it is not, so that of two counters
// confirming the same requisition only one can succeed.
void confirmarSaidaMaterial(sqlite3_context* context, int, sqlite3_value** argv) {
  guarded(context, [&] {
    SessionState& state = stateOf(context);
    const auto year = argInteger(argv[0]);
    const auto number = argInteger(argv[1]);
    QString user = argText(argv[2]).trimmed().toUpper();
    if (user.isEmpty()) user = state.user();
    if (!year || !number) raise(20003, QStringLiteral("Informe o ano e o número da requisição."));
    const QString name = label(*year, *number);
    const auto r = readRequisition(state, *year, *number);
    if (!r) raise(20002, QStringLiteral("Requisição %1 não encontrada.").arg(name));
    if (r->delivered) raise(20001, QStringLiteral("Requisição %1 já foi atendida.").arg(name));
    // This has to stay ahead of the first UPDATE, since it can refuse the delivery.
    checkOnlineAccounting(state, r->id, r->company, r->movementType, name);
    const double now = state.now();
    native::Use mark(state.cached(
        "UPDATE \"ORVEX_MAT.REQUISICAO\" SET ATENDIDA = 1, DATA_ATENDIMENTO = ?3, "
        "USUARIO_ATENDIMENTO = ?4 WHERE ANO_REQUISICAO = ?1 AND NUMERO_REQUISICAO = ?2 "
        "AND IFNULL(ATENDIDA, 0) <> 1"));
    mark->bind(1, *year).bind(2, *number).bind(3, now).bind(4, user);
    // The UPDATE changes no row if the requisition was marked after it was read above, and the
    // call then fails with the same error as the earlier test.
    if (mark->run() != 1) raise(20001, QStringLiteral("Requisição %1 já foi atendida.").arg(name));
    native::Use items(
        state.cached("UPDATE \"ORVEX_MAT.ITEM_REQUISICAO\" SET DATA_ATENDIMENTO = ?3 "
                     "WHERE ANO_REQUISICAO = ?1 AND NUMERO_REQUISICAO = ?2"));
    items->bind(1, *year).bind(2, *number).bind(3, now).run();
    // The materials are collected first because reconcileItem updates the item table, which must
    // not happen under an open read of the same rows.
    QVector<qint64> materials;
    {
      native::Use s(state.cached(
          "SELECT CODIGO_MATERIAL FROM \"ORVEX_MAT.ITEM_REQUISICAO\" "
          "WHERE ANO_REQUISICAO = ?1 AND NUMERO_REQUISICAO = ?2 ORDER BY CODIGO_MATERIAL"));
      s->bind(1, *year).bind(2, *number);
      while (s->step()) materials << s->integer(0);
    }
    for (qint64 material : materials) reconcileItem(state, *year, *number, material);
    sqlite3_result_null(context);
  });
}

}  // namespace

void registerDeliveryRoutines(sqlite3* db, SessionState* state) {
  defineFunction(db, "orvex_mat_confirmar_saida_material", 3, state, confirmarSaidaMaterial);
  defineFunction(db, "orvex_mat_sincroniza_item", 3, state, sincronizaItem);
}

}  // namespace server
