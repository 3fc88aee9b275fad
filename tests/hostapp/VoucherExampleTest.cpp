// entrega-host playing the employee voucher examples for company 2 through the delivery screen's
// receipt button, checked on the server afterwards: installments are stored only when pages go
// out (not for a preview, not for a cancelled setup, not without a document), and once however
// often the vouchers are printed.
#include "DeliveryFootprint.h"
#include "HostTestSupport.h"

#include "platform/db/Database.h"
#include "server/Server.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {

using Rows = QList<QVariantList>;

class VoucherExampleTest : public ::testing::Test {
 protected:
  // Plays examples/`example` in company 2; false (with the test failed) when it did not pass.
  bool play(const QString& example) {
    const hostapp::HostRun run =
        site.play(example, {QStringLiteral("--company"), QStringLiteral("2")});
    EXPECT_FALSE(run.crashed) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    return !run.crashed && run.exitCode == 0;
  }

  // The stored installments: year, document, installment, value, due date, material (0: none).
  Rows installments() const {
    auto owner = server::openAsOwner(site.serverFile());
    return screentest::rowsOf(
        owner->databaseName(),
        {QStringLiteral("SELECT ANO_DOCUMENTO, NUMERO_DOCUMENTO, SEQUENCIA_PARCELA, VALOR, "
                        "TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY'), NVL(CODIGO_MATERIAL, 0) "
                        "FROM ORVEX_MAT.VALE_FUNCIONARIOS ORDER BY ID_VALE_FUNCIONARIO")});
  }

  QByteArray printed(const QString& name) const {
    QFile file(site.out() + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // João's two installments of 58,45 for requisition 2025/50, stored in the year of issue.
  static Rows twoInstallments() {
    const QString year = QString::number(QDate::currentDate().year());
    return {{0, year, 50.0, 1.0, 58.45, "05/01/2026", 0.0},
            {0, year, 50.0, 2.0, 58.45, "05/02/2026", 0.0}};
  }

  const hostapp::DemoSite site;
};

TEST_F(VoucherExampleTest, TheReceiptButtonPrintsTheEmployeesVouchersToAFile) {
  if (!play(QStringLiteral("employee-voucher.txt"))) return;
  const QByteArray bytes = printed(QStringLiteral("vale-2025-50.prn"));
  EXPECT_TRUE(
      bytes.startsWith("\x1B@\x1BP\x1B"
                       "2\x1B"
                       "C\x16"));
  EXPECT_EQ(bytes.count('\x0C'), 2);
  EXPECT_EQ(bytes.count("58,45"), 2);
  EXPECT_TRUE(bytes.contains("CINQUENTA E OITO REAIS E QUARENTA E CINCO CENTAVOS"));
  EXPECT_FALSE(QImage(site.out() + QStringLiteral("/vale-funcionario.png")).isNull());
  EXPECT_FALSE(QImage(site.out() + QStringLiteral("/vale-funcionario-visualizacao.png")).isNull());
  EXPECT_EQ(installments(), twoInstallments());
}

TEST_F(VoucherExampleTest, APreviewChargesNothing) {
  if (!play(QStringLiteral("employee-voucher-preview.txt"))) return;
  EXPECT_EQ(installments(), Rows{});
}

TEST_F(VoucherExampleTest, ACancelledSetupPrintsAndChargesNothing) {
  if (!play(QStringLiteral("employee-voucher-cancelled-setup.txt"))) return;
  EXPECT_FALSE(QFileInfo::exists(site.out() + QStringLiteral("/vale-cancelado.prn")));
  EXPECT_EQ(installments(), Rows{});
}

TEST_F(VoucherExampleTest, PrintingTwiceGivesTheSamePagesAndChargesOnce) {
  if (!play(QStringLiteral("employee-voucher-print-twice.txt"))) return;
  const QByteArray first = printed(QStringLiteral("vale-1.prn"));
  EXPECT_EQ(first.count("58,45"), 2);
  EXPECT_EQ(printed(QStringLiteral("vale-2.prn")), first);
  EXPECT_EQ(installments(), twoInstallments());
}

TEST_F(VoucherExampleTest, WithoutADocumentNothingIsChargedUntilItIsTyped) {
  if (!play(QStringLiteral("employee-voucher-without-document.txt"))) return;
  EXPECT_FALSE(QFileInfo::exists(site.out() + QStringLiteral("/vale-sem-documento.prn")));
  EXPECT_EQ(printed(QStringLiteral("vale-2025-50-inteiro.prn")).count('\x0C'), 1);
  const QString year = QString::number(QDate::currentDate().year());
  EXPECT_EQ(installments(), (Rows{{0, year, 50.0, 1.0, 116.9, "05/01/2026", 0.0}}));
}

}  // namespace
