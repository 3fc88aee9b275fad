// The rows a parked cursor read ahead: the first ones in memory, the rest in a temporary file,
// so that parking a cursor over a large result keeps memory bounded.
#pragma once

#include <QDataStream>
#include <QTemporaryFile>
#include <QVariant>
#include <QVector>
#include <deque>
#include <memory>

namespace db::sqlite {

class ParkedRows {
 public:
  static constexpr size_t kInMemory = 4096;
  explicit ParkedRows(size_t inMemory = kInMemory) : limit_(inMemory) {}

  // Rows are all pushed before the first pop. Raises DatabaseError when the file fails.
  void push(QVector<QVariant> row);
  bool pop(QVector<QVariant>& row);  // in the order pushed; false when none is left
  void clear();

 private:
  void fail() const;

  size_t limit_;
  std::deque<QVector<QVariant>> memory_;
  std::unique_ptr<QTemporaryFile> file_;  // the rows past the first `limit_`
  QDataStream stream_;
  qint64 inFile_ = 0;
  bool reading_ = false;
};

}  // namespace db::sqlite
