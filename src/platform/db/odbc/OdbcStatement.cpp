// Statements of the ODBC driver: preparing each step, binding markers, running steps and queries.
#include "OdbcStatement.h"

#include "OdbcConnection.h"

#include "../Values.h"
#include "../sqlite/Steps.h"

#include <cmath>

namespace db::odbc {

namespace {

using As = ColumnReading::As;

// Widths above these are read whole in pieces, not in blocks.
constexpr SQLULEN kMaxBlockText = 4000;
constexpr SQLULEN kMaxBlockBinary = 8000;

// Exact types such as DECIMAL and BIGINT count too, so their values reach the engine as doubles
// and whole numbers stay exact only up to 2^53.
bool isNumericType(SQLSMALLINT t) {
  switch (t) {
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_DOUBLE:
    case SQL_BIGINT:
    case SQL_TINYINT:
    case SQL_BIT:
      return true;
    default:
      return false;
  }
}

// SQL_DATE and SQL_TIMESTAMP are the ODBC 2 codes and the SQL_TYPE_ names those of ODBC 3; a
// driver may report either.
bool isDateType(SQLSMALLINT t) {
  return t == SQL_TYPE_DATE || t == SQL_TYPE_TIMESTAMP || t == SQL_DATE || t == SQL_TIMESTAMP;
}

bool isBinaryType(SQLSMALLINT t) {
  return t == SQL_BINARY || t == SQL_VARBINARY || t == SQL_LONGVARBINARY;
}

// A column of a server that speaks the dialect itself: its SQL type says everything.
void describeServerColumn(SQLSMALLINT type, SQLULEN size, ColumnInfo& info,
                          ColumnReading& reading) {
  if (isNumericType(type)) {
    info.type = FieldType::Float;
    reading.as = As::Number;
  } else if (isDateType(type)) {
    info.type = FieldType::DateTime;
    reading.as = As::Timestamp;
  } else if (type == SQL_LONGVARBINARY) {
    info.type = FieldType::Blob;
    reading.as = As::Binary;
  } else if (isBinaryType(type)) {
    info.type = FieldType::Blob;
    reading.as = As::Binary;
    // A width of 8000 can be bound in blocks. 8001 gives 0, "not bounded", and one such column
    // makes RowReader read the whole result in single rows.
    reading.width = size <= kMaxBlockBinary ? size : 0;
  } else if (type == SQL_LONGVARCHAR || type == SQL_WLONGVARCHAR) {
    info.type = FieldType::Memo;
    reading.as = As::Text;
  } else {
    info.type = FieldType::String;
    reading.as = As::Text;
    reading.width = size <= kMaxBlockText ? size : 0;
  }
}

// A column of a server file: the translation knows its kind; SQLite keeps texts of any length,
// so texts and binaries are read whole.
void describeFileColumn(sqlite::ValueKind kind, const QString& declared, SQLSMALLINT type,
                        ColumnInfo& info, ColumnReading& reading) {
  if (kind == sqlite::ValueKind::Unknown) kind = sqlite::kindOfDeclaredType(declared);
  info.type = sqlite::fieldTypeOf(kind, declared);
  // info.type is already set from the unknown kind, so this fallback decides only how the value is
  // read, not the type reported to the engine.
  if (kind == sqlite::ValueKind::Unknown)  // an expression of no known kind: what the row says
    kind = isNumericType(type)  ? sqlite::ValueKind::Number
           : isBinaryType(type) ? sqlite::ValueKind::Blob
                                : sqlite::ValueKind::Text;
  switch (kind) {
    case sqlite::ValueKind::Number:
      reading.as = As::Number;
      break;
    case sqlite::ValueKind::Date:
      reading.as = As::DayNumber;
      break;
    case sqlite::ValueKind::Blob:
      reading.as = As::Binary;
      break;
    default:
      reading.as = As::Text;
  }
}

}  // namespace

OdbcStatement::OdbcStatement(OdbcConnection* connection, Plan plan)
    : connection_(connection), plan_(std::move(plan)) {
  // One slot per step, empty until handleFor prepares it. The vector keeps this size until
  // connectionClosed, so a step's index is also its handle's index.
  handles_.resize(size_t(plan_.steps.size()));
  // A parameter that is never bound stays an invalid QVariant.
  binds_.resize(plan_.parameters.size());
  if (plan_.translation) {
    query_ = plan_.translation->kind == sqlite::Translation::Kind::Query;
  } else {
    // The server prepares the statement as written; its result columns say whether it is a query.
    SQLHSTMT h = handleFor(0);
    SQLSMALLINT count = 0;
    const SQLRETURN rc = SQLNumResultCols(h, &count);
    if (!SQL_SUCCEEDED(rc)) fail(rc, h);
    query_ = count > 0;
  }
  // For a translated query this prepares step 0 now, so a text the server refuses throws from the
  // constructor; translated writes are prepared when they first run.
  if (query_) describeColumns();
  connection_->statementCreated(this);  // only once nothing can fail any more
}

OdbcStatement::~OdbcStatement() {
  if (!connection_) return;
  finish();
  // The reader goes before handles_, because its destructor still unbinds columns on the statement
  // handle.
  reader_.reset();
  connection_->statementDestroyed(this);
}

// Same order as in the destructor: the reader first, then the handles it points into. The null
// connection_ then marks the statement as detached: execute throws ORA-03114, fetch returns false
// and the destructor returns at once.
void OdbcStatement::connectionClosed() {
  firstRow_.reset();
  cursorOpen_ = false;
  reader_.reset();
  handles_.clear();
  connection_ = nullptr;
}

void OdbcStatement::requireConnection() const {
  if (!connection_)
    throw DatabaseError(QStringLiteral("ORA-03114: not connected to ORACLE"), 3114,
                        ErrorCategory::Connection);
}

void OdbcStatement::fail(SQLRETURN rc, SQLHSTMT statement) const {
  connection_->fail(rc, SQL_HANDLE_STMT, statement);
}

// Prepares a step once and keeps the handle for later executions. The slot is filled only after
// SQLPrepareW succeeded, so after a failure the next call prepares again instead of returning an
// unprepared handle.
SQLHSTMT OdbcStatement::handleFor(int step) {
  Handle& h = handles_[size_t(step)];
  if (!h) {
    Handle fresh = connection_->newStatement();
    const QString& sql = plan_.steps[step].sql;
    const SQLRETURN rc = SQLPrepareW(fresh.get(), wide(sql), SQLINTEGER(sql.size()));
    if (!SQL_SUCCEEDED(rc)) fail(rc, fresh.get());
    h = std::move(fresh);
  }
  return h.get();
}

// Only stores the value; the driver gets it at the next execute. The index is that of the
// parameter, not of a marker, so one call serves every marker of a repeated name.
void OdbcStatement::bind(int index, const QVariant& value) {
  if (index < 0 || index >= binds_.size())
    throw DatabaseError(QStringLiteral("Parameter index %1 out of range").arg(index), 0,
                        ErrorCategory::State);
  binds_[index] = value;
}

void OdbcStatement::bindMarkers(SQLHSTMT statement, const PlanStep& step) {
  // Drops the addresses of the last execution before bound_ replaces the slots they point to. The
  // steps share bound_, so a handle must pass through here again before each SQLExecute.
  SQLFreeStmt(statement, SQL_RESET_PARAMS);
  bound_.assign(size_t(step.markers.size()), BoundValue());  // never grows while bound
  // ODBC numbers markers from 1. With markers {0, 1, 0} three slots are filled, the first and
  // third both from binds_[0].
  for (int k = 0; k < step.markers.size(); ++k)
    bindValue(statement, SQLUSMALLINT(k + 1), binds_.value(step.markers[k]), bound_[size_t(k)]);
}

// The driver gets addresses, not values, and reads them at SQLExecute. So whatever is bound must
// lie in the slot, never in a local variable of this method.
void OdbcStatement::bindValue(SQLHSTMT statement, SQLUSMALLINT number, const QVariant& value,
                              BoundValue& slot) {
  // These defaults describe a NULL text of size 1. A null value and an empty text both go out this
  // way, with just the indicator set.
  SQLSMALLINT cType = SQL_C_WCHAR;
  SQLSMALLINT sqlType = SQL_WVARCHAR;
  SQLULEN size = 1;
  SQLSMALLINT digits = 0;
  SQLPOINTER data = wide(slot.text);
  SQLLEN length = 0;
  auto asNumber = [&](double d) {
    slot.number = d;
    cType = SQL_C_DOUBLE;
    sqlType = SQL_DOUBLE;
    size = 15;
    data = &slot.number;
  };
  if (isNull(value)) {
    slot.indicator = SQL_NULL_DATA;
  } else {
    switch (value.typeId()) {
      case QMetaType::Double:
      case QMetaType::Float:
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
        // Beyond that limit neighbours merge: 9007199254740993 is sent as 9007199254740992.
        asNumber(value.toDouble());  // the server's numbers; codes stay exact up to 2^53
        break;
      case QMetaType::Bool:
        asNumber(value.toBool() ? 1 : 0);
        break;
      case QMetaType::QDateTime:
      case QMetaType::QDate: {
        // A plain date is sent as midnight of that day.
        const QDateTime when = value.typeId() == QMetaType::QDate
                                   ? QDateTime(value.toDate(), QTime(0, 0))
                                   : value.toDateTime();
        if (connection_->dialect() == Dialect::Sqlite) {
          asNumber(toDayNumber(when));  // a server file keeps dates as day numbers
        } else {
          slot.timestamp = timestampOf(when);
          cType = SQL_C_TYPE_TIMESTAMP;
          sqlType = SQL_TYPE_TIMESTAMP;
          // 19 characters hold yyyy-mm-dd hh:mm:ss. With digits at 0 no fraction is declared, and
          // timestampOf leaves the fraction at 0 to match.
          size = 19;
          data = &slot.timestamp;
        }
        break;
      }
      case QMetaType::QByteArray:
        slot.bytes = value.toByteArray();
        cType = SQL_C_BINARY;
        sqlType = SQL_LONGVARBINARY;
        // An empty array reaching this case goes out with indicator 0, so as an empty value and
        // not as NULL; only the declared size is raised to 1.
        size = SQLULEN(qMax<qsizetype>(slot.bytes.size(), 1));
        data = slot.bytes.data();
        length = SQLLEN(slot.bytes.size());
        slot.indicator = length;
        break;
      default:
        slot.text = value.toString();
        if (slot.text.isEmpty()) {  // the empty text is NULL on the server
          slot.indicator = SQL_NULL_DATA;
          break;
        }
        sqlType = slot.text.size() > qsizetype(kMaxBlockText) ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
        // The size counts characters but the length and indicator count bytes: "abc" has size 3
        // and, with a two-byte SQLWCHAR, length 6.
        size = SQLULEN(slot.text.size());
        data = wide(slot.text);
        length = SQLLEN(slot.text.size() * qsizetype(sizeof(SQLWCHAR)));
        slot.indicator = length;
    }
  }
  const SQLRETURN rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, cType, sqlType, size,
                                        digits, data, length, &slot.indicator);
  if (!SQL_SUCCEEDED(rc)) fail(rc, statement);
}

void OdbcStatement::describeColumns() {
  SQLHSTMT h = handleFor(0);
  SQLSMALLINT count = 0;
  SQLRETURN rc = SQLNumResultCols(h, &count);
  if (!SQL_SUCCEEDED(rc)) fail(rc, h);
  // The translation's names and kinds are matched to the driver's columns by position, so they are
  // used only when both counts agree. Otherwise the driver's own description is used.
  const QVector<sqlite::ResultColumn>* known =
      plan_.translation && plan_.translation->columns.size() == count ? &plan_.translation->columns
                                                                      : nullptr;
  columns_.clear();
  readings_.clear();
  for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(count); ++i) {
    SQLWCHAR name[256] = {};
    SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    rc = SQLDescribeColW(h, i, name, 256, &nameLength, &type, &size, &digits, &nullable);
    if (!SQL_SUCCEEDED(rc)) fail(rc, h);
    ColumnInfo info;
    ColumnReading reading;
    // The driver reports the full length of a name even when it had to cut it, so the length is
    // held to the 255 characters that fit before the terminator.
    info.name = known ? (*known)[i - 1].name : fromWide(name, qMin<qsizetype>(nameLength, 255));
    if (connection_->dialect() == Dialect::Sqlite) {
      SQLWCHAR declared[128] = {};
      SQLSMALLINT declaredLength = 0;
      // Unlike SQLDescribeColW, this call takes and returns lengths in bytes, hence sizeof here
      // and the division below.
      SQLColAttributeW(h, i, SQL_DESC_TYPE_NAME, declared, sizeof declared, &declaredLength,
                       nullptr);
      describeFileColumn(known ? (*known)[i - 1].kind : sqlite::ValueKind::Unknown,
                         fromWide(declared, declaredLength / qsizetype(sizeof(SQLWCHAR))), type,
                         info, reading);
    } else {
      describeServerColumn(type, size, info, reading);
    }
    columns_.append(info);
    readings_.append(reading);
  }
}

void OdbcStatement::execute() {
  requireConnection();
  // Closes a cursor left open by the last run, since ODBC refuses to execute a statement whose
  // cursor is still open, and drops the rows not yet taken.
  finish();
  changes_ = 0;
  if (query_) {
    openCursor();
    return;
  }
  if (!plan_.translation) {
    changes_ = runStep(0);
    return;
  }
  // The step index serves plan_.steps and handles_ alike, because sqlitePlan keeps one PlanStep
  // per step of the translation.
  changes_ =
      sqlite::runSteps(*plan_.translation, *connection_, [this](int i) { return runStep(i); });
  // Reached only when runSteps did not throw.
  if (plan_.translation->kind == sqlite::Translation::Kind::Ddl)
    connection_->catalog()->objectsChanged();
}

void OdbcStatement::openCursor() {
  SQLHSTMT h = handleFor(0);
  bindMarkers(h, plan_.steps[0]);
  const SQLRETURN rc = SQLExecute(h);
  if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) fail(rc, h);
  // Set before the reader is made: should that throw, the next finish still closes the cursor.
  cursorOpen_ = true;
  // The reader is kept for later executions, with its bindings and any buffers that have grown.
  // The captured handle stays valid because slot 0 is not replaced while the reader lives.
  if (!reader_)
    reader_ = std::make_unique<RowReader>(
        h, readings_, connection_->rowsetSize(), [this, h](SQLRETURN failed) { fail(failed, h); },
        connection_->bindsUnboundedColumns());
  try {
    // The first row now, so that a failure shows at execution, as on any server.
    QVector<QVariant> first;
    // fetch hands this row out before it asks the reader for more. An empty result closes its
    // cursor right here.
    if (reader_->next(first))
      firstRow_ = std::move(first);
    else
      finish();
  } catch (...) {
    // Closes the cursor before the error goes on, so the statement can be executed again.
    finish();
    throw;
  }
}

bool OdbcStatement::fetch(QVector<QVariant>& row) {
  if (firstRow_) {
    row = std::move(*firstRow_);
    firstRow_.reset();
    return true;
  }
  // After the last row, after finish or once the connection is closed, this reports the end of the
  // rows rather than an error.
  if (!cursorOpen_ || !connection_) return false;
  if (reader_->next(row)) return true;
  finish();
  return false;
}

// May be called repeatedly. SQL_CLOSE ends the cursor but keeps the prepared text and the column
// bindings, so the next execute need not prepare again. The reader's waiting rows are dropped, or
// they would appear in the next result.
void OdbcStatement::finish() {
  firstRow_.reset();
  if (reader_) reader_->clear();
  if (cursorOpen_ && connection_) SQLFreeStmt(handles_[0].get(), SQL_CLOSE);
  cursorOpen_ = false;
}

qint64 OdbcStatement::runStep(int step) {
  SQLHSTMT h = handleFor(step);
  bindMarkers(h, plan_.steps[step]);
  SQLRETURN rc = SQLExecute(h);
  if (rc == SQL_NO_DATA) return 0;  // a searched write that met no row
  if (!SQL_SUCCEEDED(rc)) fail(rc, h);
  SQLSMALLINT resultColumns = 0;
  SQLNumResultCols(h, &resultColumns);
  if (resultColumns > 0) {
    // A procedure call of a block: it runs as its row is read.
    while ((rc = SQLFetch(h)) != SQL_NO_DATA) {
      if (SQL_SUCCEEDED(rc)) continue;
      // The diagnostics are read before the cursor is closed, because the next call on the handle
      // discards them.
      const DatabaseError error =
          errorOf(diagnosticsOf(SQL_HANDLE_STMT, h), connection_->dialect());
      // cursorOpen_ does not cover this cursor, so finish would not close it. It must be closed on
      // both ways out, or the step could not be executed again.
      SQLFreeStmt(h, SQL_CLOSE);
      throw error;
    }
    SQLFreeStmt(h, SQL_CLOSE);
    return 0;
  }
  SQLLEN rows = 0;
  SQLRowCount(h, &rows);
  // A driver that cannot tell the number of rows gives -1, reported as 0.
  return rows > 0 ? rows : 0;
}

}  // namespace db::odbc
