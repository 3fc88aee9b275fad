// The engine, translator and server logging categories: off by default; once on, they tell the
// statements and sessions but never a password or a bound value.
#include "ServerFixture.h"

#include "platform/db/Error.h"

#include <QLoggingCategory>
#include <QMutex>

namespace servertest {
namespace {

QMutex capturedMutex;
QStringList captured;

void capture(QtMsgType, const QMessageLogContext& context, const QString& message) {
  QMutexLocker lock(&capturedMutex);
  captured << QString::fromLatin1(context.category) + QStringLiteral(": ") + message;
}

// Captures every message while alive, with the given logging rules.
class CapturedLog {
 public:
  explicit CapturedLog(const QString& rules) : previous_(qInstallMessageHandler(capture)) {
    captured.clear();
    QLoggingCategory::setFilterRules(rules);
  }
  ~CapturedLog() {
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous_);
  }
  QString text() const {
    QMutexLocker lock(&capturedMutex);
    return captured.join(QLatin1Char('\n'));
  }

 private:
  QtMessageHandler previous_;
};

class LoggingTest : public ServerFixture {
 protected:
  // A session that enables its role (bound and typed), runs a query with a secret bound value
  // and fails once on a wrong role password.
  void work() {
    auto d = connectAs("ENTREGA_APP", "abc1234");
    d->setRole("ORVEX_USER", rolePassword());
    exec(*d, "SET ROLE ORVEX_USER IDENTIFIED BY " + rolePassword());
    scalar(*d, "SELECT COUNT(*) N FROM DUAL WHERE DUMMY <> :valor", {{"valor", kBoundValue}});
    EXPECT_THROW(d->setRole("ORVEX_USER", kWrongPassword), db::DatabaseError);
  }
  void SetUp() override {
    ServerFixture::SetUp();
    addUser("ENTREGA_APP", "abc1234");
  }
  const QString kBoundValue = "VALOR_SIGILOSO_42";
  const QString kWrongPassword = "ERRADA987";
};

TEST_F(LoggingTest, OffByDefault) {
  CapturedLog log(QString{});
  work();
  EXPECT_FALSE(log.text().contains("entrega.")) << log.text().toStdString();
}

TEST_F(LoggingTest, OnItTellsStatementsAndSessionsButNoPasswordNorBoundValue) {
  CapturedLog log("entrega.*.debug=true");
  work();
  const QString text = log.text();
  EXPECT_TRUE(text.contains("entrega.db: open: SELECT COUNT(*) N FROM DUAL WHERE DUMMY <> :valor"))
      << text.toStdString();
  EXPECT_TRUE(text.contains("entrega.db: exec: SET ROLE ORVEX_USER IDENTIFIED BY ***"))
      << text.toStdString();
  EXPECT_TRUE(
      text.contains("entrega.db.translator: translated: SET ROLE ORVEX_USER IDENTIFIED "
                    "BY :password -> SELECT ora_set_role('ORVEX_USER', ?1)"))
      << text.toStdString();
  EXPECT_TRUE(text.contains("entrega.server: session opened for ENTREGA_APP"))
      << text.toStdString();
  EXPECT_TRUE(text.contains("entrega.server: role ORVEX_USER enabled")) << text.toStdString();
  for (const QString& secret : {rolePassword(), kWrongPassword, kBoundValue, QString("abc1234")})
    EXPECT_FALSE(text.contains(secret)) << secret.toStdString();
}

}  // namespace
}  // namespace servertest
