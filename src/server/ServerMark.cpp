// The mark that tells a server file from any other SQLite file: the header's application id.
// A file without it is never written by the server.
#include "Internal.h"

#include "platform/db/Error.h"

#include <sqlite3.h>

namespace server {

namespace {

// "ENTR" in the header's application id field.
constexpr qint64 kServerMark = 0x454E5452;

[[noreturn]] void refuseFile(sqlite3* db) {
  const QString file = QString::fromUtf8(sqlite3_db_filename(db, "main"));
  throw db::DatabaseError(
      QStringLiteral("ORA-20028: O arquivo %1 não é um servidor deste produto (não tem a marca de "
                     "servidor); nada foi gravado nele.")
          .arg(file),
      20028, db::ErrorCategory::Connection);
}

}  // namespace

FileKind requireServerFile(sqlite3* db, bool creating) {
  FileKind kind = FileKind::Foreign;
  try {
    native::Statement mark(db, "PRAGMA application_id");
    if (mark.step() && mark.integer(0) == kServerMark) return FileKind::Server;
    native::Statement objects(db,
                              "SELECT COUNT(*), COUNT(CASE WHEN name = 'ORVEX.SENHA' THEN 1 "
                              "END) FROM sqlite_master");
    objects.step();
    if (objects.integer(1) > 0)
      kind = FileKind::Server;
    else if (objects.integer(0) == 0)
      kind = FileKind::Empty;
  } catch (const db::DatabaseError& e) {
    if (e.category() == db::ErrorCategory::Connection) throw;  // busy: say so
    refuseFile(db);                                            // not even a SQLite file
  }
  if (kind == FileKind::Foreign || (kind == FileKind::Empty && !creating)) refuseFile(db);
  return kind;
}

void markAsServer(sqlite3* db) {
  native::exec(db, QStringLiteral("PRAGMA application_id = %1").arg(kServerMark));
}

}  // namespace server
