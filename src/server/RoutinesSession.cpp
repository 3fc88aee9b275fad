// Session routines of the server contract: NLS set-up, the current company, the role, the
// error message translation, tax number formatting and the rights check.
#include "Internal.h"
#include "Rights.h"
#include "Routines.h"
#include "Texts.h"

#include "platform/db/sqlite/ConnectionState.h"

#include <sqlite3.h>

namespace server {

namespace {

void setNlsParameters(sqlite3_context* context, int, sqlite3_value**) {
  guarded(context, [&] {
    db::sqlite::ConnectionState& c = stateOf(context).connection();
    c.nlsDateFormat = QStringLiteral("DD/MM/YYYY");
    c.nlsNumericCharacters = QStringLiteral(",.");
    sqlite3_result_null(context);
  });
}

void setEmpresa(sqlite3_context* context, int, sqlite3_value** argv) {
  guarded(context, [&] {
    const auto company = argInteger(argv[0]);
    if (!company) raise(20010, QStringLiteral("Empresa não informada."));
    stateOf(context).company = *company;
    sqlite3_result_null(context);
  });
}

void getEmpresa(sqlite3_context* context, int, sqlite3_value**) {
  sqlite3_result_int64(context, stateOf(context).company);
}

// SET ROLE <role> IDENTIFIED BY <password>.
void setRole(sqlite3_context* context, int, sqlite3_value** argv) {
  guarded(context, [&] {
    SessionState& state = stateOf(context);
    const QString role = argText(argv[0]).trimmed().toUpper();
    const QString password = argText(argv[1]);
    QString hash;
    {
      InternalScope scope(state);
      native::Use s(
          state.cached("SELECT HASH FROM \"ORVEX.SENHA\" WHERE TIPO = 'R' AND NOME = ?1"));
      s->bind(1, role);
      if (s->step()) hash = s->text(0);
    }
    if (hash.isEmpty()) raise(1919, QStringLiteral("role '%1' does not exist").arg(role));
    if (password.isEmpty() || !verifyPassword(hash, password))
      throw db::DatabaseError(
          QStringLiteral("ORA-01979: missing or invalid password for role '%1'").arg(role), 1979,
          db::ErrorCategory::Auth);
    state.role = role;
    if (!state.owner()) enforceRights(state);  // from now on with what the role was granted
    qCDebug(lcServer).noquote() << "role" << role << "enabled for" << state.user();
    sqlite3_result_null(context);
  });
}

void mensagemErro(sqlite3_context* context, int, sqlite3_value** argv) {
  guarded(context, [&] { resultText(context, errorMessage(argText(argv[0]))); });
}

void formataCnpj(sqlite3_context* context, int, sqlite3_value** argv) {
  guarded(context, [&] {
    sqlite3_value* v = argv[0];
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)  // a number kept in a numeric column
      return resultText(context, formatTaxNumber(QString::number(sqlite3_value_int64(v))));
    resultText(context, formatTaxNumber(argText(v)));
  });
}

// 1 when the session's user holds ACTION on FORM (rows of ORVEX.DIREITO_USUARIO, "*" matching
// any form or action, names compared without case); the server owner holds every right.
void temPermissao(sqlite3_context* context, int, sqlite3_value** argv) {
  guarded(context, [&] {
    SessionState& state = stateOf(context);
    if (state.owner()) return sqlite3_result_int(context, 1);
    native::Use s(
        state.cached("SELECT 1 FROM \"ORVEX.DIREITO_USUARIO\" WHERE USERNAME = ?1 "
                     "AND (UPPER(ACAO) = UPPER(?2) OR ACAO = '*') "
                     "AND (UPPER(NOME_FORM) = UPPER(?3) OR NOME_FORM = '*')"));
    s->bind(1, state.user()).bind(2, argText(argv[0])).bind(3, argText(argv[1]));
    sqlite3_result_int(context, s->step() ? 1 : 0);
  });
}

}  // namespace

void registerSessionRoutines(sqlite3* db, SessionState* state) {
  defineFunction(db, "orvex_set_nls_parameters", 0, state, setNlsParameters);
  defineFunction(db, "orvex_pkg_orvex_set_empresa", 1, state, setEmpresa);
  defineFunction(db, "orvex_pkg_orvex_get_empresa", 0, state, getEmpresa);
  defineFunction(db, "ora_set_role", 2, state, setRole);
  defineFunction(db, "orvex_pkg_erro_mensagem_erro", 1, state, mensagemErro, true);
  defineFunction(db, "orvex_formata_cnpj", 1, state, formataCnpj, true);
  defineFunction(db, "orvex_tem_permissao", 2, state, temPermissao);
}

}  // namespace server
