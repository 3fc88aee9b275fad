// The identity dialogs' test fixture: a copy of the demo server and the library's connection as
// the host hands it over (the session of ALMOX1, a parameter list without any password).
#pragma once

#include "DemoServer.h"
#include "UiTestSupport.h"

#include "platform/db/Database.h"

#include <QLineEdit>

namespace identitytest {

class IdentityTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    host = server.attachAs(QStringLiteral("ALMOX1"));
  }

  void TearDown() override {
    host = {};
    UiTest::TearDown();
  }

  static QString passwordOf(const QString& user) {
    return screentest::DemoServer::demoPassword(user);
  }

  // Nothing the user saw, and nothing left in the second session's parameters, carries the
  // password.
  void expectPasswordNowhere(const QString& password, const db::Database& login) {
    ASSERT_FALSE(password.isEmpty());
    for (const ui::Message& m : dialogs.shown())
      EXPECT_FALSE(m.text.contains(password, Qt::CaseInsensitive)) << m.text.toStdString();
    EXPECT_FALSE(login.params().join('\n').contains(password, Qt::CaseInsensitive));
  }

  screentest::DemoServer server;
  screentest::HostConnection host;
};

}  // namespace identitytest
