// The server file itself: only a file that carries the server's mark is ever written (any other
// SQLite file stays byte for byte as it was, whoever tries to open it, and the error says it is
// not a server); new server files and their journals are their owner's only, unless the site
// settings share them with a group; a settings file holding a password is not read while others
// may read it.
#include "ServerFixture.h"

#include "platform/db/Error.h"
#include "platform/settings/Settings.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <QFile>
#include <QSettings>

namespace servertest {
namespace {

class ServerFileTest : public ServerFixture {
 protected:
  void TearDown() override {
    qunsetenv("ENTREGA_SERVER_FILE_MODE");
    ServerFixture::TearDown();
  }

  // Another application's database: a table and a row, in SQLite's ordinary journal mode.
  QString plainFile() {
    const QString file = path() + QStringLiteral(".outra");
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "CREATE TABLE CLIENTE (ID INTEGER, NOME TEXT); "
                           "INSERT INTO CLIENTE VALUES (1, 'Fulano');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    return file;
  }

  static QByteArray bytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  static unsigned modeOf(const QString& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.toUtf8().constData(), &info), 0) << file.toStdString();
    return info.st_mode & 0777;
  }

  static std::unique_ptr<db::Database> open(const QString& file, const QStringList& extra = {}) {
    auto d = std::make_unique<db::Database>();
    d->setDatabaseName(QStringLiteral("OTHER_FILE"));
    d->setDriverName(QStringLiteral("ORACLE"));
    d->setParams(QStringList{QStringLiteral("SERVER NAME=") + file} + extra);
    d->open();
    return d;
  }
};

TEST_F(ServerFileTest, AFileThatIsNotAServerIsNeverWritten) {
  addUser("MSOUZA", "segredo7");
  const QString file = plainFile();
  const QByteArray before = bytes(file);
  const QStringList logins[] = {
      {},
      {"USER NAME=MSOUZA", "PASSWORD=segredo7"},
      {"USER NAME=MSOUZA", "PASSWORD=errada12"},
      {"OPEN MODE=CREATE"},
  };
  for (const QStringList& login : logins) {
    try {
      open(file, login);
      ADD_FAILURE() << "opened " << login.join(' ').toStdString();
    } catch (const db::DatabaseError& e) {
      EXPECT_TRUE(e.message().contains(QStringLiteral("não é um servidor")))
          << e.message().toStdString();
      EXPECT_TRUE(e.message().contains(file)) << e.message().toStdString();
    }
    EXPECT_EQ(bytes(file), before) << login.join(' ').toStdString();
  }
  // The server extension does not take it either.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
  sqlite3_enable_load_extension(db, 1);
  char* error = nullptr;
  EXPECT_NE(sqlite3_load_extension(db, ENTREGA_SERVER_EXTENSION, nullptr, &error), SQLITE_OK);
  EXPECT_TRUE(error && QString::fromUtf8(error).contains(QStringLiteral("não é um servidor")));
  sqlite3_free(error);
  sqlite3_close(db);
  EXPECT_EQ(bytes(file), before);
}

TEST_F(ServerFileTest, AnEmptyFileIsAServerOnlyWhenOneIsBeingMade) {
  const QString file = path() + QStringLiteral(".vazio");
  QFile(file).open(QIODevice::WriteOnly);
  EXPECT_THROW(open(file), db::DatabaseError);
  EXPECT_EQ(QFileInfo(file).size(), 0);
}

TEST_F(ServerFileTest, ANewServerAndItsJournalsAreTheOwnersOnly) {
  EXPECT_EQ(modeOf(path()), 0600u);
  auto d = owner();
  exec(*d, "UPDATE ORVEX.CONFIG_ORVEX SET PLANO_CONTAS_UNIFICADO = 1");
  EXPECT_EQ(modeOf(path() + "-wal"), 0600u);
  EXPECT_EQ(modeOf(path() + "-shm"), 0600u);
}

TEST_F(ServerFileTest, ASiteSharesItsServerWithAGroupByItsSettings) {
  qputenv("ENTREGA_SERVER_FILE_MODE", "0660");
  const QString shared = path() + QStringLiteral(".grupo");
  server::initServerFile(shared, server::HashCost::Minimum);
  EXPECT_EQ(modeOf(shared), 0660u);
  qputenv("ENTREGA_SERVER_FILE_MODE", "0777");  // execute bits are no file mode of a server
  const QString other = path() + QStringLiteral(".outro");
  server::initServerFile(other, server::HashCost::Minimum);
  EXPECT_EQ(modeOf(other), 0600u);
}

// As ssh does with a key: a settings file with a password that others may read is not used.
TEST_F(ServerFileTest, ASettingsFileWithAPasswordOthersMayReadIsRefused) {
  settings::setValue(settings::Key::Password, QStringLiteral("segredo7"));
  const QString file = settings::filePath();
  EXPECT_EQ(modeOf(file), 0600u);
  EXPECT_EQ(settings::value(settings::Key::Password), "segredo7");
  for (const mode_t open : {mode_t(0644), mode_t(0640), mode_t(0606)}) {
    ::chmod(file.toUtf8().constData(), open);
    try {
      settings::value(settings::Key::ServerName);
      ADD_FAILURE() << "read with mode " << std::oct << open;
    } catch (const settings::SettingsError& e) {
      const QString message = QString::fromUtf8(e.what());
      EXPECT_TRUE(message.contains(file)) << e.what();
      EXPECT_TRUE(message.contains(QStringLiteral("chmod 600"))) << e.what();
    }
  }
  // Without a password in it, a readable file is fine.
  {
    QSettings edit(file, QSettings::IniFormat);
    edit.remove(QStringLiteral("server/password"));
    edit.setValue(QStringLiteral("server/name"), QStringLiteral("/srv/entrega.db"));
  }
  ::chmod(file.toUtf8().constData(), 0644);
  EXPECT_EQ(settings::value(settings::Key::ServerName), "/srv/entrega.db");
}

}  // namespace
}  // namespace servertest
