// ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL: pending accounting inconsistencies live in the session
// (they must survive the rollback of the failing statement); grava_inconsistencia stores them in
// the session's own ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO, zera_inconsistencia forgets them.
#include "Accounting.h"

#include "Routines.h"

#include "platform/db/Values.h"
#include "platform/db/sqlite/ConnectionState.h"

namespace server {

// Collects accounting inconsistencies in the memory of a database session and writes them to a
// temporary table on request. The online accounting check and an SQL function both append through
// this one method. Another SQL function stores the pending entries and empties the list, and a
// third empties it without storing. The functions find their session through the state pointer
// given at registration.
void recordInconsistency(SessionState& state, const Inconsistency& inconsistency) {
  state.pendingInconsistencies.append(inconsistency);
}

void checkOnlineAccounting(SessionState& state, qint64 requisitionId, std::optional<qint64> company,
                           std::optional<qint64> movementType, const QString& requisitionLabel) {
  if (!movementType) return;
  native::Use s(
      state.cached("SELECT IFNULL(CONTABILIZA_ONLINE, 0), CONTA_CONTABIL, DESCRICAO "
                   "FROM \"ORVEX_MAT.TIPO_MOVIMENTACAO\" WHERE CODIGO_TIPO_MOVIMENTACAO = ?1"));
  s->bind(1, *movementType);
  // Goes on only for a type that exists, has the online flag at 1 and has no account; an account
  // of blanks counts as none, and a null flag reads as 0.
  if (!s->step() || s->integer(0) != 1 || !s->text(1).trimmed().isEmpty()) return;
  Inconsistency i;
  i.company = company.value_or(state.company);
  i.when = db::sqlite::serverNow();
  i.key = requisitionId;
  i.kind = QStringLiteral("REQ");
  i.document = requisitionLabel;
  // The number fills %1 first. The description and label then go in together, so a "%3" inside the
  // description is not taken for a placeholder.
  i.description = QStringLiteral(
                      "Tipo de movimentação %1 (%2) sem conta contábil para a "
                      "contabilização on-line da requisição %3.")
                      .arg(*movementType)
                      .arg(s->text(2), requisitionLabel);
  // Recorded before the error is raised, so the entry is already pending when the caller's
  // statement fails.
  recordInconsistency(state, i);
  raise(20090, QStringLiteral("CTB_ONLINE: a contabilização on-line da requisição %1 falhou.")
                   .arg(requisitionLabel));
}

namespace {

void gravaInconsistencia(sqlite3_context* context, int, sqlite3_value**) {
  guarded(context, [&] {
    SessionState& state = stateOf(context);
    native::Use insert(
        state.cached("INSERT INTO temp.\"ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO\" "
                     "(CODIGO_EMPRESA, DATA, CHAVE, "
                     "ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"));
    // One cached statement serves all entries, with all six values bound anew for each row.
    for (const Inconsistency& i : state.pendingInconsistencies) {
      insert->bind(1, i.company).bind(2, db::toDayNumber(i.when)).bind(3, i.key);
      insert->bind(4, i.kind).bind(5, i.document).bind(6, i.description);
      insert->run();
    }
    // Emptied once every row is in, so a second call does not store the same entries again.
    state.pendingInconsistencies.clear();
    sqlite3_result_null(context);
  });
}

void zeraInconsistencia(sqlite3_context* context, int, sqlite3_value**) {
  guarded(context, [&] {
    stateOf(context).pendingInconsistencies.clear();
    sqlite3_result_null(context);
  });
}

// For the server's own routines and triggers: records one inconsistency of this session.
void registraInconsistencia(sqlite3_context* context, int, sqlite3_value** argv) {
  guarded(context, [&] {
    SessionState& state = stateOf(context);
    Inconsistency i;
    // A null company falls back to the session's own, and a null key is stored as 0.
    i.company = argInteger(argv[0]).value_or(state.company);
    i.when = db::sqlite::serverNow();
    i.key = argInteger(argv[1]).value_or(0);
    i.kind = argText(argv[2]);
    i.document = argText(argv[3]);
    i.description = argText(argv[4]);
    recordInconsistency(state, i);
    sqlite3_result_null(context);
  });
}

}  // namespace

void registerAccountingRoutines(sqlite3* db, SessionState* state) {
  defineFunction(db, "orvex_fis_grava_inconsistencia", 0, state, gravaInconsistencia);
  defineFunction(db, "orvex_fis_zera_inconsistencia", 0, state, zeraInconsistencia);
  // The 5 is the argument count and must match argv[0] to argv[4], which registraInconsistencia
  // reads without checking how many came.
  defineFunction(db, "orvex_fis_registra_inconsistencia", 5, state, registraInconsistencia);
}

}  // namespace server
