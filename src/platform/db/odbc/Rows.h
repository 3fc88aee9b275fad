// Reading the rows of an executed query lazily. When every column has a bounded width (an Oracle
// server enforces its columns' sizes), rows come in blocks of the connection's rowset size bound
// to buffers, one round trip per block. Otherwise (long columns, or a server file, whose columns
// hold texts of any length) one row at a time: into bound buffers when the driver can read a bound
// column again (a value longer than its buffer is then read again whole, and the buffer grows),
// else each value read on its own, whole, in pieces.
#pragma once

#include "Api.h"

#include "../RecentTexts.h"

#include <QVariant>
#include <deque>
#include <functional>
#include <vector>

namespace db::odbc {

// How one result column is read, and what the engine gets from it.
struct ColumnReading {
  enum class As {
    Number,     // double
    DayNumber,  // a date stored as a day number (server file): QDateTime
    Timestamp,  // a date of the server: QDateTime
    Text,       // QString
    Binary,     // QByteArray
  };
  As as = As::Text;
  SQLULEN width = 0;  // characters of a text or bytes of a binary; 0 when not bounded
};

// Raises the error of a failed call on the statement.
using FailureHandler = std::function<void(SQLRETURN)>;

class RowReader {
 public:
  // `blockRows` > 1 asks for blocks; the reader reads single rows when a column has no bounded
  // width, into bound buffers when `rereadsBound` (the driver's SQLGetData reads a bound column:
  // SQL_GD_BOUND).
  RowReader(SQLHSTMT statement, QVector<ColumnReading> columns, int blockRows, FailureHandler fail,
            bool rereadsBound = false);
  ~RowReader();
  RowReader(const RowReader&) = delete;
  RowReader& operator=(const RowReader&) = delete;

  bool inBlocks() const { return blockRows_ > 1; }
  // The next row of the open cursor; false at its end.
  bool next(QVector<QVariant>& row);
  // Forgets the rows fetched and not yet taken (the cursor was closed).
  void clear() { pending_.clear(); }

 private:
  struct Buffer {
    std::vector<char> data;
    std::vector<SQLLEN> indicators;
    SQLLEN elementSize = 0;
  };
  void bind(int column, SQLLEN elementSize, int rows);
  bool fetchBlock();
  bool fetchBoundRow(QVector<QVariant>& row);
  bool fetchRow(QVector<QVariant>& row);
  QVariant blockValue(int column, int row);
  QVariant textValue(int column, const char* bytes, SQLLEN size);
  QVariant readValue(int column);

  SQLHSTMT statement_;
  QVector<ColumnReading> columns_;
  int blockRows_;
  bool bound_ = false;  // single rows into bound buffers
  FailureHandler fail_;
  std::vector<Buffer> buffers_;
  std::vector<RecentTexts> recent_;  // per column
  SQLULEN fetched_ = 0;
  std::deque<QVector<QVariant>> pending_;
};

// The engine's date of a server timestamp, and the other way round (whole seconds).
QDateTime dateTimeOf(const SQL_TIMESTAMP_STRUCT& ts);
SQL_TIMESTAMP_STRUCT timestampOf(const QDateTime& dateTime);

}  // namespace db::odbc
