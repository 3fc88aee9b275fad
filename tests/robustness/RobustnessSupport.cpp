// Support of the robustness tests.
#include "RobustnessSupport.h"

#include "DeliveryFootprint.h"
#include "DemoServer.h"
#include "HostTestSupport.h"

#include "labels/EtiquetaStatements.h"
#include "platform/db/Database.h"

#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <stdexcept>

namespace robustness {

// Throws when the file cannot be opened. The flags leave out SQLITE_OPEN_CREATE, so a wrong path
// is an error instead of a new empty database.
NativeFile::NativeFile(const QString& path) {
  if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    fail(QStringLiteral("open"));
  // A statement that meets another process's lock on the file retries for up to 10 seconds before
  // it fails.
  sqlite3_busy_timeout(db_, 10000);
}

NativeFile::~NativeFile() {
  sqlite3_close(db_);
}

// Runs every statement in the text, stopping at the first error. A transaction begun here stays
// open between calls, which is how a caller holds the write lock until it ends the transaction or
// destroys the object.
void NativeFile::exec(const QString& sql) {
  if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
    fail(sql);
}

// Values are read as text whatever their type; a NULL becomes an empty string.
QStringList NativeFile::column(const char* sql) {
  QStringList values;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) fail(QString::fromUtf8(sql));
  while (sqlite3_step(s) == SQLITE_ROW)
    values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  // Must come before the connection closes: sqlite3_close refuses a connection that still has an
  // unfinalized statement.
  sqlite3_finalize(s);
  return values;
}

// Call it right after the failing call, since the next call on the same connection replaces the
// message that sqlite3_errmsg returns.
void NativeFile::fail(const QString& what) {
  throw std::runtime_error(
      (what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db_))).toStdString());
}

Site::Site() : server_(std::make_unique<screentest::DemoServer>()) {
  // A copy of employee requisition 2026/11 (Lucas), with three items of department
  // requisition 2026/2 in two warehouses.
  exec(QStringLiteral(
      "INSERT INTO ORVEX_MAT.REQUISICAO (ANO_REQUISICAO, NUMERO_REQUISICAO, ID_REQUISICAO, "
      "DATA, RETIRANTE, AUTORIZANTE, SOLICITANTE, DOCUMENTO, TIPO_REQUISICAO, "
      "CODIGO_FUNCIONARIO, OBSERVACOES, CODIGO_EMPRESA, CODIGO_TIPO_MOVIMENTACAO, "
      "CODIGO_ALMOXARIFADO_DESTINO, SITUACAO) "
      "SELECT ANO_REQUISICAO, 60, 60, DATA, RETIRANTE, AUTORIZANTE, SOLICITANTE, 'RM-60/2026', "
      "TIPO_REQUISICAO, CODIGO_FUNCIONARIO, OBSERVACOES, CODIGO_EMPRESA, "
      "CODIGO_TIPO_MOVIMENTACAO, CODIGO_ALMOXARIFADO_DESTINO, SITUACAO "
      "FROM ORVEX_MAT.REQUISICAO WHERE ANO_REQUISICAO = 2026 AND NUMERO_REQUISICAO = 11"));
  // Materials 7, 11 and 13 are the three grid rows that threeItemsDeliveryScript fills with 10, 50
  // and 2, and that threeItemsDelivered expects. A change to this list has to be made in both.
  exec(QStringLiteral(
      "INSERT INTO ORVEX_MAT.ITEM_REQUISICAO (ANO_REQUISICAO, NUMERO_REQUISICAO, "
      "CODIGO_MATERIAL, QUANTIDADE_REQUISITADA, QUANTIDADE_DIGITADA, CODIGO_UNIDADE_DIGITADA, "
      "QUANTIDADE_APROVADA, QUANTIDADE_RETIRADA, CODIGO_ALMOXARIFADO, DESCONTADO, "
      "CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO) "
      "SELECT ANO_REQUISICAO, 60, CODIGO_MATERIAL, QUANTIDADE_REQUISITADA, QUANTIDADE_DIGITADA, "
      "CODIGO_UNIDADE_DIGITADA, QUANTIDADE_APROVADA, QUANTIDADE_RETIRADA, CODIGO_ALMOXARIFADO, "
      "'N', CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO FROM ORVEX_MAT.ITEM_REQUISICAO "
      "WHERE ANO_REQUISICAO = 2026 AND NUMERO_REQUISICAO = 2 AND CODIGO_MATERIAL IN (7, 11, 13)"));
}

// Defined here because the header only forward-declares DemoServer, and unique_ptr needs the
// complete type to delete it.
Site::~Site() = default;

QString Site::serverFile() const {
  return server_->path();
}

// Asking again for the same name returns the same folder with its files still in it.
QString Site::folder(const QString& name) const {
  const QString path = server_->filePath(name);
  QDir().mkpath(path);
  return path;
}

void Site::exec(const QString& sql) const {
  server_->exec(sql);
}

// The connection lasts for this one statement, so a trigger stays in the file but an open
// transaction or a temporary object would not outlive the call.
void Site::execNative(const QString& sql) const {
  NativeFile(serverFile()).exec(sql);
}

QString Site::integrityCheck() const {
  return NativeFile(serverFile()).column("PRAGMA integrity_check").join(QLatin1Char('\n'));
}

// The query reaches the connection by its alias, so the database is opened first and kept in scope
// until the rows are read.
Rows Site::rowsOf(const QStringList& statements, const QVariantMap& binds) const {
  const QString alias = QStringLiteral("RobustnessCheck");
  auto owner = server_->openDatabase(alias);
  return screentest::rowsOf(alias, statements, binds);
}

Rows Site::deliveryOf(int number) const {
  return rowsOf(screentest::deliveryOfSql(), {{QStringLiteral("N"), number}});
}

// Each row starts with a number that precedes the selected columns. In {1, 11.0, 50.0, 50.0}, for
// example, material 11 has the 50 typed by the script.
Rows threeItemsDelivered() {
  return {{0, 1.0, "ENTREGA_APP"},        {1, 7.0, 10.0, 10.0},
          {1, 11.0, 50.0, 50.0},          {1, 13.0, 2.0, 2.0},
          {2, 7.0, 1.0, "S", 10.0},       {2, 11.0, 1.0, "S", 50.0},
          {2, 13.0, 2.0, "S", 2.0},       {3, 6.0, 7.0, 1.0, 10.0, "N"},
          {3, 6.0, 11.0, 1.0, 50.0, "N"}, {3, 6.0, 13.0, 2.0, 2.0, "N"}};
}

std::unique_ptr<QProcess> startHost(const Site& site, const QString& script, const QString& out,
                                    const QStringList& args, bool pausable,
                                    const QProcessEnvironment& env) {
  QProcessEnvironment extra = env;
  if (pausable) {
    extra.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(PAUSE_HOOK_PATH));
    // The hook signals in the same folder the script's own signals use, so a test waits on one
    // path for both. The folder must already exist: the hook does not create it, and without its
    // file it does not pause.
    extra.insert(QStringLiteral("ROBUSTNESS_PAUSE_DIR"), out);
    // A sanitized host would refuse a library loaded before its runtime.
    const QString asan = qEnvironmentVariable("ASAN_OPTIONS");
    // Existing options are kept and this one goes last, where it prevails: "detect_leaks=0"
    // becomes "detect_leaks=0:verify_asan_link_order=0".
    extra.insert(QStringLiteral("ASAN_OPTIONS"),
                 (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) +
                     QStringLiteral("verify_asan_link_order=0"));
  }
  return hostapp::startHost(
      args + QStringList{QStringLiteral("--db"), site.serverFile(), QStringLiteral("--script"),
                         script, QStringLiteral("--out"), out},
      extra);
}

std::unique_ptr<QProcess> startAdminSql(const Site& site, const QString& statement,
                                        const QStringList& binds, const QProcessEnvironment& env) {
  auto process = std::make_unique<QProcess>();
  QProcessEnvironment all = QProcessEnvironment::systemEnvironment();
  // Inserted after the system environment, so a variable in `env` replaces one of the same name.
  all.insert(env);
  process->setProcessEnvironment(all);
  QStringList args{QStringLiteral("sql"), site.serverFile()};
  for (const QString& bind : binds) args << QStringLiteral("--bind") << bind;
  process->start(QStringLiteral(ENTREGA_ADMIN_PATH), args << QStringLiteral("-c") << statement);
  // Returns null if the program has not started within 10 seconds. Otherwise the caller owns the
  // process, and destroying the QProcess kills it if it is still running.
  if (!process->waitForStarted(10000)) return nullptr;
  return process;
}

std::unique_ptr<QProcess> startLabelRead(const Site& site, int delta,
                                         const QProcessEnvironment& env) {
  return startAdminSql(
      site, entrega::etiqueta::incrementoSql().join(QLatin1Char(' ')),
      {QStringLiteral("QUANTIDADE_RETIRADA=%1").arg(delta), QStringLiteral("ANO_REQUISICAO=2026"),
       QStringLiteral("NUMERO_REQUISICAO=12"), QStringLiteral("CODIGO_MATERIAL=1")},
      env);
}

double labelsRead(const Site& site) {
  const Rows rows = site.rowsOf({QStringLiteral(
      "SELECT QUANTIDADE_RETIRADA FROM ORVEX_MAT.ITEM_REQUISICAO WHERE ANO_REQUISICAO = 2026 "
      "AND NUMERO_REQUISICAO = 12 AND CODIGO_MATERIAL = 1")});
  // Index 1 skips the leading number of the row; -1 means that the query did not find exactly one
  // item.
  return rows.size() == 1 ? rows[0][1].toDouble() : -1;
}

// The text ends with a newline, so a caller can append further script lines directly.
QString threeItemsDeliveryScript() {
  return QStringLiteral(R"(
type EdtAno 2026
type Edit7 60
key Tab
select DBGrid2 1 Qt. Ret.
type DBGrid2 10
key Enter
select DBGrid2 2 Qt. Ret.
type DBGrid2 50
key Enter
select DBGrid2 3 Qt. Ret.
type DBGrid2 2
key Enter
modal TF_VerificaSenha
click B_Confirma
  type-password Senha ENTREGA_APP
  click SpeedButton2
answer Cancel
expect-message Confirmação Concluída, Deseja Imprimir o Comprovante?
)");
}

// Only the first match gets the pause. Pass `line` without surrounding spaces, as it is compared
// with trimmed text.
QString pausedBefore(const QString& script, const QString& line, const QString& ready,
                     const QString& go) {
  QStringList lines = script.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (lines[i].trimmed() != line) continue;
    const QString indent = lines[i].left(lines[i].indexOf(line));
    // Both inserts use index i, so the later one ends up on top: "  click X" becomes "  signal
    // pronto", "  wait-signal vai", "  click X".
    lines.insert(i, indent + QStringLiteral("wait-signal ") + go);
    lines.insert(i, indent + QStringLiteral("signal ") + ready);
    return lines.join(QLatin1Char('\n'));
  }
  // Throwing keeps a test from running on without the pause it depends on.
  throw std::invalid_argument("no line " + line.toStdString() + " in the script");
}

// Looks for the file about every 5 ms. When the process ends or time runs out it looks once more,
// because the file may have appeared since the last check. A file left from an earlier run counts
// at once.
bool waitForFile(const QString& path, QProcess& process, int timeoutMs) {
  QElapsedTimer waited;
  waited.start();
  while (!QFileInfo::exists(path)) {
    // Waiting on the process also drains its output, which could otherwise fill the pipe.
    if (process.state() == QProcess::NotRunning || process.waitForFinished(5) ||
        waited.elapsed() > timeoutMs)
      return QFileInfo::exists(path);
  }
  return true;
}

}  // namespace robustness
