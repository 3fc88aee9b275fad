// The rights of a user's session, the check SQLite runs as it prepares each statement, and the
// grants of a new server.
#include "Rights.h"

#include "Internal.h"
#include "Routines.h"

#include "platform/db/sqlite/ConnectionState.h"

#include <sqlite3.h>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <cstring>

namespace server {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// SQLite's own catalog (sqlite_master, pragma_table_info...): anyone may read it, as the
// translator does to learn the columns of what a statement names.
bool catalogObject(std::string_view name) {
  return startsWith(name, "sqlite_") || startsWith(name, "pragma_");
}

// The schema table SQLite itself refuses to let a statement write (reading a pragma table may
// announce such a write); every other write is the session's rights' business.
bool schemaTable(std::string_view name) {
  return name == "sqlite_master" || name == "sqlite_temp_master" || name == "sqlite_schema" ||
         name == "sqlite_temp_schema";
}

// Pragmas that only report (the ODBC driver asks some of them); any pragma that sets something
// is the owner's. `argument` is the pragma's argument or value, null when none.
bool reportingPragma(std::string_view name, const char* argument) {
  static constexpr std::string_view kWithArgument[] = {
      "table_info", "table_xinfo", "index_list", "index_info", "index_xinfo", "foreign_key_list"};
  static constexpr std::string_view kWithout[] = {
      "database_list", "collation_list",  "function_list", "module_list",
      "pragma_list",   "compile_options", "data_version",  "schema_version",
      "user_version",  "application_id",  "encoding",      "foreign_keys",
      "journal_mode",  "page_size",       "page_count",    "freelist_count"};
  if (std::find(std::begin(kWithArgument), std::end(kWithArgument), name) !=
      std::end(kWithArgument))
    return true;
  return !argument &&
         std::find(std::begin(kWithout), std::end(kWithout), name) != std::end(kWithout);
}

// The session's rights check (sqlite3_set_authorizer). Work of the server itself (routines, the
// translator's catalog reads, sequence steps) passes, and so does whatever a trigger or a view
// does: the statement that fired the trigger or named the view was checked itself. Whatever is
// not granted (DDL, ATTACH, a pragma that sets something) is refused.
int authorize(void* data, int action, const char* first, const char* second, const char*,
              const char* inner) {
  const auto* state = static_cast<const SessionState*>(data);
  if (inner || state->connection().internal > 0) return SQLITE_OK;
  const SessionRights& rights = *state->rights;
  auto object = [&](quint8 privilege) {
    const std::string_view name = first ? std::string_view(first) : std::string_view();
    if (privilege == kSelect ? catalogObject(name) : schemaTable(name)) return SQLITE_OK;
    return rights.holds(name, privilege) ? SQLITE_OK : SQLITE_DENY;
  };
  switch (action) {
    case SQLITE_SELECT:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
    case SQLITE_RECURSIVE:
      return SQLITE_OK;
    case SQLITE_READ:
      return object(kSelect);
    case SQLITE_INSERT:
      return object(kInsert);
    case SQLITE_UPDATE:
      return object(kUpdate);
    case SQLITE_DELETE:
      return object(kDelete);
    case SQLITE_FUNCTION:
      return second && rights.mayCall(second) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_PRAGMA:
      return first && reportingPragma(first, second) ? SQLITE_OK : SQLITE_DENY;
    default:
      return SQLITE_DENY;
  }
}

constexpr std::pair<quint8, const char*> kPrivilegeNames[] = {
    {kSelect, "SELECT"}, {kInsert, "INSERT"},   {kUpdate, "UPDATE"},
    {kDelete, "DELETE"}, {kExecute, "EXECUTE"},
};

// What the role is granted: reading what the screens read, writing what they write, the voucher
// sequence and the routines of the server contract (a package's grant covers its routines). The
// same grants as an Oracle server's, in docs/oracle/site-objects.sql.
struct RoleGrant {
  const char* object;
  const char* privileges;
};
constexpr RoleGrant kRoleGrants[] = {
    {"ORVEX.CONFIG_ORVEX", "SELECT"},
    {"ORVEX.DIREITO_USUARIO", "SELECT"},
    {"ORVEX.ORVEX_SESSION", "SELECT INSERT DELETE"},
    {"ORVEX_FIS.EMPRESA", "SELECT"},
    {"ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO", "SELECT DELETE"},
    {"ORVEX_GER.OBJETO_CUSTO", "SELECT"},
    {"ORVEX_GER.EMPENHO", "SELECT"},
    {"ORVEX_GER.HISTORICO_WORKFLOW", "SELECT"},
    {"ORVEX_RH.CARGO", "SELECT"},
    {"ORVEX_RH.FUNCIONARIO", "SELECT"},
    {"ORVEX_PCP.PARAMETRO_BALANCA", "SELECT"},
    {"ORVEX_MAT.PARAMETRO_MATERIAIS", "SELECT"},
    {"ORVEX_MAT.ALMOXARIFADO", "SELECT"},
    {"ORVEX_MAT.V_ALMOXARIFADO", "SELECT"},
    {"ORVEX_MAT.ENDERECO_ALMOXARIFADO", "SELECT"},
    {"ORVEX_MAT.GRUPO_MATERIAL", "SELECT"},
    {"ORVEX_MAT.UNIDADE_MEDIDA", "SELECT"},
    {"ORVEX_MAT.TIPO_DEVOLUCAO", "SELECT"},
    {"ORVEX_MAT.MATERIAL", "SELECT"},
    {"ORVEX_MAT.ESTOQUE", "SELECT"},
    {"ORVEX_MAT.TIPO_MOVIMENTACAO", "SELECT"},
    {"ORVEX_MAT.REQUISICAO", "SELECT"},
    {"ORVEX_MAT.ITEM_REQUISICAO", "SELECT INSERT UPDATE DELETE"},
    {"ORVEX_MAT.CONTA_CORRENTE_ESTOQUE", "SELECT UPDATE"},
    {"ORVEX_MAT.VALE_FUNCIONARIOS", "SELECT INSERT"},
    {"ORVEX_MAT.SQ_VALE_FUNCIONARIO", "SELECT"},
    {"ORVEX.SET_NLS_PARAMETERS", "EXECUTE"},
    {"ORVEX.PKG_ORVEX", "EXECUTE"},
    {"ORVEX.PKG_ERRO", "EXECUTE"},
    {"ORVEX.FORMATA_CNPJ", "EXECUTE"},
    {"ORVEX.TEM_PERMISSAO", "EXECUTE"},
    {"ORVEX_MAT.ESTOQUE_ATUAL_ALMOXARIFADO", "EXECUTE"},
    {"ORVEX_MAT.CONFIRMAR_SAIDA_MATERIAL", "EXECUTE"},
    {"ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL", "EXECUTE"},
};

// Objects every session may read, as Oracle's own DUAL and ALL_USERS.
constexpr const char* kPublicReads[] = {"DUAL", "ALL_USERS"};

}  // namespace

quint8 privilegeNamed(const QString& name) {
  const QString upper = name.trimmed().toUpper();
  for (const auto& [bit, text] : kPrivilegeNames)
    if (upper == QLatin1String(text)) return bit;
  return 0;
}

void SessionRights::load(sqlite3* db, const QString& user, const QString& role) {
  objects_.clear();
  routines_.clear();
  native::Statement grants(db,
                           "SELECT OBJETO, PRIVILEGIO FROM \"ORVEX.PRIVILEGIO\" "
                           "WHERE GRANTEE IN ('PUBLIC', ?1, ?2)");
  grants.bind(1, user).bind(2, role.isEmpty() ? QString() : role);
  while (grants.step()) objects_[grants.text(0).toStdString()] |= privilegeNamed(grants.text(1));
  for (const db::sqlite::RoutineInfo& routine : routineCatalog()) {
    // A routine of a package (SCHEMA.PACKAGE.ROUTINE) is granted with its package.
    const QString package = routine.name.count(QLatin1Char('.')) == 2
                                ? routine.name.section(QLatin1Char('.'), 0, 1)
                                : QString();
    if (holds(routine.name.toStdString(), kExecute) ||
        (!package.isEmpty() && holds(package.toStdString(), kExecute)))
      routines_.insert(routine.sqliteName.toLower().toStdString());
  }
}

bool SessionRights::holds(std::string_view object, quint8 privilege) const {
  const auto it = objects_.find(object);
  return it != objects_.end() && (it->second & privilege) == privilege;
}

bool SessionRights::mayCall(std::string_view function) const {
  char lower[64];
  if (function.size() >= sizeof lower) return !startsWith(function, "orvex_");
  for (size_t i = 0; i < function.size(); ++i)
    lower[i] = char(std::tolower(static_cast<unsigned char>(function[i])));
  const std::string_view name(lower, function.size());
  // The server's routines are its "orvex_" functions; those outside the routine catalog serve
  // its triggers only.
  return !startsWith(name, "orvex_") || routines_.find(name) != routines_.end();
}

void enforceRights(SessionState& state) {
  {
    InternalScope scope(state);
    auto rights = std::make_unique<SessionRights>();
    rights->load(state.handle(), state.user(), state.role);
    state.rights = std::move(rights);
  }
  SessionState* session = &state;
  state.connection().maySelectSequence = [session](const QString& sequence) {
    return session->rights->holds(sequence.toUpper().toStdString(), kSelect);
  };
  // Setting the check again also expires every statement prepared on the connection, so none
  // runs on the rights it was prepared with.
  sqlite3_set_authorizer(state.handle(), authorize, &state);
}

void requireOwner(const SessionState& state) {
  if (!state.owner()) raise(1031, QStringLiteral("insufficient privileges"));
}

void grantPrivilege(sqlite3* db, const QString& grantee, const QString& object,
                    const QString& privilege) {
  native::Statement grant(
      db,
      "INSERT OR IGNORE INTO \"ORVEX.PRIVILEGIO\" (GRANTEE, OBJETO, PRIVILEGIO) "
      "VALUES (?1, ?2, ?3)");
  grant.bind(1, grantee).bind(2, object).bind(3, privilege).run();
}

void installDefaultGrants(sqlite3* db) {
  native::Transaction transaction(db);
  for (const char* object : kPublicReads)
    grantPrivilege(db, QStringLiteral("PUBLIC"), QString::fromLatin1(object),
                   QStringLiteral("SELECT"));
  const QString role = QString::fromLatin1(kRoleName);
  for (const RoleGrant& g : kRoleGrants)
    for (const QString& privilege :
         QString::fromLatin1(g.privileges).split(QLatin1Char(' '), Qt::SkipEmptyParts))
      grantPrivilege(db, role, QString::fromLatin1(g.object), privilege);
  transaction.commit();
}

void ensureGrantTable(sqlite3* db) {
  native::Statement present(db, "SELECT 1 FROM sqlite_master WHERE name = 'ORVEX.PRIVILEGIO'");
  if (present.step()) return;
  native::Transaction transaction(db);
  native::exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS \"ORVEX.PRIVILEGIO\" ("
                                  "GRANTEE VARCHAR2(30) NOT NULL, OBJETO VARCHAR2(100) NOT NULL, "
                                  "PRIVILEGIO VARCHAR2(10) NOT NULL, "
                                  "PRIMARY KEY (GRANTEE, OBJETO, PRIVILEGIO))"));
  installDefaultGrants(db);
  transaction.commit();
}

}  // namespace server
