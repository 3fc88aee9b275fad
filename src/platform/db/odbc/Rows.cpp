// Block and single-row reading of query results, and the conversions of their values.
#include "Rows.h"

#include "../Error.h"
#include "../Values.h"

#include <cstring>

namespace db::odbc {

namespace {

using As = ColumnReading::As;

constexpr SQLLEN kPiece = 4096;       // bytes read per SQLGetData call of a long value
constexpr SQLLEN kFirstBytes = 1024;  // a bound buffer of a column of no bounded width, at first
constexpr SQLLEN kMaxBound = 65536;   // a bound buffer grows to this at most

bool isVariable(As as) {
  return as == As::Text || as == As::Binary;
}

SQLSMALLINT cTypeOf(As as) {
  switch (as) {
    case As::Number:
    case As::DayNumber:
      return SQL_C_DOUBLE;
    case As::Timestamp:
      return SQL_C_TYPE_TIMESTAMP;
    case As::Text:
      return SQL_C_WCHAR;
    case As::Binary:
      return SQL_C_BINARY;
  }
  return SQL_C_WCHAR;
}

// The bytes of the terminator the driver writes after a text.
SQLLEN terminatorOf(As as) {
  return as == As::Text ? SQLLEN(sizeof(SQLWCHAR)) : 0;
}

// A text of width 10 takes (10 + 1) * 2 = 22 bytes with a two-byte SQLWCHAR, as the driver adds a
// terminator; a binary of width 10 takes 10.
SQLLEN elementSizeOf(const ColumnReading& c) {
  const SQLLEN width = SQLLEN(c.width);
  switch (c.as) {
    case As::Number:
    case As::DayNumber:
      return sizeof(double);
    case As::Timestamp:
      return sizeof(SQL_TIMESTAMP_STRUCT);
    case As::Text:
      return width > 0 ? (width + 1) * SQLLEN(sizeof(SQLWCHAR)) : kFirstBytes;
    case As::Binary:
      return width > 0 ? width : kFirstBytes;
  }
  return 0;
}

QVariant numberValue(double d, As as) {
  return as == As::DayNumber ? QVariant(fromDayNumber(d)) : QVariant(d);
}

// Raised where a cut value cannot be read again, so that it never passes for the whole one.
[[noreturn]] void truncated() {
  throw DatabaseError(QStringLiteral("A value is longer than its column's declared size"), 0,
                      ErrorCategory::Conversion);
}

}  // namespace

// The fraction is in nanoseconds: 123456789 becomes 123 milliseconds, the rest is dropped.
QDateTime dateTimeOf(const SQL_TIMESTAMP_STRUCT& ts) {
  return QDateTime(QDate(ts.year, ts.month, ts.day),
                   QTime(ts.hour, ts.minute, ts.second, int(ts.fraction / 1000000)));
}

SQL_TIMESTAMP_STRUCT timestampOf(const QDateTime& dateTime) {
  const QDate d = dateTime.date();
  const QTime t = dateTime.time();
  SQL_TIMESTAMP_STRUCT ts{};
  ts.year = SQLSMALLINT(d.year());
  ts.month = SQLUSMALLINT(d.month());
  ts.day = SQLUSMALLINT(d.day());
  ts.hour = SQLUSMALLINT(t.hour());
  ts.minute = SQLUSMALLINT(t.minute());
  ts.second = SQLUSMALLINT(t.second());
  return ts;
}

RowReader::RowReader(SQLHSTMT statement, QVector<ColumnReading> columns, int blockRows,
                     FailureHandler fail, bool rereadsBound)
    : statement_(statement),
      columns_(std::move(columns)),
      blockRows_(blockRows),
      fail_(std::move(fail)),
      recent_(size_t(columns_.size())) {
  // One text or binary column without a bounded width is enough to give up blocks for all columns.
  // Numbers and dates also have width 0, but their buffers are of fixed size.
  for (const ColumnReading& c : columns_)
    if (isVariable(c.as) && c.width == 0) blockRows_ = 1;
  if (blockRows_ <= 1) {
    blockRows_ = 1;
    bound_ = rereadsBound;
    // Nothing is bound on this path: buffers_ stays empty, which tells the destructor that it has
    // nothing to undo.
    if (!bound_) return;
  } else {
    auto set = [&](SQLINTEGER attribute, SQLPOINTER value) {
      const SQLRETURN rc = SQLSetStmtAttrW(statement_, attribute, value, 0);
      if (!SQL_SUCCEEDED(rc)) fail_(rc);
    };
    set(SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN));
    set(SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(blockRows_)));
    set(SQL_ATTR_ROWS_FETCHED_PTR, &fetched_);
  }
  // Sized before the loop, since bind moves each new buffer into its existing place.
  buffers_.resize(size_t(columns_.size()));
  for (int i = 0; i < columns_.size(); ++i) bind(i, elementSizeOf(columns_[i]), blockRows_);
}

// The driver still holds addresses of buffers_ and, for blocks, of fetched_. They are withdrawn
// here, so the statement handle must outlive the reader.
RowReader::~RowReader() {
  if (buffers_.empty()) return;
  // The statement may be run again by another reader: leave it as it was.
  SQLFreeStmt(statement_, SQL_UNBIND);
  if (blockRows_ <= 1) return;
  SQLSetStmtAttrW(statement_, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(1)), 0);
  SQLSetStmtAttrW(statement_, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
}

void RowReader::bind(int column, SQLLEN elementSize, int rows) {
  // The column's buffers change only once the driver took the new ones: a refused binding
  // leaves the driver pointing at the old, still alive.
  Buffer b;
  b.elementSize = elementSize;
  b.data.assign(size_t(elementSize) * size_t(rows), 0);
  b.indicators.assign(size_t(rows), 0);
  const SQLRETURN rc =
      SQLBindCol(statement_, SQLUSMALLINT(column + 1), cTypeOf(columns_[column].as), b.data.data(),
                 b.elementSize, b.indicators.data());
  if (!SQL_SUCCEEDED(rc)) fail_(rc);
  // Moving the vectors keeps their heap storage, so the addresses just given to SQLBindCol stay
  // valid.
  buffers_[size_t(column)] = std::move(b);
}

bool RowReader::next(QVector<QVariant>& row) {
  if (blockRows_ <= 1) return bound_ ? fetchBoundRow(row) : fetchRow(row);
  // A block is fetched only when all rows of the last one are handed out.
  if (pending_.empty() && !fetchBlock()) return false;
  row = std::move(pending_.front());
  pending_.pop_front();
  return true;
}

bool RowReader::fetchBlock() {
  fetched_ = 0;
  const SQLRETURN rc = SQLFetch(statement_);
  if (rc == SQL_NO_DATA) return false;
  if (!SQL_SUCCEEDED(rc)) fail_(rc);
  // The driver writes the row count through SQL_ATTR_ROWS_FETCHED_PTR. The last block may be
  // short: 250 rows in blocks of 100 come as 100, 100 and 50.
  for (SQLULEN r = 0; r < fetched_; ++r) {
    QVector<QVariant> row;
    row.reserve(columns_.size());
    // Values are converted at once, because the next SQLFetch overwrites the buffers.
    for (int c = 0; c < columns_.size(); ++c) row.emplaceBack(blockValue(c, int(r)));
    pending_.push_back(std::move(row));
  }
  return fetched_ > 0;
}

bool RowReader::fetchBoundRow(QVector<QVariant>& row) {
  const SQLRETURN rc = SQLFetch(statement_);
  if (rc == SQL_NO_DATA) return false;
  if (!SQL_SUCCEEDED(rc)) fail_(rc);
  row.clear();
  row.reserve(columns_.size());
  for (int c = 0; c < columns_.size(); ++c) {
    const Buffer& b = buffers_[size_t(c)];
    const SQLLEN indicator = b.indicators[0];
    const As as = columns_[c].as;
    // The bytes left for the value itself. A first text buffer of 1024 bytes with a two-byte
    // terminator has room for 1022, so 511 characters fit and 512 are read again.
    const SQLLEN room = b.elementSize - terminatorOf(as);
    if (isVariable(as) && indicator != SQL_NULL_DATA &&
        (indicator == SQL_NO_TOTAL || indicator > room)) {
      // Longer than its buffer: read again whole; the buffer grows for the rows to come.
      row.emplaceBack(readValue(c));
      // At least doubles the buffer: a text of 1500 bytes asks for max(1502, 2048) = 2048, one of
      // 3000 bytes for 3002.
      const SQLLEN wanted = qMax(indicator + terminatorOf(as), 2 * b.elementSize);
      // A value of unknown length or one above kMaxBound leaves the buffer as it is and is simply
      // read again each time. A new binding takes effect with the next SQLFetch, so the current
      // row is not disturbed.
      if (indicator != SQL_NO_TOTAL && indicator + terminatorOf(as) <= kMaxBound)
        bind(c, qMin(wanted, kMaxBound), 1);
      continue;
    }
    row.emplaceBack(blockValue(c, 0));
  }
  return true;
}

QVariant RowReader::blockValue(int column, int row) {
  const Buffer& b = buffers_[size_t(column)];
  const SQLLEN indicator = b.indicators[size_t(row)];
  if (indicator == SQL_NULL_DATA) return {};
  // Column-wise binding puts the values of one column side by side, elementSize bytes apart.
  const char* data = b.data.data() + b.elementSize * row;
  const As as = columns_[column].as;
  switch (as) {
    case As::Number:
    case As::DayNumber: {
      double d;
      // Copied out because a char buffer promises no alignment for a double.
      std::memcpy(&d, data, sizeof d);
      return numberValue(d, as);
    }
    case As::Timestamp: {
      SQL_TIMESTAMP_STRUCT ts;
      std::memcpy(&ts, data, sizeof ts);
      return dateTimeOf(ts);
    }
    case As::Text:
      // In blocks this means the server sent more than the declared width. For a single bound row
      // fetchBoundRow has already dealt with such values.
      if (indicator == SQL_NO_TOTAL || indicator > b.elementSize - terminatorOf(as)) truncated();
      return textValue(column, data, indicator);
    case As::Binary:
      if (indicator == SQL_NO_TOTAL || indicator > b.elementSize) truncated();
      return QByteArray(data, qsizetype(indicator));
  }
  return {};
}

// A text of `size` bytes as the driver gave it; equal to one of the column's last texts, that one.
QVariant RowReader::textValue(int column, const char* bytes, SQLLEN size) {
  // Kept per column, so a repeated text is found by its raw bytes and not converted again.
  RecentTexts& recent = recent_[size_t(column)];
  if (const QString* seen = recent.find(bytes, size_t(size))) return *seen;
  return recent.keep(
      bytes, size_t(size),
      fromWide(reinterpret_cast<const SQLWCHAR*>(bytes), size / SQLLEN(sizeof(SQLWCHAR))));
}

bool RowReader::fetchRow(QVector<QVariant>& row) {
  const SQLRETURN rc = SQLFetch(statement_);
  if (rc == SQL_NO_DATA) return false;
  if (!SQL_SUCCEEDED(rc)) fail_(rc);
  row.resize(columns_.size());
  // Read from left to right, the order in which every driver supports SQLGetData.
  for (int c = 0; c < columns_.size(); ++c) row[c] = readValue(c);
  return true;
}

QVariant RowReader::readValue(int column) {
  const SQLUSMALLINT number = SQLUSMALLINT(column + 1);
  const As as = columns_[column].as;
  SQLLEN indicator = 0;
  switch (as) {
    case As::Number:
    case As::DayNumber: {
      double d = 0;
      const SQLRETURN rc = SQLGetData(statement_, number, SQL_C_DOUBLE, &d, 0, &indicator);
      if (!SQL_SUCCEEDED(rc)) fail_(rc);
      return indicator == SQL_NULL_DATA ? QVariant() : numberValue(d, as);
    }
    case As::Timestamp: {
      SQL_TIMESTAMP_STRUCT ts{};
      const SQLRETURN rc =
          SQLGetData(statement_, number, SQL_C_TYPE_TIMESTAMP, &ts, sizeof ts, &indicator);
      if (!SQL_SUCCEEDED(rc)) fail_(rc);
      return indicator == SQL_NULL_DATA ? QVariant() : QVariant(dateTimeOf(ts));
    }
    case As::Text:
    case As::Binary:
      break;
  }
  // A text or a binary value, in pieces until the driver has given all of it.
  const SQLLEN terminator = terminatorOf(as);
  char piece[kPiece];
  QByteArray bytes;
  // Each call goes on where the last one stopped, and the indicator gives what was left before it.
  // A text of 10000 bytes with a two-byte terminator shows 10000, 5906 and 1812, and adds 4094,
  // 4094 and 1812 bytes.
  for (;;) {
    const SQLRETURN rc = SQLGetData(statement_, number, cTypeOf(as), piece, kPiece, &indicator);
    // Ends a value whose length the driver never told: the piece before was the last.
    if (rc == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(rc)) fail_(rc);
    if (indicator == SQL_NULL_DATA) return {};
    const bool more = indicator == SQL_NO_TOTAL || indicator > kPiece - terminator;
    // When more follows, the end of the piece holds the terminator, which must not get into the
    // joined text.
    bytes.append(piece, more ? kPiece - terminator : indicator);
    if (!more) break;
  }
  if (as != As::Text) return bytes;
  return fromWide(reinterpret_cast<const SQLWCHAR*>(bytes.constData()),
                  bytes.size() / qsizetype(sizeof(SQLWCHAR)));
}

}  // namespace db::odbc
