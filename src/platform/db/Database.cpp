// Databases: alias, parameter list, own connection or adopted handle.
#include "Database.h"

#include "DataSet.h"
#include "Error.h"
#include "Logging.h"

#include <QRegularExpression>

namespace db {

namespace {

// The key is the trimmed text before the first '=', so " USER = x" has the key "USER". A line with
// no '=' is a key as a whole, with an empty value.
QString keyOf(const QString& line) {
  return line.section(QLatin1Char('='), 0, 0).trimmed();
}

}  // namespace

// A null session means the default one. The database registers itself there and its destructor
// goes back to it, so the session must outlive the database.
Database::Database(QObject* parent, Session* session)
    : QObject(parent), session_(session ? session : &Session::defaultSession()) {
  session_->addDatabase(this);
}

Database::~Database() {
  // An exception leaving a destructor would end the program, so whatever closing raises stops here
  // and the session entry is still removed.
  try {
    close();
  } catch (...) {
    // A failing close while destroying has nobody to report to.
  }
  session_->removeDatabase(this);
}

void Database::setDatabaseName(const QString& alias) {
  if (connected())
    throw DatabaseError(QStringLiteral("Cannot rename a connected database"), 0,
                        ErrorCategory::State);
  databaseName_ = alias;
}

void Database::setParams(const QStringList& lines) {
  if (connected())
    throw DatabaseError(QStringLiteral("Cannot change the parameters of a connected database"), 0,
                        ErrorCategory::State);
  params_ = lines;
}

// The first matching line wins. Only the first '=' separates, so "A=b=c" gives "b=c".
QString Database::paramValue(const QString& key) const {
  for (const QString& line : params_)
    if (keyOf(line).compare(key, Qt::CaseInsensitive) == 0)
      return line.section(QLatin1Char('='), 1);
  return {};
}

// Rewrites the first line with this key in place, so the order of the list is kept, and appends a
// line when there is none.
void Database::setParamValue(const QString& key, const QString& value) {
  for (QString& line : params_) {
    if (keyOf(line).compare(key, Qt::CaseInsensitive) == 0) {
      line = key + QLatin1Char('=') + value;
      return;
    }
  }
  params_.append(key + QLatin1Char('=') + value);
}

// Lines with an empty key are skipped. A key repeated on a later line overwrites the earlier value
// in the map.
ConnectParams Database::connectParams() const {
  ConnectParams result;
  for (const QString& line : params_) {
    const QString key = keyOf(line);
    if (!key.isEmpty()) result.insert(key.toUpper(), line.section(QLatin1Char('='), 1));
  }
  return result;
}

void Database::open() {
  if (connected()) return;
  ownHandle_ = session_->connect(driverName_, connectParams());
  // The handle is set before the event runs, so a handler that calls connection() finds the
  // database connected and does not open it again.
  handle_ = ownHandle_.get();
  if (afterConnect) {
    try {
      afterConnect(*this);
    } catch (...) {
      // A failing handler undoes the connection, so the caller sees the error and the database is
      // left unconnected.
      handle_ = nullptr;
      ownHandle_.reset();
      throw;
    }
  }
}

// Data sets go first, while the connection they read from still exists. Resetting the own handle
// does nothing when the current one was adopted, so an adopted connection stays open.
void Database::close() {
  closeDataSets();
  handle_ = nullptr;
  ownHandle_.reset();
}

void Database::attach(ConnectionHandle* handle) {
  if (!handle)
    throw DatabaseError(QStringLiteral("Invalid database handle"), 0, ErrorCategory::State);
  // Both checks come before the close, so a refused handle leaves the current connection as it
  // was.
  if (handle->session() != session_)
    throw DatabaseError(QStringLiteral("Database handle owned by a different session"), 0,
                        ErrorCategory::State);
  if (connected()) close();
  handle_ = handle;
  // A connection this database opens later (or a copy of its parameters) goes to the same
  // server through the same driver.
  driverName_ = handle->driverName();
}

void Database::detach() {
  if (ownHandle_) return;  // an own connection is closed, not detached
  closeDataSets();
  handle_ = nullptr;
}

// Because this opens on demand, startTransaction() can be the first call on an unconnected
// database, while inTransaction() answers false without connecting.
DriverConnection& Database::connection() {
  open();
  return handle_->connection();
}

bool Database::inTransaction() {
  return connected() && handle_->connection().inTransaction();
}
void Database::startTransaction() {
  connection().startTransaction();
}
void Database::commit() {
  connection().commit();
}
void Database::rollback() {
  connection().rollback();
}

void Database::setRole(const QString& role, const QString& password) {
  // The role name becomes part of the statement text, unlike the bound password, so the pattern
  // asks for a letter and at most 29 more letters, digits, '_', '$' or '#'. It is tested before
  // connection(), so a refused name opens nothing.
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]{0,29}$"));
  if (!plain.match(role).hasMatch())
    throw DatabaseError(QStringLiteral("ORA-01919: role '%1' does not exist").arg(role), 1919,
                        ErrorCategory::Auth);
  qCDebug(lcDb).noquote() << "set role:" << role.toUpper();
  connection().setRole(role.toUpper(), password);
}

void Database::closeDataSets() {
  // Closing a data set unregisters it, so walk a copy.
  const QList<DataSet*> open = dataSets_;
  for (DataSet* d : open) d->close();
}

// Registering twice keeps one entry. The list holds plain pointers and does not own the data sets.
void Database::registerDataSet(DataSet* dataSet) {
  if (!dataSets_.contains(dataSet)) dataSets_.append(dataSet);
}

void Database::unregisterDataSet(DataSet* dataSet) {
  dataSets_.removeAll(dataSet);
}

Database& databaseFor(const QString& alias) {
  return Session::defaultSession().database(alias);
}

}  // namespace db
