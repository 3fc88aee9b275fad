// Queries, update statements, stored procedures, temporary queries and savepoints.
#include "Query.h"

#include "Database.h"
#include "Error.h"
#include "Logging.h"

#include <QElapsedTimer>
#include <QRegularExpression>

namespace db {

// Runs SQL on the database an alias names. setSql derives the parameter list from the text;
// openCursor and execSql then take the statement from prepared(), bind the current values by name
// and execute it, so a repeated run with new values prepares nothing again. Cached updates go
// through startApply, applyRecord per record and finishApply, which write with temporary queries.
// StoredProc sends its call through such a query too, and SavepointGuard brackets a block of
// writes.
Query::Query(QObject* parent, const QString& databaseName)
    : DataSet(parent), databaseName_(databaseName) {}

// Errors are swallowed because an exception leaving a destructor ends the process. If close fails
// before closeCursor has unregistered the query, openOn_ is still set and the last line does it,
// so the database keeps no pointer to a dead query.
Query::~Query() {
  try {
    close();
  } catch (...) {
  }
  if (openOn_) openOn_->unregisterDataSet(this);
}

void Query::setDatabaseName(const QString& alias) {
  close();
  unprepare();
  databaseName_ = alias;
}

Database& Query::database() const {
  return databaseFor(databaseName_);
}

void Query::setSql(const QStringList& lines) {
  // The cursor is closed while its statement still exists; unprepare then drops the statement and
  // the slots that belong to the old text.
  close();
  unprepare();
  sql_ = lines;
  text_.clear();
  for (const QString& line : sql_) {
    text_ += line;
    text_ += QLatin1String("\r\n");
  }
  params_.rebuild(scanParameterNames(text_));
}

void Query::setSqlText(const QString& text) {
  QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  // A final line break ends the last line and opens no new one: the split of "a\r\n" gives "a" and
  // an empty piece, which is dropped.
  if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))) lines.removeLast();
  setSql(lines);
}

void Query::addSql(const QString& line) {
  QStringList lines = sql_;
  lines.append(line);
  setSql(lines);
}

QString Query::sqlText() const {
  return text_;
}

void Query::unprepare() {
  statement_.reset();
  preparedOn_ = 0;
  paramSlots_.clear();
}

DriverStatement& Query::prepared() {
  Database& db = database();
  DriverConnection& connection = db.connection();
  // After a reconnect the handle has another serial, so a statement of the old connection is not
  // reused. The old one is dropped before preparing: if prepare raises, none is left and the next
  // call tries again.
  if (!statement_ || preparedOn_ != db.handle()->serial()) {
    statement_.reset();
    statement_ = connection.prepare(sqlText());
    preparedOn_ = db.handle()->serial();
  }
  return *statement_;
}

void Query::bindParams(DriverStatement& statement) {
  const QStringList& names = statement.parameterNames();
  if (paramSlots_.size() != names.size()) paramSlots_ = QVector<int>(names.size(), -1);
  // Reading through a const reference keeps the index operator from detaching a shared list.
  const Params& params = params_;
  for (int i = 0; i < names.size(); ++i) {
    // Where the parameter was found last time, while it still stands there under that name.
    int& slot = paramSlots_[i];
    if (slot < 0 || slot >= params.count() || params[slot].name() != names[i])
      slot = params.indexOf(names[i]);
    // A name without a parameter in the list is bound as null and raises no error.
    statement.bind(i, slot >= 0 ? params[slot].bindValue() : QVariant());
  }
}

void Query::openCursor(QVector<ColumnInfo>& columns) {
  if (sql_.isEmpty())
    throw DatabaseError(QStringLiteral("No SQL statement available"), 0, ErrorCategory::State);
  DriverStatement& statement = prepared();
  bindParams(statement);
  QElapsedTimer timer;
  timer.start();
  statement.execute();
  qCDebug(lcDb).noquote() << "open:" << loggableSql(sqlText()) << "|" << timer.elapsed() << "ms";
  columns = statement.columns();
  // Registered last, so a failed prepare or execute leaves nothing to undo. The database is
  // remembered so that closing needs no look-up by alias.
  openOn_ = &database();
  openOn_->registerDataSet(this);
}

bool Query::fetchRow(QVector<QVariant>& row) {
  return statement_ && statement_->fetch(row);
}

void Query::closeCursor() {
  // The statement stays prepared for the next open; only its result is finished.
  if (statement_) statement_->finish();
  if (openOn_) openOn_->unregisterDataSet(this);
  openOn_ = nullptr;
}

void Query::execSql() {
  if (sql_.isEmpty())
    throw DatabaseError(QStringLiteral("No SQL statement available"), 0, ErrorCategory::State);
  DriverStatement& statement = prepared();
  bindParams(statement);
  QElapsedTimer timer;
  timer.start();
  statement.execute();
  rowsAffected_ = statement.rowsAffected();
  qCDebug(lcDb).noquote() << "exec:" << loggableSql(sqlText()) << "|" << rowsAffected_ << "rows,"
                          << timer.elapsed() << "ms";
  statement.finish();
}

void Query::startApply() {
  if (applyScope() == ApplyScope::OwnSavepoint)
    database().connection().savepoint(QStringLiteral("cached_updates"));
  applying_ = std::make_unique<std::array<ApplyStatement, 4>>();
}

void Query::finishApply(bool success) {
  applying_.reset();
  if (applyScope() != ApplyScope::OwnSavepoint) return;  // the caller's savepoint decides
  DriverConnection& c = database().connection();
  // Rolling back undoes the writes but leaves the savepoint itself standing, so the release
  // follows in both cases.
  if (!success) c.rollbackToSavepoint(QStringLiteral("cached_updates"));
  c.releaseSavepoint(QStringLiteral("cached_updates"));
}

void Query::applyRecord(UpdateStatus status, const QVector<QVariant>& values,
                        const QVector<QVariant>& original) {
  if (!updateObject())
    throw DatabaseError(QStringLiteral("No update object for cached updates"), 0,
                        ErrorCategory::State);
  const UpdateSql& update = *updateObject();
  const QStringList& lines = status == UpdateStatus::Modified   ? update.modifySql
                             : status == UpdateStatus::Inserted ? update.insertSql
                                                                : update.deleteSql;
  if (lines.isEmpty()) return;  // nothing to write for this kind of change
  ApplyStatement& a = (*applying_)[size_t(status)];
  if (!a.query) {
    // Prepared once per apply: ":NAME" takes the new value of field NAME, ":OLD_NAME" the old.
    a.query = makeTempQuery(databaseName_);
    a.query->setSql(lines);
    for (const Param& p : a.query->params()) {
      QString name = p.name();
      const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
      // For :OLD_ID the prefix is cut and field ID is looked up, with its original value to be
      // taken; :ID takes the new value of the same field.
      if (old) name = name.mid(4);
      const Field* f = findField(name);
      a.fields.append(f ? f->index() : -1);
      a.old.append(old);
    }
  }
  // The same query serves all records of this kind, so parameters with a field are set anew each
  // time, nulls included, and none keeps the previous record's value.
  Params& params = a.query->params();
  for (int i = 0; i < params.count(); ++i)
    if (a.fields[i] >= 0) params[i].setValue((a.old[i] ? original : values).value(a.fields[i]));
  a.query->execSql();
}

StoredProc::StoredProc(QObject* parent, const QString& alias)
    : QObject(parent), databaseName(alias) {}

QString procedureCallSql(const QString& procedure, const QStringList& paramNames) {
  QStringList args;
  // For procedure P with A and B the block reads BEGIN P(A => :A, B => :B); END; so the order of
  // the parameters does not matter.
  for (const QString& name : paramNames) args << name + QStringLiteral(" => :") + name;
  return QStringLiteral("BEGIN %1(%2); END;").arg(procedure, args.join(QStringLiteral(", ")));
}

void StoredProc::execProc() {
  QStringList names;
  for (const Param& p : params_) names << p.name();
  auto q = makeTempQuery(databaseName);
  q->setSql({procedureCallSql(storedProcName, names)});
  for (const Param& p : params_) q->paramByName(p.name()) = p;
  q->execSql();
}

std::unique_ptr<Query> makeTempQuery(const QString& databaseName) {
  return std::make_unique<Query>(nullptr, databaseName);
}

SavepointGuard::SavepointGuard(Database& database, const QString& name)
    : connection_(&database.connection()), name_(name) {
  connection_->savepoint(name_);
}

SavepointGuard::~SavepointGuard() {
  if (done_) return;
  // This may run while another exception unwinds the stack, so a failing rollback must not raise a
  // second one.
  try {
    connection_->rollbackToSavepoint(name_);
    connection_->releaseSavepoint(name_);
  } catch (...) {
  }
}

void SavepointGuard::release() {
  connection_->releaseSavepoint(name_);
  // Set only after the release succeeded; if that raises, the destructor still rolls back.
  done_ = true;
}

}  // namespace db
