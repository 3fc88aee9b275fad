// The server creates files and demo data and hands back what it generated: the passwords log in
// and the role password is the one in force, while the client's settings file stays untouched.
#include "ServerFixture.h"

#include "platform/db/Error.h"
#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace servertest {
namespace {

class DemoPasswordsTest : public ServerFixture {};

TEST_F(DemoPasswordsTest, ReturnedNotStored) {
  ASSERT_FALSE(rolePassword().isEmpty());
  const server::DemoResult demo = withDemo();
  EXPECT_FALSE(QFile::exists(settings::filePath())) << settings::filePath().toStdString();
  EXPECT_EQ(demo.rolePassword, rolePassword());  // the fixture passed the file's own
  ASSERT_EQ(demo.passwords.size(), 5);
  for (auto it = demo.passwords.cbegin(); it != demo.passwords.cend(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    auto d = connectAs(it.key(), it.value());
    EXPECT_EQ(scalar(*d, "select user \"USER\" from dual").toString(), it.key());
    EXPECT_NO_THROW(exec(*d, "SET ROLE ORVEX_USER IDENTIFIED BY " + demo.rolePassword));
  }
  EXPECT_THROW(connectAs(server::kDemoAccount, demo.passwords.value("ALMOX1")), db::DatabaseError);
}

TEST_F(DemoPasswordsTest, NewRolePasswordWhenNoneIsGiven) {
  const QDir folder = QFileInfo(path()).dir();
  const QString role =
      server::initServerFile(folder.filePath("other.db"), server::HashCost::Minimum);
  EXPECT_EQ(role.size(), rolePassword().size());
  EXPECT_NE(role, rolePassword());
  EXPECT_EQ(server::initServerFile(folder.filePath("third.db"), server::HashCost::Minimum, "dado9"),
            "dado9");
  EXPECT_FALSE(QFile::exists(settings::filePath()));
}

}  // namespace
}  // namespace servertest
