// Demo requisitions in every state of service (see DEMO.md). Past deliveries are replayed
// through the server's own confirmation at fixed moments, so their stock movements and
// account entries are exactly what a real delivery leaves behind.
#include "DemoParts.h"

#include <sqlite3.h>

namespace server::demo {

namespace {

using V = QVariant;
// A null QVariant, bound as SQL NULL. In the tables below it marks a sector's requisition (no
// employee), a requisition still without a situation, or an item column left empty.
const V null;

// One row for requisitions(). The list there fills it by position, so a field moved or added here
// has to be moved or added in every row of the list.
struct Req {
  int year, number;
  double date;
  const char* type;
  // Null for a sector's requisition. requisitions() derives the RETIRANTE text from this field
  // alone.
  V employee;
  int movementType;
  const char* authoriser;
  V destination;
  // Null only for 2026/4, whose workflow below has been sent but has no approval.
  V situation;
  int company;
};

// One row for items(), also filled by position. The approved quantity comes fourth and the
// requested one last: {2026, 2, 11, 50, 1, 100, 3101, null, 0, 60} asks for 60 of material 11 and
// gets 50 approved.
struct ItemRow {
  int year, number, material;
  double approved;
  int warehouse;
  V costObject, commitment, discounted;
  double withdrawn;
  double requested;
};

// Inserts the requisition headers and then the workflow rows that point at them by id.
void requisitions(sqlite3* db) {
  native::Statement s(db,
                      "INSERT INTO \"ORVEX_MAT.REQUISICAO\" (ANO_REQUISICAO, NUMERO_REQUISICAO, "
                      "ID_REQUISICAO, DATA, RETIRANTE, AUTORIZANTE, SOLICITANTE, DOCUMENTO, "
                      "TIPO_REQUISICAO, CODIGO_FUNCIONARIO, OBSERVACOES, CODIGO_EMPRESA, "
                      "CODIGO_TIPO_MOVIMENTACAO, CODIGO_ALMOXARIFADO_DESTINO, SITUACAO) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)");
  // The place in this list decides ID_REQUISICAO, counted from 1: 2026/1 is fourth and gets 4,
  // 2026/4 is seventh and gets 7. The workflow rows below use those two ids, so add new
  // requisitions at the end or correct the ids there. 2026/10 has no row in items() and stays
  // without items.
  const QList<Req> rows = {
      {2025, 1, day(2025, 12, 2), "A", null, 1, "CARLOS ROCHA", 1, "A", 1},
      {2025, 40, day(2025, 12, 4), "F", 2, 2, "ANA FERREIRA", 3, "A", 1},
      {2025, 50, day(2025, 12, 12), "F", 1, 2, "ANA FERREIRA", 3, "A", 1},
      {2026, 1, day(2026, 1, 7), "F", 1, 2, "ANA FERREIRA", 3, "A", 1},
      {2026, 2, day(2026, 1, 7), "A", null, 1, "MARCOS PEREIRA", 1, "A", 1},
      {2026, 3, day(2026, 1, 6), "F", 2, 2, "ANA FERREIRA", 3, "A", 1},
      {2026, 4, day(2026, 1, 8), "F", 3, 2, "ANA FERREIRA", 3, null, 1},
      {2026, 5, day(2026, 1, 8), "A", null, 1, "MARCOS PEREIRA", 1, "A", 1},
      {2026, 6, day(2026, 1, 8), "A", null, 1, "MARCOS PEREIRA", 2, "A", 1},
      {2026, 7, day(2026, 1, 9), "F", 2, 2, "ANA FERREIRA", 3, "A", 1},
      {2026, 8, day(2026, 1, 9), "A", null, 4, "CARLOS ROCHA", 2, "A", 1},
      {2026, 9, day(2026, 1, 8), "F", 1, 2, "ANA FERREIRA", 3, "A", 1},
      {2026, 10, day(2026, 1, 9), "A", null, 1, "CARLOS ROCHA", 2, "A", 1},
      {2026, 11, day(2026, 1, 9), "F", 6, 2, "ANA FERREIRA", 3, "A", 1},
      {2026, 12, day(2026, 1, 9), "F", 7, 2, "CARLOS ROCHA", 4, "A", 2},
      {2026, 13, day(2026, 1, 10), "A", null, 3, "MARCOS PEREIRA", 2, "A", 1},
  };
  int id = 0;
  for (const Req& r : rows) {
    ++id;
    // The number goes before the year here, so 2025/40 becomes RM-40/2025, while the remark below
    // puts the year first.
    const QString document = QStringLiteral("RM-%1/%2").arg(r.number).arg(r.year);
    const V withdrawer = r.employee.isNull() ? V("SETOR") : V("FUNCIONÁRIO");
    insert(s, {r.year, r.number, id, r.date, withdrawer, r.authoriser, "JSILVA", document, r.type,
               r.employee,
               QStringLiteral("Requisição de demonstração %1/%2").arg(r.year).arg(r.number),
               r.company, r.movementType, r.destination, r.situation});
  }
  // The workflow: 2026/1 went through it and was approved; 2026/4 waits for approval.
  native::Statement w(
      db,
      "INSERT INTO \"ORVEX_GER.HISTORICO_WORKFLOW\" (ID_HISTORICO, ID_TABELA_BASE, "
      "CHAVE, DATA, USUARIO, SITUACAO, OBSERVACAO) VALUES (?1, 5, ?2, ?3, ?4, ?5, ?6)");
  // The second value is the requisition's id from the counter above, not its number: 4 stands for
  // 2026/1.
  insert(w, {1, 4, day(2026, 1, 7, 9), "JSILVA", "E", "Enviada para aprovação"});
  insert(w, {2, 4, day(2026, 1, 7, 11), "CROCHA", "A", "Aprovada"});
  // Id 7 is 2026/4. It has a sent row and no approved one, in step with its null situation.
  insert(w, {3, 7, day(2026, 1, 8, 9), "JSILVA", "E", "Enviada para aprovação"});
}

// Inserts the items through a SELECT on the material table, which supplies the unit of measure. A
// material code missing from that table gives no row and no error, so the catalogue has to be
// filled first. ?4 is used twice: the typed quantity equals the requested one.
void items(sqlite3* db) {
  native::Statement s(
      db,
      "INSERT INTO \"ORVEX_MAT.ITEM_REQUISICAO\" (ANO_REQUISICAO, NUMERO_REQUISICAO, "
      "CODIGO_MATERIAL, QUANTIDADE_REQUISITADA, QUANTIDADE_DIGITADA, "
      "CODIGO_UNIDADE_DIGITADA, QUANTIDADE_APROVADA, QUANTIDADE_RETIRADA, "
      "CODIGO_ALMOXARIFADO, DESCONTADO, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO) "
      "SELECT ?1, ?2, ?3, ?4, ?4, CODIGO_UNIDADE_MEDIDA, ?5, ?6, ?7, ?8, ?9, ?10 "
      "FROM \"ORVEX_MAT.MATERIAL\" WHERE CODIGO_MATERIAL = ?3");
  // The withdrawn quantity is above zero just in the four requisitions that createRequisitions()
  // delivers afterwards: 2025/1, 2025/40, 2025/50 and 2026/3. A row added for an undelivered
  // requisition needs 0 there. The two items of 2026/5 have a request but an approved quantity of
  // 0.
  const QList<ItemRow> rows = {
      {2025, 1, 7, 10, 1, 300, 3101, null, 10, 10},
      {2025, 1, 11, 100, 1, 100, 3101, null, 100, 100},
      {2025, 40, 5, 1, 3, 400, 3102, "N", 1, 1},
      {2025, 40, 6, 2, 3, 400, 3102, "N", 2, 2},
      {2025, 50, 3, 1, 3, 400, 3102, "S", 1, 1},
      {2025, 50, 1, 2, 3, 400, 3102, "N", 2, 2},
      {2025, 50, 15, 1, 3, 400, 3102, "S", 1, 1},
      {2026, 1, 1, 2, 3, 400, 3102, "N", 0, 2},
      {2026, 1, 5, 1, 3, 400, 3102, "N", 0, 1},
      {2026, 1, 15, 1, 3, 400, 3102, "S", 0, 1},
      {2026, 2, 7, 10, 1, 300, 3101, null, 0, 10},
      {2026, 2, 11, 50, 1, 100, 3101, null, 0, 60},
      {2026, 2, 9, 1, 2, 200, 3103, null, 0, 1},
      {2026, 2, 13, 2, 2, 200, 3101, null, 0, 2},
      {2026, 3, 2, 2, 3, 400, 3102, "S", 2, 2},
      {2026, 3, 16, 5, 3, 400, 3102, "N", 5, 5},
      {2026, 4, 3, 1, 3, 400, 3102, "N", 0, 1},
      {2026, 5, 8, 0, 1, 300, 3101, null, 0, 5},
      {2026, 5, 7, 0, 1, 300, 3101, null, 0, 20},
      {2026, 6, 8, 2, 2, 200, 3101, null, 0, 2},
      {2026, 6, 9, 1, 2, 200, 3103, null, 0, 1},
      {2026, 7, 1, 1, 3, 400, 3102, "S", 0, 1},
      {2026, 8, 9, 1, 2, 200, 3103, null, 0, 1},
      {2026, 9, 3, 1, 3, 400, 3102, "N", 0, 1},
      {2026, 11, 4, 1, 3, 400, 3102, "N", 0, 1},
      {2026, 12, 1, 2, 4, null, 3102, "N", 0, 2},
      {2026, 13, 10, 1, 2, 200, 3103, null, 0, 1},
      {2026, 13, 14, 1, 2, 200, 3101, null, 0, 1},
  };
  // The values follow the SQL parameters, not the struct: requested goes to ?4 and approved to ?5.
  for (const ItemRow& i : rows)
    insert(s, {i.year, i.number, i.material, i.requested, i.approved, i.withdrawn, i.warehouse,
               i.discounted, i.costObject, i.commitment});
}

// Replays a delivery at a fixed moment through ORVEX_MAT.CONFIRMAR_SAIDA_MATERIAL.
void deliver(SessionState& state, int year, int number, double when) {
  // The moment has to be set before the statement runs, and it is cleared afterwards so that it
  // holds for this delivery alone.
  state.fixedNow = when;
  // The SELECT is run for what the function does, not for its result. The function must be
  // registered on this connection.
  native::Statement s(state.handle(),
                      "SELECT orvex_mat_confirmar_saida_material(?1, ?2, 'ALMOX1')");
  s.bind(1, year).bind(2, number);
  s.run();
  state.fixedNow.reset();
}

}  // namespace

// Headers and items come first because the deliveries work on them. The return comes last: it
// updates an account entry that exists only once 2025/40 has been delivered.
void createRequisitions(SessionState& state) {
  sqlite3* db = state.handle();
  requisitions(db);
  items(db);
  deliver(state, 2025, 1, day(2025, 12, 3, 14));
  deliver(state, 2025, 40, day(2025, 12, 5, 9, 30));
  deliver(state, 2025, 50, day(2025, 12, 15, 15));
  deliver(state, 2026, 3, day(2026, 1, 6, 10, 30));
  // Maria gave the ear plugs of 2025/40 back on 10 Dec 2025 (worn out).
  state.fixedNow = day(2025, 12, 10, 16);
  // The account entry is found through the sequential number of the delivered item. Should the
  // inner SELECT find nothing, it yields NULL, the comparison matches no row and the UPDATE
  // changes nothing without an error.
  native::Statement back(db,
                         "UPDATE \"ORVEX_MAT.CONTA_CORRENTE_ESTOQUE\" SET DEVOLVIDO = 1, "
                         "USUARIO_DEVOLUCAO = 'ALMOX1', DATA_DEVOLUCAO = ?1, ID_TIPO_DEVOLUCAO = 2 "
                         "WHERE SEQUENCIAL_MATERIAL = (SELECT SEQUENCIAL_MATERIAL FROM "
                         "\"ORVEX_MAT.ITEM_REQUISICAO\" WHERE ANO_REQUISICAO = 2025 AND "
                         "NUMERO_REQUISICAO = 40 AND CODIGO_MATERIAL = 6)");
  // Reads the moment back from the state, so the bind has to come before the reset.
  back.bind(1, *state.fixedNow);
  back.run();
  state.fixedNow.reset();
}

}  // namespace server::demo
