// The server's hook into the SQLite driver: the server file and login checks, session tables,
// rights and routine registration for every new connection; the routine catalog; the driver's
// registration.
#include "OracleServer.h"

#include "Internal.h"
#include "Rights.h"
#include "Routines.h"
#include "Server.h"

#include "platform/db/odbc/OdbcDriver.h"
#include "platform/db/sqlite/ConnectionState.h"
#include "platform/db/sqlite/SqliteDriver.h"

#include <QElapsedTimer>
#include <cmath>
#include <cstring>

namespace server {

// Prepares each new connection to a server file: it checks the file, logs the user in, creates the
// session's tables, registers the SQL functions and finally applies the user's rights. The
// functions are registered through defineFunction, which ties a body to the session's state, and
// runRoutine is the common entry through which SQLite calls them. The conversion helpers move
// arguments and results between SQLite and Qt, and raise builds errors in Oracle's form. One
// OracleServer instance serves both the SQLite and the ODBC driver.
Q_LOGGING_CATEGORY(lcServer, "entrega.server", QtWarningMsg)

using db::sqlite::RoutineInfo;
using db::sqlite::ValueKind;

namespace {

// Pairs the Oracle name of a routine with the SQLite function that carries it out. The second name
// must equal the one given to defineFunction, as with orvex_mat_confirmar_saida_material.
RoutineInfo routine(const char* name, const char* sqliteName, bool procedure, QStringList params,
                    ValueKind result = ValueKind::Unknown) {
  RoutineInfo r;
  r.name = QString::fromLatin1(name);
  r.sqliteName = QString::fromLatin1(sqliteName);
  r.procedure = procedure;
  r.paramNames = std::move(params);
  r.result = result;
  return r;
}

}  // namespace

const QVector<RoutineInfo>& routineCatalog() {
  static const QVector<RoutineInfo> catalog = {
      routine("ORVEX.SET_NLS_PARAMETERS", "orvex_set_nls_parameters", true, {}),
      routine("ORVEX.PKG_ORVEX.SET_EMPRESA", "orvex_pkg_orvex_set_empresa", true,
              {"CODIGO_EMPRESA"}),
      routine("ORVEX.PKG_ORVEX.GET_EMPRESA", "orvex_pkg_orvex_get_empresa", false, {},
              ValueKind::Number),
      routine("ORVEX.PKG_ERRO.MENSAGEM_ERRO", "orvex_pkg_erro_mensagem_erro", false, {"MENSAGEM"},
              ValueKind::Text),
      routine("ORVEX.FORMATA_CNPJ", "orvex_formata_cnpj", false, {"CGC"}, ValueKind::Text),
      routine("ORVEX.TEM_PERMISSAO", "orvex_tem_permissao", false, {"ACAO", "NOME_FORM"},
              ValueKind::Number),
      routine("ORVEX_MAT.ESTOQUE_ATUAL_ALMOXARIFADO", "orvex_mat_estoque_atual_almoxarifado", false,
              {"CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO", "DATA"}, ValueKind::Number),
      routine("ORVEX_MAT.CONFIRMAR_SAIDA_MATERIAL", "orvex_mat_confirmar_saida_material", true,
              {"ANO_REQUISICAO#", "NUMERO_REQUISICAO#", "USUARIO#"}),
      routine("ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA",
              "orvex_fis_grava_inconsistencia", true, {}),
      routine("ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA",
              "orvex_fis_zera_inconsistencia", true, {}),
      routine("ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA",
              "orvex_fis_registra_inconsistencia", true,
              {"CODIGO_EMPRESA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"}),
  };
  return catalog;
}

// TEMP tables belong to one connection and vanish with it, so sessions on the same file do not see
// each other's rows.
void createSessionTables(sqlite3* db) {
  native::exec(
      db,
      QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS \"ORVEX.ORVEX_SESSION\" ("
                     "NAME VARCHAR2(100), C_VALUE VARCHAR2(4000), N_VALUE NUMBER);"
                     "CREATE TEMP TABLE IF NOT EXISTS \"ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO\" ("
                     "CODIGO_EMPRESA NUMBER(4), DATA DATE, CHAVE NUMBER(12), ESPECIE VARCHAR2(30), "
                     "DOCUMENTO VARCHAR2(30), DESCRICAO_ERRO VARCHAR2(4000));"));
}

void logOn(SessionState& state, const QString& user, const QString& password) {
  db::sqlite::ConnectionState& connection = state.connection();
  // authenticate returns the name to use or raises, and in the latter case the assignment never
  // happens and the connection keeps its previous user and owner flag.
  connection.user = authenticate(state, user, password);
  connection.owner = false;
  enforceRights(state);
}

void OracleServer::connectionOpened(db::sqlite::ConnectionState& connection,
                                    const db::ConnectParams& params) {
  QElapsedTimer timer;
  timer.start();
  const bool creating = params.value(QStringLiteral("OPEN MODE"))
                            .compare(QLatin1String("CREATE"), Qt::CaseInsensitive) == 0;
  // Nothing is written into the file before it has proved to be a server (or a new, empty file
  // being made into one) and the login has held.
  const FileKind kind = requireServerFile(connection.db, creating);
  auto state = std::make_shared<SessionState>(connection);
  // The session begins as the owner and stays so when no USER NAME is given, which is how
  // openAsOwner gets its rights.
  connection.user = QString::fromLatin1(kOwnerName);
  connection.owner = true;
  // Presence decides, not content: a USER NAME that is given but empty still has to pass
  // authenticate.
  const bool user = params.contains(QStringLiteral("USER NAME"));
  if (user) {
    connection.user = authenticate(*state, params.value(QStringLiteral("USER NAME")),
                                   params.value(QStringLiteral("PASSWORD")));
    connection.owner = false;
  }
  db::sqlite::ensureDialectObjects(connection.db);
  // A new, empty file is skipped here; installSchema sets up its grants along with the tables.
  if (kind == FileKind::Server) ensureGrantTable(connection.db);
  createSessionTables(connection.db);
  registerSessionRoutines(connection.db, state.get());
  registerAccountingRoutines(connection.db, state.get());
  registerStockRoutines(connection.db, state.get());
  registerDeliveryRoutines(connection.db, state.get());
  // The registered functions hold only a raw pointer to the state. This shared pointer keeps it
  // alive after the method returns, so it must not be dropped while the functions can still be
  // called.
  connection.server = state;
  // Comes last, so that creating tables and registering functions above is done before the user's
  // rights are applied.
  if (user) enforceRights(*state);
  qCDebug(lcServer).noquote() << "session opened for" << connection.user << "|" << timer.elapsed()
                              << "ms";
}

const QVector<RoutineInfo>& OracleServer::routines() const {
  return routineCatalog();
}

// Always throws, and callers rely on it by using values afterwards that they have just tested. The
// code is padded to five digits, so 942 reads ORA-00942, the form errorMessage searches for.
void raise(int oracleCode, const QString& text) {
  const QString message =
      QStringLiteral("ORA-%1: %2").arg(oracleCode, 5, 10, QLatin1Char('0')).arg(text);
  const bool byRoutine = oracleCode >= 20000 && oracleCode < 21000;
  throw db::DatabaseError(message, oracleCode,
                          byRoutine ? db::ErrorCategory::Server : db::ErrorCategory::Other);
}

// NULL and blobs give nullopt. Text may use a decimal comma, so "12,5" is 12.5, but "1.234,5"
// turns into "1.234.5" and raises ORA-01722, as does empty text.
std::optional<double> argNumber(sqlite3_value* value) {
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      return sqlite3_value_double(value);
    case SQLITE_TEXT: {
      const QString t = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)))
                            .trimmed()
                            .replace(QLatin1Char(','), QLatin1Char('.'));
      bool ok = false;
      const double d = t.toDouble(&ok);
      if (!ok) raise(1722, QStringLiteral("invalid number"));
      return d;
    }
    default:
      return std::nullopt;
  }
}

std::optional<qint64> argInteger(sqlite3_value* value) {
  const auto d = argNumber(value);
  if (!d) return std::nullopt;
  // Rounds to the nearest whole number with halves away from zero, so 2.5 gives 3. The value
  // passes through a double, which keeps whole numbers exact up to 2^53.
  return qint64(std::llround(*d));
}

// SQL NULL becomes a null QString and empty text a non-null one; resultText keeps the same
// distinction on the way out.
QString argText(sqlite3_value* value) {
  if (sqlite3_value_type(value) == SQLITE_NULL) return {};
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                           sqlite3_value_bytes(value));
}

void resultText(sqlite3_context* context, const QString& text) {
  if (text.isNull()) {
    sqlite3_result_null(context);
    return;
  }
  const QByteArray utf8 = text.toUtf8();
  // SQLite takes its own copy, since utf8 does not live past this method.
  sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

namespace {

void runRoutine(sqlite3_context* context, int arguments, sqlite3_value** values) {
  const auto* entry = static_cast<const RoutineEntry*>(sqlite3_user_data(context));
  // The scope spans the whole body and closes on every way out of it, including an exception.
  InternalScope scope(*entry->state);
  entry->body(context, arguments, values);
}

// Frees the entry only. The session state it points to belongs to the connection.
void freeRoutine(void* entry) {
  delete static_cast<RoutineEntry*>(entry);
}

}  // namespace

void defineFunction(sqlite3* db, const char* name, int arguments, SessionState* state,
                    void (*body)(sqlite3_context*, int, sqlite3_value**), bool deterministic) {
  // SQLite may reuse the result of a deterministic function for equal arguments, so the flag suits
  // only bodies whose result depends on nothing but those arguments.
  const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
  // SQLite frees the entry with the function, or at once when it cannot make it.
  const int rc =
      sqlite3_create_function_v2(db, name, arguments, flags, new RoutineEntry{state, body},
                                 runRoutine, nullptr, nullptr, freeRoutine);
  if (rc != SQLITE_OK) db::sqlite::raiseSqliteError(db, rc);
}

OracleServer& embeddedServer() {
  // Built on the first call, so it is ready even when the registration below asks for it during
  // static initialisation.
  static OracleServer instance;
  return instance;
}

namespace {

// The engine library registers the server when it loads: a server file is reached through the
// SQLite driver, or through the ODBC driver in its sqlite dialect, whose translator needs the
// server's routines.
const bool registered = [] {
  db::sqlite::registerDriver(QString::fromLatin1(kDriverName), &embeddedServer());
  db::odbc::registerDriver(QString::fromLatin1(db::odbc::kDriverName), &embeddedServer());
  return true;
}();

}  // namespace

}  // namespace server
