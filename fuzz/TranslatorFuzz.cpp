// Fuzz target: a statement of the server's Oracle dialect, translated (tokenizer, parser, rewrite
// passes, printer) on a server file with the product's schemas, and every translated step
// prepared (never run) by SQLite. The translator may refuse a statement only with a
// DatabaseError; a translation must bind only the parameters it declares.
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/sqlite/SqliteDriver.h"
#include "server/Server.h"

#include <sqlite3.h>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Longer inputs only make the runs slower; real statements of the screens are far shorter.
constexpr size_t kMaxStatement = 4096;
// The translation cache lives as long as a server file has connections and keeps every text it
// saw; a fresh connection now and then keeps the fuzzer's memory flat.
constexpr int kInputsPerConnection = 2000;

QString serverFile;
std::unique_ptr<db::Database> database;
int inputsOnConnection = 0;

db::sqlite::SqliteConnection& connection() {
  if (!database || ++inputsOnConnection > kInputsPerConnection) {
    database.reset();
    database = server::openAsOwner(serverFile);
    inputsOnConnection = 0;
  }
  return dynamic_cast<db::sqlite::SqliteConnection&>(database->connection());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static QTemporaryDir folder;
  serverFile = folder.filePath(QStringLiteral("fuzz.db"));
  server::initServerFile(serverFile, server::HashCost::Minimum);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxStatement) return -1;
  const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  db::sqlite::SqliteConnection& c = connection();
  std::shared_ptr<const db::sqlite::Translation> translation;
  try {
    translation = c.translation(sql);
  } catch (const db::DatabaseError&) {
    return 0;  // refused, as it should be, with the engine's error
  }
  for (const db::sqlite::Step& step : translation->steps) {
    if (step.kind != db::sqlite::Step::Kind::Sql) continue;
    const QByteArray text = step.sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(c.handle(), text.constData(), int(text.size()), 0, &statement,
                           nullptr) == SQLITE_OK &&
        statement &&
        sqlite3_bind_parameter_count(statement) > int(translation->parameters.size())) {
      std::fprintf(stderr, "step binds %d parameters, the translation declares %d:\n%s\n",
                   sqlite3_bind_parameter_count(statement), int(translation->parameters.size()),
                   text.constData());
      std::abort();
    }
    sqlite3_finalize(statement);
  }
  return 0;
}
