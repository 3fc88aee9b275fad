// Parked rows in memory up to a bound, the rest in a temporary file.
#include "ParkedRows.h"

#include "../Error.h"

namespace db::sqlite {

void ParkedRows::fail() const {
  throw DatabaseError(QStringLiteral("cannot keep the rows of an open cursor: %1")
                          .arg(file_ ? file_->errorString() : QString()),
                      0, ErrorCategory::Other);
}

void ParkedRows::push(QVector<QVariant> row) {
  // Once the file exists, later rows go there even if memory has room, which keeps their order.
  // With a limit of 4096, row 4097 opens the file.
  if (memory_.size() < limit_ && !file_) {
    memory_.push_back(std::move(row));
    return;
  }
  if (!file_) {
    file_ = std::make_unique<QTemporaryFile>();
    if (!file_->open()) fail();
    stream_.setDevice(file_.get());
  }
  stream_ << row;
  if (stream_.status() != QDataStream::Ok) fail();
  ++inFile_;
}

bool ParkedRows::pop(QVector<QVariant>& row) {
  if (!memory_.empty()) {
    row = std::move(memory_.front());
    memory_.pop_front();
    return true;
  }
  if (inFile_ == 0) return false;
  // Writing left the position at the end, so the first read rewinds, once only.
  if (!reading_) {
    if (!file_->seek(0)) fail();
    stream_.resetStatus();
    reading_ = true;
  }
  stream_ >> row;
  if (stream_.status() != QDataStream::Ok) fail();
  // Reading the last row deletes the temporary file and readies the object for new pushes.
  if (--inFile_ == 0) clear();
  return true;
}

void ParkedRows::clear() {
  memory_.clear();
  // The stream holds a bare pointer to the file, so it must let go first.
  stream_.setDevice(nullptr);
  file_.reset();
  inFile_ = 0;
  reading_ = false;
}

}  // namespace db::sqlite
