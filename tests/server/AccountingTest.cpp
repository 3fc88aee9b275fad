// The online accounting road: a delivery that cannot be posted fails with the CTB_ONLINE
// marker, records its inconsistency for this session only, and the error road clears it.
#include "ServerFixture.h"

#include "errors/ErroStatements.h"
#include "platform/db/Error.h"
#include "print/InconsistenciaStatements.h"

namespace servertest {
namespace {

class AccountingTest : public ServerFixture {};

// The statements the error dialog and the inconsistency report send.
const QString kGrava = entrega::erro::gravaInconsistenciaSql().join('\n');
const QString kZera = entrega::erro::zeraInconsistenciaSql().join('\n');
const QString kList = entrega::inconsistencia::inconsistenciasSql().join('\n');

TEST_F(AccountingTest, FailedOnlinePostingIsRecordedForThisSessionAndCleared) {
  withDemo();
  auto counter = owner();
  auto other = owner();
  QString failure;
  try {
    confirmDelivery(*counter, 2026, 8, "ALMOX1");
  } catch (const db::DatabaseError& e) {
    failure = e.message();
  }
  EXPECT_TRUE(failure.contains("CTB_ONLINE")) << failure.toStdString();
  EXPECT_TRUE(scalar(*counter,
                     "SELECT ATENDIDA FROM ORVEX_MAT.REQUISICAO WHERE ANO_REQUISICAO = 2026 AND "
                     "NUMERO_REQUISICAO = 8")
                  .isNull());
  exec(*counter, kGrava);
  const auto listed = rows(*counter, kList);
  ASSERT_EQ(listed.size(), 1);
  EXPECT_TRUE(rows(*other, kList).isEmpty());
  const QString documento =
      scalar(*counter, "SELECT DOCUMENTO FROM ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO").toString();
  EXPECT_EQ(documento, "2026/8");
  EXPECT_EQ(scalar(*counter, "SELECT CODIGO_EMPRESA FROM ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO")
                .toInt(),
            1);
  exec(*counter, kZera);
  EXPECT_TRUE(rows(*counter, kList).isEmpty());
  exec(*counter, kGrava);  // nothing pending any more
  EXPECT_TRUE(rows(*counter, kList).isEmpty());
}

TEST_F(AccountingTest, MovementTypeWithAccountPostsNormally) {
  withDemo();
  auto d = owner();
  EXPECT_NO_THROW(confirmDelivery(*d, 2026, 13, "ALMOX1"));
  exec(*d, kGrava);
  EXPECT_TRUE(rows(*d, kList).isEmpty());
}

}  // namespace
}  // namespace servertest
