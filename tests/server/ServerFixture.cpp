// Server test fixture and statement helpers.
#include "ServerFixture.h"

#include "platform/db/Query.h"

#include <QAtomicInt>

namespace servertest {

// Gives each test its own server file in a temporary directory and the means to talk to it. SetUp
// creates the file and keeps its path and role password, which the other methods use to open
// connections, add users and load demo data. The free functions take an open database but reach it
// again by its name when they build a query or procedure, so that name has to be unique among the
// open connections.
void ServerFixture::SetUp() {
  dir_ = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(dir_->isValid());
  qputenv("ENTREGA_CONFIG", dir_->filePath(QStringLiteral("entrega.conf")).toUtf8());
  qunsetenv("ENTREGA_ROLE_PASSWORD");
  path_ = dir_->filePath(QStringLiteral("server.db"));
  rolePassword_ = server::initServerFile(path_, server::HashCost::Minimum);
}

void ServerFixture::TearDown() {
  // Removing the directory deletes the server file with it, so connections have to be closed by
  // now, as locals of the test body are.
  dir_.reset();
}

server::DemoResult ServerFixture::withDemo() {
  auto database = owner();
  server::DemoOptions options;
  options.cost = server::HashCost::Minimum;
  options.rolePassword = rolePassword_;
  return server::createDemoData(*database, options);
}

std::unique_ptr<db::Database> ServerFixture::owner() const {
  return server::openAsOwner(path_);
}

std::unique_ptr<db::Database> ServerFixture::connectAs(const QString& user,
                                                       const QString& password) const {
  // The counter is shared by the whole process and gives TEST_USER_0, TEST_USER_1 and so on, so
  // two users connected at once are not mixed up when a query looks up its database by name.
  static QAtomicInt next = 0;
  auto database = std::make_unique<db::Database>();
  database->setDatabaseName(QStringLiteral("TEST_USER_%1").arg(next.fetchAndAddRelaxed(1)));
  database->setDriverName(QStringLiteral("ORACLE"));
  database->setParams({QStringLiteral("SERVER NAME=") + path_, QStringLiteral("USER NAME=") + user,
                       QStringLiteral("PASSWORD=") + password});
  // A refused login leaves here as a db::DatabaseError, and the unique_ptr frees the unopened
  // database.
  database->open();
  return database;
}

void ServerFixture::addUser(const QString& name, const QString& password) {
  auto database = owner();
  server::setUserPassword(*database, name, password, server::HashCost::Minimum);
}

QString ServerFixture::rolePassword() const {
  return rolePassword_;
}

namespace {

std::unique_ptr<db::Query> prepare(db::Database& database, const QString& sql,
                                   const QVariantMap& binds) {
  auto query = db::makeTempQuery(database.databaseName());
  query->setSqlText(sql);
  for (auto it = binds.cbegin(); it != binds.cend(); ++it)
    query->paramByName(it.key()).setValue(it.value());
  return query;
}

}  // namespace

QVariant scalar(db::Database& database, const QString& sql, const QVariantMap& binds) {
  auto query = prepare(database, sql, binds);
  query->open();
  // An empty result gives a default QVariant, which is null and turns into 0 with toInt(), so a
  // missing row can look like a zero.
  return query->isEmpty() ? QVariant() : query->field(0).value();
}

QList<QVariantList> rows(db::Database& database, const QString& sql, const QVariantMap& binds) {
  auto query = prepare(database, sql, binds);
  query->open();
  QList<QVariantList> out;
  for (query->first(); !query->eof(); query->next()) {
    QVariantList row;
    for (int i = 0; i < query->fieldCount(); ++i) row << query->field(i).value();
    out << row;
  }
  return out;
}

void exec(db::Database& database, const QString& sql, const QVariantMap& binds) {
  prepare(database, sql, binds)->execSql();
}

void confirmDelivery(db::Database& database, int year, int number, const QString& user) {
  db::StoredProc proc(nullptr, database.databaseName());
  proc.storedProcName = QStringLiteral("ORVEX_MAT.CONFIRMAR_SAIDA_MATERIAL");
  proc.params().add(QStringLiteral("ANO_REQUISICAO#"));
  proc.params().add(QStringLiteral("NUMERO_REQUISICAO#"));
  proc.params().add(QStringLiteral("USUARIO#"));
  proc.paramByName(QStringLiteral("ANO_REQUISICAO#")).setAsInteger(year);
  proc.paramByName(QStringLiteral("NUMERO_REQUISICAO#")).setAsInteger(number);
  proc.paramByName(QStringLiteral("USUARIO#")).setAsString(user);
  proc.execProc();
}

}  // namespace servertest
