// Many counters on one server file: N real entrega-host processes (N = 1, 5, 10, 20 unless
// ENTREGA_BENCH_COUNTERS lists others), each confirming its own one-item requisitions in a loop
// for a fixed time (ENTREGA_BENCH_SECONDS, 20 unless set). Prints, per N, the deliveries per
// second and the 50th and 99th percentiles of the confirmation time (the confirm button to the
// closing message, password check included), the hosts that did not end well and the "busy"
// messages any of them met; then checks on the server that every delivery a host reported
// landed whole, once, and that nothing else was written. Exits 1 when one of those fails.
#include "platform/db/Database.h"
#include "platform/db/sqlite/SqliteDriver.h"
#include "server/Server.h"

#include <sqlite3.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kYear = 2027;  // the benchmark's requisitions; the demo has none of that year

[[noreturn]] void fail(const QString& what) {
  std::fprintf(stderr, "counters benchmark: %s\n", qPrintable(what));
  std::exit(2);
}

QProcessEnvironment environment(const QString& config) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ENTREGA_CONFIG"), config);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  return env;
}

void writeFile(const QString& path, const QString& text) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0) fail(path + ": not written");
}

// The server file through its owner, for the requisitions and the final check.
class Server {
 public:
  explicit Server(const QString& path) : database_(server::openAsOwner(path)) {}

  sqlite3* handle() const {
    return dynamic_cast<db::sqlite::SqliteConnection&>(database_->connection()).handle();
  }

  void exec(const char* sql) const {
    char* error = nullptr;
    if (sqlite3_exec(handle(), sql, nullptr, nullptr, &error) != SQLITE_OK)
      fail(QString::fromUtf8(error ? error : "?"));
  }

  // Requisitions kYear/first.. of one item each: one unit of material `material`.. from the
  // central warehouse, approved, as a department requisition of company 1.
  void addRequisitions(int first, int count, int material) const {
    exec("BEGIN");
    sqlite3_stmt* r = prepare(
        "INSERT INTO \"ORVEX_MAT.REQUISICAO\" (ANO_REQUISICAO, NUMERO_REQUISICAO, ID_REQUISICAO, "
        "DATA, RETIRANTE, AUTORIZANTE, SOLICITANTE, TIPO_REQUISICAO, CODIGO_EMPRESA, "
        "CODIGO_TIPO_MOVIMENTACAO, CODIGO_ALMOXARIFADO_DESTINO, SITUACAO, OBSERVACOES) "
        "SELECT ?1, ?2, MAX(ID_REQUISICAO) + 1, DATA, 'SETOR', 'MARCOS PEREIRA', 'JSILVA', 'A', "
        "1, 1, 1, 'A', 'Balcão' FROM \"ORVEX_MAT.REQUISICAO\"");
    sqlite3_stmt* i = prepare(
        "INSERT INTO \"ORVEX_MAT.ITEM_REQUISICAO\" (ANO_REQUISICAO, NUMERO_REQUISICAO, "
        "CODIGO_MATERIAL, QUANTIDADE_REQUISITADA, QUANTIDADE_DIGITADA, CODIGO_UNIDADE_DIGITADA, "
        "QUANTIDADE_APROVADA, QUANTIDADE_RETIRADA, CODIGO_ALMOXARIFADO, CODIGO_OBJETO_CUSTO, "
        "CODIGO_EMPENHO) VALUES (?1, ?2, ?3, 1, 1, 'UN', 1, 0, 1, 100, 3101)");
    for (int n = 0; n < count; ++n) {
      for (sqlite3_stmt* s : {r, i}) {
        sqlite3_reset(s);
        sqlite3_bind_int(s, 1, kYear);
        sqlite3_bind_int(s, 2, first + n);
      }
      sqlite3_bind_int(i, 3, material + n);
      if (sqlite3_step(r) != SQLITE_DONE || sqlite3_step(i) != SQLITE_DONE)
        fail(QString::fromUtf8(sqlite3_errmsg(handle())));
    }
    sqlite3_finalize(r);
    sqlite3_finalize(i);
    exec("COMMIT");
  }

  // Of requisitions first..first+count-1: those delivered whole (served, one exit movement of
  // one unit, one unit withdrawn), and those with anything else than nothing or that.
  struct Delivered {
    QList<int> whole;
    QList<int> broken;
  };
  Delivered delivered(int first, int count) const {
    sqlite3_stmt* s = prepare(
        "SELECT R.NUMERO_REQUISICAO, IFNULL(R.ATENDIDA, 0), I.QUANTIDADE_RETIRADA, "
        "(SELECT COUNT(*) FROM \"ORVEX_MAT.MOVIMENTO_ESTOQUE\" M WHERE M.ANO_REQUISICAO = "
        "R.ANO_REQUISICAO AND M.NUMERO_REQUISICAO = R.NUMERO_REQUISICAO), "
        "(SELECT SUM(QUANTIDADE) FROM \"ORVEX_MAT.MOVIMENTO_ESTOQUE\" M WHERE M.ANO_REQUISICAO "
        "= R.ANO_REQUISICAO AND M.NUMERO_REQUISICAO = R.NUMERO_REQUISICAO AND M.OPERACAO = 'S') "
        "FROM \"ORVEX_MAT.REQUISICAO\" R JOIN \"ORVEX_MAT.ITEM_REQUISICAO\" I ON "
        "I.ANO_REQUISICAO = R.ANO_REQUISICAO AND I.NUMERO_REQUISICAO = R.NUMERO_REQUISICAO "
        "WHERE R.ANO_REQUISICAO = ?1 AND R.NUMERO_REQUISICAO BETWEEN ?2 AND ?3");
    sqlite3_bind_int(s, 1, kYear);
    sqlite3_bind_int(s, 2, first);
    sqlite3_bind_int(s, 3, first + count - 1);
    Delivered d;
    while (sqlite3_step(s) == SQLITE_ROW) {
      const int number = sqlite3_column_int(s, 0);
      const bool served = sqlite3_column_int(s, 1) == 1;
      const double withdrawn = sqlite3_column_double(s, 2);
      const int movements = sqlite3_column_int(s, 3);
      const double out = sqlite3_column_double(s, 4);
      if (served && withdrawn == 1 && movements == 1 && out == 1)
        d.whole << number;
      else if (served || withdrawn != 0 || movements != 0)
        d.broken << number;
    }
    sqlite3_finalize(s);
    return d;
  }

 private:
  sqlite3_stmt* prepare(const char* sql) const {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(handle(), sql, -1, &s, nullptr) != SQLITE_OK)
      fail(QString::fromUtf8(sqlite3_errmsg(handle())));
    return s;
  }
  std::unique_ptr<db::Database> database_;
};

// A counter's script: ready, wait for the start, then one requisition after the other until the
// stop signal. The files c-N and d-N mark the confirmation of requisition N: their times are the
// confirm button pressed and the closing message shown.
QString counterScript(int first, int count) {
  QString s = QStringLiteral("signal pronto\nwait-signal vai\n");
  for (int n = first; n < first + count; ++n) {
    s += QStringLiteral(
             "stop-if-signal pare\n"
             "type EdtAno %1\n"
             "type Edit7 %2\n"
             "key Tab\n"
             "select DBGrid2 1 Qt. Ret.\n"
             "type DBGrid2 1\n"
             "key Enter\n"
             "signal c-%2\n"
             "modal TF_VerificaSenha\n"
             "click B_Confirma\n"
             "  type-password Senha ENTREGA_APP\n"
             "  click SpeedButton2\n"
             "expect-message Confirmação Concluída!\n"
             "signal d-%2\n")
             .arg(kYear)
             .arg(n);
  }
  return s;
}

struct Result {
  int counters = 0;
  int deliveries = 0;  // confirmed within the time
  double perSecond = 0;
  qint64 p50 = 0, p99 = 0;  // ms
  int failedHosts = 0;
  int busy = 0;        // "busy" messages met
  int mismatched = 0;  // reported but not on the server whole, or the reverse; or broken
};

qint64 percentile(std::vector<qint64> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

bool waitForFile(const QString& path, QProcess& process, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  while (!QFileInfo::exists(path)) {
    if (process.state() == QProcess::NotRunning || t.elapsed() > timeoutMs) return false;
    QThread::msleep(10);
  }
  return true;
}

Result run(const Server& server, const QString& path, const QString& config, const QDir& work,
           int counters, int seconds, int& nextNumber, int& nextMaterial) {
  Result result;
  result.counters = counters;
  // Enough requisitions for a counter that never waits: a few per second at most.
  const int perCounter = std::max(10, (seconds * 40) / counters + 10);
  const int first = nextNumber;
  server.addRequisitions(first, perCounter * counters, nextMaterial);
  nextNumber += perCounter * counters;
  nextMaterial += perCounter * counters;

  const QProcessEnvironment env = environment(config);
  std::vector<std::unique_ptr<QProcess>> hosts;
  QStringList outs;
  for (int c = 0; c < counters; ++c) {
    const QString name = QStringLiteral("n%1-c%2").arg(counters).arg(c);
    work.mkpath(name);
    outs << work.filePath(name);
    const QString script = work.filePath(name + QStringLiteral(".txt"));
    writeFile(script, counterScript(first + c * perCounter, perCounter));
    auto host = std::make_unique<QProcess>();
    host->setProcessEnvironment(env);
    host->start(QStringLiteral(ENTREGA_HOST_PATH),
                {QStringLiteral("--db"), path, QStringLiteral("--script"), script,
                 QStringLiteral("--out"), outs.last()});
    if (!host->waitForStarted(10000)) fail(QStringLiteral("entrega-host did not start"));
    hosts.push_back(std::move(host));
  }
  for (int c = 0; c < counters; ++c)
    if (!waitForFile(outs[c] + QStringLiteral("/pronto"), *hosts[size_t(c)], 120000))
      fail(QStringLiteral("counter %1 never got ready: %2")
               .arg(c)
               .arg(QString::fromUtf8(hosts[size_t(c)]->readAllStandardError())));

  for (const QString& out : outs) writeFile(out + QStringLiteral("/vai"), QString());
  const QDateTime start = QDateTime::currentDateTime();
  QThread::sleep(seconds);
  const QDateTime end = QDateTime::currentDateTime();
  for (const QString& out : outs) writeFile(out + QStringLiteral("/pare"), QString());

  QList<int> reported;
  std::vector<qint64> times;
  for (int c = 0; c < counters; ++c) {
    QProcess& host = *hosts[size_t(c)];
    if (!host.waitForFinished(120000)) host.kill();
    const QString err = QString::fromUtf8(host.readAllStandardError());
    if (host.exitStatus() != QProcess::NormalExit || host.exitCode() != 0) {
      ++result.failedHosts;
      std::fprintf(stderr, "counter %d of %d: %s\n", c, counters, qPrintable(err.trimmed()));
    }
    result.busy += int(err.count(QStringLiteral("Registro em uso")));
    const QDir out(outs[c]);
    for (int n = first + c * perCounter; n < first + (c + 1) * perCounter; ++n) {
      const QFileInfo done(out.filePath(QStringLiteral("d-%1").arg(n)));
      if (!done.exists()) continue;
      reported << n;
      const QDateTime at = done.lastModified();
      if (at > end) continue;
      ++result.deliveries;
      times.push_back(
          QFileInfo(out.filePath(QStringLiteral("c-%1").arg(n))).lastModified().msecsTo(at));
    }
  }
  result.perSecond = result.deliveries * 1000.0 / double(std::max<qint64>(1, start.msecsTo(end)));
  result.p50 = percentile(times, 0.50);
  result.p99 = percentile(times, 0.99);

  // Every delivery a counter reported is on the server whole and once; no other one is there.
  const Server::Delivered d = server.delivered(first, perCounter * counters);
  std::sort(reported.begin(), reported.end());
  QList<int> whole = d.whole;
  std::sort(whole.begin(), whole.end());
  result.mismatched = int(d.broken.size());
  if (whole != reported) result.mismatched += int(std::abs(whole.size() - reported.size())) + 1;
  return result;
}

QList<int> counterCounts() {
  QList<int> counts;
  for (const QString& n :
       qEnvironmentVariable("ENTREGA_BENCH_COUNTERS", QStringLiteral("1,5,10,20"))
           .split(QLatin1Char(','), Qt::SkipEmptyParts))
    if (n.toInt() > 0) counts << n.toInt();
  return counts;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  if (!dir.isValid()) fail(QStringLiteral("no temporary folder"));
  const QString config = dir.filePath(QStringLiteral("entrega.conf"));
  const QString path = dir.filePath(QStringLiteral("counters.db"));
  qputenv("ENTREGA_CONFIG", config.toUtf8());
  const int seconds = qEnvironmentVariableIsSet("ENTREGA_BENCH_SECONDS")
                          ? std::max(1, qEnvironmentVariableIntValue("ENTREGA_BENCH_SECONDS"))
                          : 20;
  const QList<int> counts = counterCounts();

  // The demo server as a site makes it (the passwords in the site settings), with enough
  // materials of the scale for one requisition of its own each.
  int needed = 0;
  for (int n : counts) needed += n * (std::max(10, (seconds * 40) / n + 10));
  const int scale = needed / 1000 + 1;
  QProcess admin;
  admin.setProcessEnvironment(environment(config));
  admin.start(QStringLiteral(ENTREGA_ADMIN_PATH),
              {QStringLiteral("init"), path, QStringLiteral("--demo"), QStringLiteral("--scale"),
               QString::number(scale)});
  if (!admin.waitForFinished(600000) || admin.exitCode() != 0)
    fail(QStringLiteral("entrega-admin init: ") + QString::fromUtf8(admin.readAllStandardError()));

  const Server server(path);
  std::printf("%d s per run, scale %d, %d cores\n", seconds, scale, QThread::idealThreadCount());
  std::printf(
      "| Counters | Deliveries/s | p50 confirmation | p99 confirmation | Hosts failed | "
      "Busy messages | Lost or doubled |\n|---|---|---|---|---|---|---|\n");
  std::fflush(stdout);
  int nextNumber = 1, nextMaterial = 1001;
  bool ok = true;
  const QDir work(dir.path());
  for (int n : counts) {
    const Result r = run(server, path, config, work, n, seconds, nextNumber, nextMaterial);
    std::printf("| %d | %.1f | %lld ms | %lld ms | %d | %d | %d |\n", r.counters, r.perSecond,
                static_cast<long long>(r.p50), static_cast<long long>(r.p99), r.failedHosts, r.busy,
                r.mismatched);
    std::fflush(stdout);
    ok = ok && r.mismatched == 0 && r.failedHosts == 0;
  }
  return ok ? 0 : 1;
}
