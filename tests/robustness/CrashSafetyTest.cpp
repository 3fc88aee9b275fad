// entrega-host killed (SIGKILL) at chosen moments of a delivery's confirmation and of the store
// of an employee voucher set. A trigger on the server file calls the preloaded pause hook at the
// moment wanted; the test kills the host as soon as the hook says it is there. The server file
// must then pass its integrity check and hold the delivery or the set whole or not at all; when
// not at all, the next run writes it whole (no lock or half-written state was left behind).
#include "DeliveryFootprint.h"
#include "HostTestSupport.h"
#include "QtPrinters.h"
#include "RobustnessSupport.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

using robustness::Rows;

struct Moment {
  const char* name;
  // The trigger that pauses there (robustness_pause or robustness_pause_at_commit, with the
  // pause's name "moment"); empty: the script signals "moment" itself.
  const char* trigger;
  bool written;  // what the server holds after the kill
};

void PrintTo(const Moment& moment, std::ostream* os) {
  *os << moment.name;
}

std::string nameOf(const ::testing::TestParamInfo<Moment>& info) {
  return info.param.name;
}

// Plays `script` with the pause hook, kills the host at the moment's pause and checks the file.
void killAt(const robustness::Site& site, const Moment& moment, const QString& script,
            const QStringList& args) {
  if (*moment.trigger) site.execNative(QString::fromUtf8(moment.trigger));
  const QString path = hostapp::writeFile(site.folder(QStringLiteral("scripts")),
                                          QStringLiteral("paused.txt"), script);
  const QString out = site.folder(QStringLiteral("paused"));
  const auto host = robustness::startHost(site, path, out, args, true);
  ASSERT_TRUE(host);
  const bool reached = robustness::waitForFile(out + QStringLiteral("/moment"), *host);
  host->kill();
  const hostapp::HostRun killed = hostapp::finishHost(host.get());
  ASSERT_TRUE(reached) << "the host never reached the moment: " << killed.err.toStdString()
                       << killed.out.toStdString();
  EXPECT_TRUE(killed.crashed);
  EXPECT_EQ(site.integrityCheck(), QStringLiteral("ok"));
  site.execNative(QStringLiteral("DROP TRIGGER IF EXISTS robustness_moment"));
}

// Plays `script` to its end, without its pause.
void playThrough(const robustness::Site& site, QString script, const QStringList& args) {
  static const QRegularExpression pause(QStringLiteral("^ *(signal moment|wait-signal never)\n"),
                                        QRegularExpression::MultilineOption);
  const QString path = hostapp::writeFile(site.folder(QStringLiteral("scripts")),
                                          QStringLiteral("again.txt"), script.remove(pause));
  const auto host = robustness::startHost(site, path, site.folder(QStringLiteral("again")), args);
  ASSERT_TRUE(host);
  const hostapp::HostRun run = hostapp::finishHost(host.get());
  EXPECT_FALSE(run.crashed);
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
}

// ---- the confirmation of a delivery ----

// The delivery of requisition 2026/60, the host then held after the commit.
QString pausedDelivery() {
  return robustness::threeItemsDeliveryScript() +
         QStringLiteral("signal moment\nwait-signal never\n");
}

class DeliveryKilled : public ::testing::TestWithParam<Moment> {};

TEST_P(DeliveryKilled, LeavesTheDeliveryWholeOrAbsent) {
  const robustness::Site site;
  const Rows before = site.rowsOf(screentest::deliveryFootprintSql());
  killAt(site, GetParam(), pausedDelivery(), {});
  if (HasFatalFailure()) return;
  if (GetParam().written) {
    EXPECT_EQ(site.deliveryOf(robustness::kThreeItems), robustness::threeItemsDelivered());
    return;
  }
  EXPECT_EQ(site.rowsOf(screentest::deliveryFootprintSql()), before);
  playThrough(site, pausedDelivery(), {});
  EXPECT_EQ(site.deliveryOf(robustness::kThreeItems), robustness::threeItemsDelivered());
}

// The procedure marks the requisition first, then reconciles each item (nothing to move while no
// quantity is written); the items' writes then move the stock and open the account entries,
// item by item through the server's trigger; the commit ends it.
INSTANTIATE_TEST_SUITE_P(
    Confirmation, DeliveryKilled,
    ::testing::Values(
        Moment{"AtTheProceduresFirstWrite",
               R"(CREATE TRIGGER robustness_moment BEFORE UPDATE OF ATENDIDA
                  ON "ORVEX_MAT.REQUISICAO" WHEN NEW.NUMERO_REQUISICAO = 60
                  BEGIN SELECT robustness_pause('moment'); END)",
               false},
        Moment{"BetweenTheProcedureAndTheItems",
               R"(CREATE TRIGGER robustness_moment BEFORE UPDATE OF QUANTIDADE_RETIRADA
                  ON "ORVEX_MAT.ITEM_REQUISICAO" WHEN NEW.NUMERO_REQUISICAO = 60
                  AND (SELECT ATENDIDA FROM "ORVEX_MAT.REQUISICAO"
                       WHERE ANO_REQUISICAO = 2026 AND NUMERO_REQUISICAO = 60) = 1
                  AND NOT EXISTS (SELECT 1 FROM "ORVEX_MAT.MOVIMENTO_ESTOQUE"
                                  WHERE ANO_REQUISICAO = 2026 AND NUMERO_REQUISICAO = 60)
                  BEGIN SELECT robustness_pause('moment'); END)",
               false},
        Moment{"InTheMiddleOfTheItems",
               R"(CREATE TRIGGER robustness_moment BEFORE UPDATE OF QUANTIDADE_RETIRADA
                  ON "ORVEX_MAT.ITEM_REQUISICAO" WHEN NEW.NUMERO_REQUISICAO = 60
                  AND EXISTS (SELECT 1 FROM "ORVEX_MAT.CONTA_CORRENTE_ESTOQUE"
                              WHERE ANO_REQUISICAO = 2026 AND DOCUMENTO = 60)
                  BEGIN SELECT robustness_pause('moment'); END)",
               false},
        Moment{"BeforeTheCommit",
               R"(CREATE TRIGGER robustness_moment AFTER UPDATE OF ATENDIDA
                  ON "ORVEX_MAT.REQUISICAO" WHEN NEW.NUMERO_REQUISICAO = 60
                  BEGIN SELECT robustness_pause_at_commit('moment'); END)",
               false},
        Moment{"AfterTheCommit", "", true}),
    nameOf);

// ---- the store of an employee voucher set ----

// João's voucher of requisition 2025/50 in company 2, previewed and printed from the preview: its
// two installments are stored as the preview's print button sends the pages.
const char* const kVoucher = R"(
type EdtAno 2026
type Edit7 1
key Tab
modal TF_Vale_Funcionario
click b_Comprovante
  type Edit5 50
  type DateEdit1 01122025
  type DateEdit2 31122025
  type Edit3 2
  key Tab
  print-to vale.prn
  modal TextPrintSetup
  click B_Imprime
    click cbVisualizar
    click btnOK
  modal TextPreview
    click btnImprimir
  signal moment
  wait-signal never
  click B_Sair
)";

// The installments of the set: number, value, state.
Rows installments(const robustness::Site& site) {
  return site.rowsOf(
      {QStringLiteral("SELECT SEQUENCIA_PARCELA, VALOR, SITUACAO FROM "
                      "ORVEX_MAT.VALE_FUNCIONARIOS WHERE NUMERO_DOCUMENTO = 50 "
                      "ORDER BY SEQUENCIA_PARCELA")});
}

const Rows kWholeSet{{0, 1.0, 58.45, "P"}, {0, 2.0, 58.45, "P"}};

class VoucherKilled : public ::testing::TestWithParam<Moment> {};

TEST_P(VoucherKilled, LeavesTheSetWholeOrAbsent) {
  const robustness::Site site;
  const QStringList company2{QStringLiteral("--company"), QStringLiteral("2")};
  ASSERT_EQ(installments(site), Rows{});
  killAt(site, GetParam(), QString::fromUtf8(kVoucher), company2);
  if (HasFatalFailure()) return;
  if (GetParam().written) {
    EXPECT_EQ(installments(site), kWholeSet);
    return;
  }
  EXPECT_EQ(installments(site), Rows{});
  playThrough(site, QString::fromUtf8(kVoucher), company2);
  EXPECT_EQ(installments(site), kWholeSet);
}

INSTANTIATE_TEST_SUITE_P(
    Voucher, VoucherKilled,
    ::testing::Values(
        Moment{"BeforeTheFirstInstallment",
               R"(CREATE TRIGGER robustness_moment BEFORE INSERT ON "ORVEX_MAT.VALE_FUNCIONARIOS"
                  WHEN NEW.SEQUENCIA_PARCELA = 1
                  BEGIN SELECT robustness_pause('moment'); END)",
               false},
        Moment{"BetweenTheInstallments",
               R"(CREATE TRIGGER robustness_moment BEFORE INSERT ON "ORVEX_MAT.VALE_FUNCIONARIOS"
                  WHEN NEW.SEQUENCIA_PARCELA = 2 AND EXISTS (
                    SELECT 1 FROM "ORVEX_MAT.VALE_FUNCIONARIOS"
                    WHERE NUMERO_DOCUMENTO = NEW.NUMERO_DOCUMENTO AND SEQUENCIA_PARCELA = 1)
                  BEGIN SELECT robustness_pause('moment'); END)",
               false},
        Moment{"BeforeTheCommit",
               R"(CREATE TRIGGER robustness_moment AFTER INSERT ON "ORVEX_MAT.VALE_FUNCIONARIOS"
                  WHEN NEW.SEQUENCIA_PARCELA = 2
                  BEGIN SELECT robustness_pause_at_commit('moment'); END)",
               false},
        Moment{"AfterTheCommit", "", true}),
    nameOf);

}  // namespace
