// Block and single-row reading of query results, and the conversions of their values.
#include "Rows.h"

#include "../Error.h"
#include "../Values.h"

#include <cstring>

namespace db::odbc {

namespace {

constexpr SQLLEN kPiece = 4096;  // bytes read per SQLGetData call of a long value

SQLSMALLINT cTypeOf(ColumnReading::As as) {
  switch (as) {
    case ColumnReading::As::Number:
    case ColumnReading::As::DayNumber:
      return SQL_C_DOUBLE;
    case ColumnReading::As::Timestamp:
      return SQL_C_TYPE_TIMESTAMP;
    case ColumnReading::As::Text:
      return SQL_C_WCHAR;
    case ColumnReading::As::Binary:
      return SQL_C_BINARY;
  }
  return SQL_C_WCHAR;
}

SQLLEN elementSizeOf(const ColumnReading& c) {
  switch (c.as) {
    case ColumnReading::As::Number:
    case ColumnReading::As::DayNumber:
      return sizeof(double);
    case ColumnReading::As::Timestamp:
      return sizeof(SQL_TIMESTAMP_STRUCT);
    case ColumnReading::As::Text:
      return SQLLEN(c.width + 1) * SQLLEN(sizeof(SQLWCHAR));
    case ColumnReading::As::Binary:
      return SQLLEN(c.width);
  }
  return 0;
}

QVariant numberValue(double d, ColumnReading::As as) {
  return as == ColumnReading::As::DayNumber ? QVariant(fromDayNumber(d)) : QVariant(d);
}

[[noreturn]] void truncated() {
  throw DatabaseError(QStringLiteral("A value is longer than its column's declared size"), 0,
                      ErrorCategory::Conversion);
}

}  // namespace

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
                     FailureHandler fail)
    : statement_(statement),
      columns_(std::move(columns)),
      blockRows_(blockRows),
      fail_(std::move(fail)) {
  for (const ColumnReading& c : columns_)
    if ((c.as == ColumnReading::As::Text || c.as == ColumnReading::As::Binary) && c.width == 0)
      blockRows_ = 1;
  if (blockRows_ <= 1) {
    blockRows_ = 1;
    return;
  }
  auto set = [&](SQLINTEGER attribute, SQLPOINTER value) {
    const SQLRETURN rc = SQLSetStmtAttrW(statement_, attribute, value, 0);
    if (!SQL_SUCCEEDED(rc)) fail_(rc);
  };
  set(SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN));
  set(SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(blockRows_)));
  set(SQL_ATTR_ROWS_FETCHED_PTR, &fetched_);
  buffers_.resize(size_t(columns_.size()));
  for (int i = 0; i < columns_.size(); ++i) {
    Buffer& b = buffers_[size_t(i)];
    b.elementSize = elementSizeOf(columns_[i]);
    b.data.resize(size_t(b.elementSize) * size_t(blockRows_));
    b.indicators.resize(size_t(blockRows_));
    const SQLRETURN rc = SQLBindCol(statement_, SQLUSMALLINT(i + 1), cTypeOf(columns_[i].as),
                                    b.data.data(), b.elementSize, b.indicators.data());
    if (!SQL_SUCCEEDED(rc)) fail_(rc);
  }
}

RowReader::~RowReader() {
  if (blockRows_ <= 1) return;
  // The statement may be run again by another reader: leave it as it was.
  SQLFreeStmt(statement_, SQL_UNBIND);
  SQLSetStmtAttrW(statement_, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(1)), 0);
  SQLSetStmtAttrW(statement_, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
}

bool RowReader::next(QVector<QVariant>& row) {
  if (blockRows_ <= 1) return fetchRow(row);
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
  for (SQLULEN r = 0; r < fetched_; ++r) {
    QVector<QVariant> row(columns_.size());
    for (int c = 0; c < columns_.size(); ++c) row[c] = blockValue(c, int(r));
    pending_.push_back(std::move(row));
  }
  return fetched_ > 0;
}

QVariant RowReader::blockValue(int column, int row) const {
  const Buffer& b = buffers_[size_t(column)];
  const SQLLEN indicator = b.indicators[size_t(row)];
  if (indicator == SQL_NULL_DATA) return {};
  const char* data = b.data.data() + b.elementSize * row;
  switch (columns_[column].as) {
    case ColumnReading::As::Number:
    case ColumnReading::As::DayNumber: {
      double d;
      std::memcpy(&d, data, sizeof d);
      return numberValue(d, columns_[column].as);
    }
    case ColumnReading::As::Timestamp: {
      SQL_TIMESTAMP_STRUCT ts;
      std::memcpy(&ts, data, sizeof ts);
      return dateTimeOf(ts);
    }
    case ColumnReading::As::Text:
      if (indicator == SQL_NO_TOTAL || indicator > b.elementSize - SQLLEN(sizeof(SQLWCHAR)))
        truncated();
      return fromWide(reinterpret_cast<const SQLWCHAR*>(data),
                      indicator / SQLLEN(sizeof(SQLWCHAR)));
    case ColumnReading::As::Binary:
      if (indicator == SQL_NO_TOTAL || indicator > b.elementSize) truncated();
      return QByteArray(data, qsizetype(indicator));
  }
  return {};
}

bool RowReader::fetchRow(QVector<QVariant>& row) {
  const SQLRETURN rc = SQLFetch(statement_);
  if (rc == SQL_NO_DATA) return false;
  if (!SQL_SUCCEEDED(rc)) fail_(rc);
  row.resize(columns_.size());
  for (int c = 0; c < columns_.size(); ++c) row[c] = readValue(c);
  return true;
}

QVariant RowReader::readValue(int column) {
  const SQLUSMALLINT number = SQLUSMALLINT(column + 1);
  const ColumnReading::As as = columns_[column].as;
  SQLLEN indicator = 0;
  switch (as) {
    case ColumnReading::As::Number:
    case ColumnReading::As::DayNumber: {
      double d = 0;
      const SQLRETURN rc = SQLGetData(statement_, number, SQL_C_DOUBLE, &d, 0, &indicator);
      if (!SQL_SUCCEEDED(rc)) fail_(rc);
      return indicator == SQL_NULL_DATA ? QVariant() : numberValue(d, as);
    }
    case ColumnReading::As::Timestamp: {
      SQL_TIMESTAMP_STRUCT ts{};
      const SQLRETURN rc =
          SQLGetData(statement_, number, SQL_C_TYPE_TIMESTAMP, &ts, sizeof ts, &indicator);
      if (!SQL_SUCCEEDED(rc)) fail_(rc);
      return indicator == SQL_NULL_DATA ? QVariant() : QVariant(dateTimeOf(ts));
    }
    case ColumnReading::As::Text:
    case ColumnReading::As::Binary:
      break;
  }
  // A text or a binary value, in pieces until the driver has given all of it.
  const bool text = as == ColumnReading::As::Text;
  const SQLLEN terminator = text ? SQLLEN(sizeof(SQLWCHAR)) : 0;
  char piece[kPiece];
  QByteArray bytes;
  for (;;) {
    const SQLRETURN rc = SQLGetData(statement_, number, text ? SQL_C_WCHAR : SQL_C_BINARY, piece,
                                    kPiece, &indicator);
    if (rc == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(rc)) fail_(rc);
    if (indicator == SQL_NULL_DATA) return {};
    const bool more = indicator == SQL_NO_TOTAL || indicator > kPiece - terminator;
    bytes.append(piece, more ? kPiece - terminator : indicator);
    if (!more) break;
  }
  if (!text) return bytes;
  return fromWide(reinterpret_cast<const SQLWCHAR*>(bytes.constData()),
                  bytes.size() / qsizetype(sizeof(SQLWCHAR)));
}

}  // namespace db::odbc
