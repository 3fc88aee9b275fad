// Confirming the 500-item requisition 2026/900 end to end on the delivery screen (load it, enter
// every withdrawn quantity through the item data set, confirm with the password) against the same
// load and writes done natively on SQLite: the item statement, the delivery procedure and the 500
// item updates in one transaction. Budget: within 2x of native, in wall and in CPU time (the
// latter steadier on a busy machine). Between runs the requisition is
// put back as it was, outside the timing.
#include "BenchServer.h"
#include "ScriptedDialogs.h"

#include "delivery/TF_Saida_Material.h"
#include "identity/TF_VerificaSenha.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Modal.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using bench::scaled;

void native(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", sql, error ? error : "?");
    std::abort();
  }
}

// Requisition 2026/900 as the demo made it: not delivered, nothing withdrawn, no movements.
void putBack() {
  sqlite3* db = scaled().handle();
  native(db,
         "UPDATE \"ORVEX_MAT.REQUISICAO\" SET ATENDIDA = NULL, DATA_ATENDIMENTO = NULL, "
         "USUARIO_ATENDIMENTO = NULL WHERE ANO_REQUISICAO = 2026 AND NUMERO_REQUISICAO = 900");
  native(
      db,
      "UPDATE \"ORVEX_MAT.ITEM_REQUISICAO\" SET QUANTIDADE_RETIRADA = 0, "
      "QUANTIDADE_DIGITADA_RET = NULL, CODIGO_UNIDADE_DIGITADA_RET = NULL, DATA_ATENDIMENTO = "
      "NULL, SEQUENCIAL_MATERIAL = NULL WHERE ANO_REQUISICAO = 2026 AND NUMERO_REQUISICAO = 900");
  native(db,
         "DELETE FROM \"ORVEX_MAT.MOVIMENTO_ESTOQUE\" WHERE ANO_REQUISICAO = 2026 AND "
         "NUMERO_REQUISICAO = 900");
}

[[noreturn]] void fail(const QString& what) {
  std::fprintf(stderr, "delivery benchmark: %s\n", qPrintable(what));
  std::abort();
}

// The delivery screen in the session of the library's account with its role, as after a host's
// hand-over; the password dialog is answered and the final message expected by scripted services.
class Counter : public ui::ModalHost {
 public:
  Counter() {
    const QString account = QStringLiteral("ENTREGA_APP");
    password_ = scaled().demo.passwords.value(account);
    handle_ = db::Session::defaultSession().connect(QStringLiteral("ORACLE"),
                                                    {{QStringLiteral("SERVER NAME"), scaled().path},
                                                     {QStringLiteral("USER NAME"), account},
                                                     {QStringLiteral("PASSWORD"), password_}});
    database_ = std::make_unique<db::Database>();
    database_->setDatabaseName(QStringLiteral("Data_Base"));
    database_->setParams(
        {QStringLiteral("SERVER NAME=") + scaled().path, QStringLiteral("USER NAME=") + account});
    database_->attach(handle_.get());
    // The host's own after-connect (entrega-host's): the role, then the company.
    database_->setRole(QString::fromLatin1(server::kRoleName), scaled().demo.rolePassword);
    auto company = db::makeTempQuery(database_->databaseName());
    company->setSql({QStringLiteral("BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(:empresa); END;")});
    company->paramByName(QStringLiteral("empresa")).setAsFloat(1);
    company->execSql();
    dialogs_.onFailure = [](const QString& m) { fail(m); };
    ui::setDialogService(&dialogs_);
    ui::setModalHost(this);
    form_ = ui::createForm<entrega::TF_Saida_Material>();
    form_->show();
  }

  ~Counter() override {
    form_.reset();
    ui::setModalHost(nullptr);
    ui::setDialogService(nullptr);
  }

  // The password dialog: the password typed, then OK.
  int run(QDialog& dialog) override {
    auto* senha = dynamic_cast<entrega::TF_VerificaSenha*>(&dialog);
    if (!senha) fail(QStringLiteral("unexpected modal form %1").arg(dialog.objectName()));
    // Shown without waiting for the window system: the benchmark measures the delivery, not
    // the painting of the dialog.
    dialog.setResult(0);
    dialog.show();
    senha->Senha->setText(password_);
    ui::performClick(senha->SpeedButton2);
    if (senha->Conectou != 1) fail(QStringLiteral("the password was refused"));
    return dialog.result();
  }

  // Load, entry, confirmation.
  void deliver() {
    entrega::TF_Saida_Material& f = *form_;

    f.EdtAno->setText(QStringLiteral("2026"));
    f.Edit7->setText(QStringLiteral("900"));
    if (!ui::guarded([&] { f.Edit7Exit(f.Edit7); })) fail(QStringLiteral("loading failed"));
    db::Query& items = *f.Q_Item_Requisicao;
    items.disableControls();
    int entered = 0;
    for (items.first(); !items.eof(); items.next()) {
      items.edit();
      items.fieldByName(QStringLiteral("QUANTIDADE_RETIRADA"))
          .setValue(items.fieldByName(QStringLiteral("QUANTIDADE_APROVADA")).value());
      items.post();
      ++entered;
    }
    items.enableControls();
    if (entered != 500) fail(QStringLiteral("%1 items instead of 500").arg(entered));
    dialogs_.expect(QStringLiteral("Confirmação Concluída!"));
    if (!ui::guarded([&] { f.B_ConfirmaClick(f.B_Confirma); }) || dialogs_.pending() > 0)
      fail(QStringLiteral("the confirmation did not end"));
  }

 private:
  QString password_;
  std::unique_ptr<db::ConnectionHandle> handle_;
  std::unique_ptr<db::Database> database_;
  ui::ScriptedDialogs dialogs_;
  ui::FormPtr<entrega::TF_Saida_Material> form_;
};

std::unique_ptr<Counter> theCounter;  // gone before the application object

Counter& counter() {
  if (!theCounter) theCounter = std::make_unique<Counter>();
  return *theCounter;
}

// Both ways must leave the same delivery: 500 exit movements of the approved quantities.
void checkDelivered(const char* way) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(scaled().handle(),
                     "SELECT COUNT(*) FROM \"ORVEX_MAT.MOVIMENTO_ESTOQUE\" WHERE ANO_REQUISICAO = "
                     "2026 AND NUMERO_REQUISICAO = 900 AND OPERACAO = 'S'",
                     -1, &s, nullptr);
  const int movements = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
  sqlite3_finalize(s);
  if (movements != 500) fail(QStringLiteral("%1: %2 movements").arg(way).arg(movements));
}

// The same load and writes, natively: every approved quantity withdrawn as the screen writes it.
class NativeDelivery {
 public:
  NativeDelivery() {
    sqlite3* db = scaled().handle();
    prepare(db, bench::kNativeItems, &load_);
    prepare(db, "SELECT orvex_mat_confirmar_saida_material(2026, 900, 'ENTREGA_APP')", &confirm_);
    prepare(db,
            "UPDATE \"ORVEX_MAT.ITEM_REQUISICAO\" SET QUANTIDADE_RETIRADA = ?1, "
            "QUANTIDADE_DIGITADA_RET = ?1, CODIGO_UNIDADE_DIGITADA_RET = ?2, DESCONTADO = "
            "UPPER(?3), CODIGO_ALMOXARIFADO = ?4, CODIGO_OBJETO_CUSTO = ?5 WHERE CODIGO_MATERIAL = "
            "?6 AND ANO_REQUISICAO = 2026 AND NUMERO_REQUISICAO = 900",
            &update_);
  }
  ~NativeDelivery() {
    for (sqlite3_stmt* s : {load_, confirm_, update_}) sqlite3_finalize(s);
  }

  void deliver() {
    struct Item {
      double approved;
      QByteArray unit;
      QByteArray discounted;
      double warehouse, costObject, material;
    };
    std::vector<Item> items;
    items.reserve(500);
    bench::loadItemsNatively(load_, 2026, 900, [&](sqlite3_stmt* s) {
      auto text = [&](int c) {
        return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, c)));
      };
      items.push_back({sqlite3_column_double(s, 7), text(8), text(12), sqlite3_column_double(s, 11),
                       sqlite3_column_double(s, 17), sqlite3_column_double(s, 20)});
    });
    sqlite3* db = scaled().handle();
    native(db, "BEGIN IMMEDIATE");
    sqlite3_reset(confirm_);
    if (sqlite3_step(confirm_) != SQLITE_ROW) fail(QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_reset(confirm_);
    for (const Item& i : items) {
      sqlite3_reset(update_);
      sqlite3_bind_double(update_, 1, i.approved);
      sqlite3_bind_text(update_, 2, i.unit.constData(), -1, SQLITE_TRANSIENT);
      i.discounted.isEmpty()
          ? sqlite3_bind_null(update_, 3)
          : sqlite3_bind_text(update_, 3, i.discounted.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_double(update_, 4, i.warehouse);
      sqlite3_bind_double(update_, 5, i.costObject);
      sqlite3_bind_double(update_, 6, i.material);
      if (sqlite3_step(update_) != SQLITE_DONE) fail(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    native(db, "COMMIT");
  }

 private:
  static void prepare(sqlite3* db, const char* sql, sqlite3_stmt** s) {
    if (sqlite3_prepare_v2(db, sql, -1, s, nullptr) != SQLITE_OK)
      fail(QString::fromUtf8(sqlite3_errmsg(db)));
  }
  sqlite3_stmt* load_ = nullptr;
  sqlite3_stmt* confirm_ = nullptr;
  sqlite3_stmt* update_ = nullptr;
};

void BM_ConfirmOnTheScreen(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    putBack();
    state.ResumeTiming();
    counter().deliver();
  }
}
BENCHMARK(BM_ConfirmOnTheScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ConfirmNatively(benchmark::State& state) {
  NativeDelivery delivery;
  for (auto _ : state) {
    state.PauseTiming();
    putBack();
    state.ResumeTiming();
    delivery.deliver();
  }
}
BENCHMARK(BM_ConfirmNatively)->Unit(benchmark::kMillisecond)->Iterations(10);

// This thread's CPU time in nanoseconds: what a delivery costs whatever else the machine runs.
qint64 cpuNow() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Both in each iteration; "ratio" is the screen's wall time over the native wall time,
// "cpu_ratio" the same in CPU time (budget 2 for both).
void BM_ConfirmRatio(benchmark::State& state) {
  NativeDelivery delivery;
  qint64 screen = 0, direct = 0, screenCpu = 0, directCpu = 0;
  QElapsedTimer t;
  for (auto _ : state) {
    putBack();
    t.start();
    qint64 cpu = cpuNow();
    counter().deliver();
    screenCpu += cpuNow() - cpu;
    screen += t.nsecsElapsed();
    checkDelivered("screen");
    putBack();
    t.start();
    cpu = cpuNow();
    delivery.deliver();
    directCpu += cpuNow() - cpu;
    direct += t.nsecsElapsed();
    checkDelivered("native");
  }
  state.counters["ratio"] = direct > 0 ? double(screen) / double(direct) : 0;
  state.counters["cpu_ratio"] = directCpu > 0 ? double(screenCpu) / double(directCpu) : 0;
  state.counters["screen_cpu_ms"] = double(screenCpu) / 1e6 / double(state.iterations());
  state.counters["native_cpu_ms"] = double(directCpu) / 1e6 / double(state.iterations());
}
BENCHMARK(BM_ConfirmRatio)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  theCounter.reset();
  benchmark::Shutdown();
  return 0;
}
