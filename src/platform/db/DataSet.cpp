// Record buffer, states, navigation, events and cached updates.
#include "DataSet.h"

#include "Error.h"

namespace db {

namespace {

// Marked noreturn so that the checks calling it can go straight on to the code that relies on
// them.
[[noreturn]] void stateError(const QString& message) {
  throw DatabaseError(message, 0, ErrorCategory::State);
}

}  // namespace

DataSet::DataSet(QObject* parent) : QObject(parent) {}

DataSet::~DataSet() = default;

// The test is needed because calling an empty std::function throws. Whatever a handler raises
// passes through to the action, which is how a before-event stops it.
void DataSet::fire(const Event& event) {
  if (event) event(*this);
}

// Calls nest: after two disableControls, the first call here only lowers the count to 1, and the
// second reaches 0 and notifies. The two signals stand in for the row and scroll signals held back
// meanwhile. A call with the count already at 0 does nothing.
void DataSet::enableControls() {
  if (controlsDisabled_ > 0 && --controlsDisabled_ == 0) {
    emit layoutChanged();
    emit currentChanged(current_);
  }
}

// Leaves the state, the fields and `allFetched_` alone; open and close set those themselves, in
// the order they need.
void DataSet::resetBuffers() {
  records_.clear();
  deleted_.clear();
  editBuffer_ = Record();
  current_ = -1;
  insertedAt_ = -1;
  bof_ = eof_ = true;
  modified_ = false;
}

void DataSet::open() {
  if (active()) return;
  // Outside the try block, so a handler that raises leaves the data set closed without any cleanup
  // being run.
  fire(beforeOpen);
  QVector<ColumnInfo> columns;
  try {
    resetBuffers();
    fields_.clear();
    openCursor(columns);
    for (int i = 0; i < columns.size(); ++i)
      fields_.push_back(std::make_unique<Field>(this, i, columns[i].name, columns[i].type));
    allFetched_ = false;
    state_ = State::Browse;
    // Reads the first record now, because `current_` and `eof_` below depend on whether there is
    // one. It also makes an error on the first row fail the open, as an error in the statement
    // does.
    ensureFetched(0);
  } catch (...) {
    state_ = State::Inactive;
    fields_.clear();
    resetBuffers();
    allFetched_ = true;
    // A second error while closing the cursor is swallowed so that the caller gets the one that
    // made the open fail.
    try {
      closeCursor();
    } catch (...) {
    }
    throw;
  }
  current_ = records_.empty() ? -1 : 0;
  bof_ = true;
  eof_ = records_.empty();
  emit opened();
  emit stateChanged();
  emit currentChanged(current_);
  fire(afterOpen);
  fire(afterScroll);
}

void DataSet::close() {
  if (!active()) return;
  fire(beforeClose);
  // An edit under way and the cached changes are dropped here, not posted or applied; a caller
  // that wants to keep them has to apply them before closing.
  state_ = State::Inactive;
  resetBuffers();
  allFetched_ = true;
  closeCursor();
  fields_.clear();
  emit closed();
  emit stateChanged();
  fire(afterClose);
}

void DataSet::requireActive() const {
  if (!active()) stateError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void DataSet::requireEditing() const {
  if (state_ != State::Edit && state_ != State::Insert)
    stateError(QStringLiteral("Dataset not in edit or insert mode"));
}

// Reads row by row until record `index` exists or the cursor ends. With three records read, index
// 5 fetches up to three more. A negative index reads nothing and returns false.
bool DataSet::ensureFetched(int index) {
  QVector<QVariant> row;
  while (index >= int(records_.size()) && !allFetched_) {
    row.clear();
    if (!fetchRow(row)) {
      allFetched_ = true;
      break;
    }
    Record r;
    r.values = std::move(row);
    records_.push_back(std::move(r));
    if (!controlsDisabled()) emit rowsFetched(int(records_.size()) - 1, 1);
  }
  return index >= 0 && index < int(records_.size());
}

void DataSet::fetchAll() {
  if (allFetched_) return;
  const int before = int(records_.size());
  QVector<QVariant> row;
  {
    // Replaces one signal per row with a single one for the whole range. The inner block ends
    // before the emit below, since the blocker would silence that one as well.
    QSignalBlocker block(this);
    while (!allFetched_) {
      row.clear();
      if (!fetchRow(row)) {
        allFetched_ = true;
        break;
      }
      Record r;
      r.values = std::move(row);
      records_.push_back(std::move(r));
    }
  }
  if (int(records_.size()) > before) emit rowsFetched(before, int(records_.size()) - before);
}

int DataSet::fetchMore(int count) {
  requireActive();
  const int before = int(records_.size());
  // With 50 records read and a count of 20, this asks for index 69; if the cursor ends after 7
  // more rows, the result is 7.
  ensureFetched(before + count - 1);
  return int(records_.size()) - before;
}

bool DataSet::isEmpty() const {
  if (!active()) return true;
  return records_.empty() && allFetched_;
}

int DataSet::recordCount() {
  if (!active()) return 0;
  fetchAll();
  return int(records_.size());
}

// The caller has already made sure that `index` exists. A raise in beforeScroll leaves the
// position unchanged. The callers set `bof_` and `eof_` after this returns, so an afterScroll
// handler still reads the earlier flags.
void DataSet::scrollTo(int index) {
  fire(beforeScroll);
  current_ = index;
  if (!controlsDisabled()) emit currentChanged(current_);
  fire(afterScroll);
}

void DataSet::first() {
  requireActive();
  checkBrowseMode();
  if (ensureFetched(0)) {
    if (current_ != 0) scrollTo(0);
  }
  bof_ = true;
  eof_ = records_.empty();
}

void DataSet::next() {
  requireActive();
  checkBrowseMode();
  if (ensureFetched(current_ + 1)) {
    scrollTo(current_ + 1);
    bof_ = false;
    eof_ = false;
  } else {
    // Past the last record the position stays and only the flag changes. Over three records, two
    // calls move and the third sets `eof_`, so a loop that runs until eof handles the last record
    // too.
    eof_ = true;
  }
}

void DataSet::prior() {
  requireActive();
  checkBrowseMode();
  if (current_ > 0) {
    scrollTo(current_ - 1);
    eof_ = false;
    bof_ = false;
  } else {
    bof_ = true;
  }
}

void DataSet::last() {
  requireActive();
  checkBrowseMode();
  fetchAll();
  if (!records_.empty() && current_ != int(records_.size()) - 1) scrollTo(int(records_.size()) - 1);
  eof_ = true;
  bof_ = records_.empty();
}

void DataSet::setRecNo(int recNo) {
  requireActive();
  checkBrowseMode();
  const int index = recNo - 1;
  // Record number 0 gives index -1 and moves nowhere. A number past the end reads all remaining
  // rows and then also leaves the position as it was.
  if (ensureFetched(index) && index != current_) scrollTo(index);
  bof_ = current_ <= 0;
  eof_ = records_.empty();
}

Field* DataSet::findField(const QString& name) const {
  // Callers mostly write the name as the server reports it: the exact match is the cheap first
  // try.
  for (const auto& f : fields_)
    if (f->fieldName() == name) return f.get();
  // Reached only when no name matches exactly, so of two columns differing in case alone the exact
  // one wins. Among equal matches the first in select-list order is returned.
  for (const auto& f : fields_)
    if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0) return f.get();
  return nullptr;
}

Field& DataSet::fieldByName(const QString& name) const {
  if (Field* f = findField(name)) return *f;
  throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name), 0, ErrorCategory::NotFound);
}

QVariant DataSet::valueAt(int row, int fieldIndex) const {
  // The record being edited is read from the buffer, so grids show values not yet posted.
  if (row == current_ && (state_ == State::Edit || state_ == State::Insert))
    return editBuffer_.values.value(fieldIndex);
  if (row < 0 || row >= int(records_.size())) return {};
  return records_[size_t(row)].values.value(fieldIndex);
}

// Keeps the row of an enclosing view and gives it back on destruction, so views may nest as long
// as they end in reverse order.
DataSet::RowView::RowView(const DataSet& dataSet, int row)
    : dataSet_(dataSet), previous_(dataSet.viewRow_) {
  dataSet_.viewRow_ = row;
}

DataSet::RowView::~RowView() {
  dataSet_.viewRow_ = previous_;
}

const QVector<QVariant>* DataSet::currentValues() const {
  // A view on the current row falls through to the code below, so that it sees the edit buffer and
  // not the stored values. The pointer returned is good only until the records or the buffer
  // change.
  if (viewRow_ >= 0 && viewRow_ != current_) {
    if (viewRow_ >= int(records_.size())) return nullptr;
    return &records_[size_t(viewRow_)].values;
  }
  if (state_ == State::Edit || state_ == State::Insert) return &editBuffer_.values;
  if (current_ < 0 || current_ >= int(records_.size())) return nullptr;
  return &records_[size_t(current_)].values;
}

void DataSet::setFieldValue(int index, const QVariant& value) {
  requireEditing();
  Field& f = field(index);
  if (f.readOnly) stateError(QStringLiteral("Field '%1' cannot be modified").arg(f.fieldName()));
  // Only the buffer changes; the stored record stays as it was until post, which is why cancel can
  // simply drop the buffer. Setting an equal value still counts as a modification.
  editBuffer_.values[index] = value;
  if (f.isBlob()) blobModified_[index] = true;
  modified_ = true;
  if (!controlsDisabled()) emit rowChanged(current_);
}

void DataSet::edit() {
  requireActive();
  if (state_ == State::Edit || state_ == State::Insert) return;
  if (isEmpty()) {
    insert();
    return;
  }
  if (!canModify()) stateError(QStringLiteral("Cannot modify a read-only dataset"));
  fire(beforeEdit);
  editBuffer_ = records_[size_t(current_)];
  blobModified_ = QVector<bool>(fieldCount(), false);
  modified_ = false;
  state_ = State::Edit;
  emit stateChanged();
  fire(afterEdit);
}

void DataSet::insert() {
  requireActive();
  checkBrowseMode();
  beginInsert(InsertAt::Current);
}

void DataSet::append() {
  requireActive();
  checkBrowseMode();
  // Rows still on the server have to be read first, or the new record would land in the middle of
  // the result.
  fetchAll();
  beginInsert(InsertAt::End);
}

// A new, empty record in Insert state, before the current one or after the last.
void DataSet::beginInsert(InsertAt where) {
  if (!canModify()) stateError(QStringLiteral("Cannot modify a read-only dataset"));
  fire(beforeInsert);
  fire(beforeScroll);
  Record r;
  r.values = QVector<QVariant>(fieldCount());
  r.original = QVector<QVariant>(fieldCount());
  r.status = UpdateStatus::Inserted;
  if (where == InsertAt::End)
    insertedAt_ = int(records_.size());
  else
    insertedAt_ = current_ < 0 ? 0 : current_;
  // The empty record takes a real place in the list while it is being edited. Inserting at index 2
  // of five records moves the old one to index 3; `insertedAt_` remembers the place so that cancel
  // can remove it.
  records_.insert(records_.begin() + insertedAt_, r);
  current_ = insertedAt_;
  editBuffer_ = r;
  blobModified_ = QVector<bool>(fieldCount(), false);
  modified_ = false;
  state_ = State::Insert;
  eof_ = bof_ = false;
  emit rowInserted(current_);
  emit stateChanged();
  emit currentChanged(current_);
  fire(afterInsert);
  fire(afterScroll);
}

void DataSet::post() {
  requireActive();
  if (state_ != State::Edit && state_ != State::Insert) return;
  fire(beforePost);  // a raise here leaves the record in edit state
  Record& target = records_[size_t(current_)];
  // The original is saved only at the first change. A value read as 10 and posted as 12, then as
  // 15, keeps 10 as its original, which applyRecord and cancelUpdates need. An inserted record
  // keeps its Inserted status through later edits.
  if (state_ == State::Edit && target.status == UpdateStatus::Unmodified) {
    target.original = target.values;
    target.status = UpdateStatus::Modified;
  }
  target.values = editBuffer_.values;
  editBuffer_ = Record();
  modified_ = false;
  insertedAt_ = -1;
  state_ = State::Browse;
  emit rowChanged(current_);
  emit stateChanged();
  fire(afterPost);
}

void DataSet::cancel() {
  if (state_ != State::Edit && state_ != State::Insert) return;
  fire(beforeCancel);
  const bool wasInsert = state_ == State::Insert;
  editBuffer_ = Record();
  modified_ = false;
  state_ = State::Browse;
  // Taking out the unposted record moves the following ones up, so `current_` points again to the
  // record the insert was placed before. After an append there is none, and the position falls
  // back to the last record.
  if (wasInsert && insertedAt_ >= 0) {
    records_.erase(records_.begin() + insertedAt_);
    const int removed = insertedAt_;
    insertedAt_ = -1;
    if (current_ >= int(records_.size())) current_ = int(records_.size()) - 1;
    emit rowRemoved(removed);
    eof_ = records_.empty();
  }
  emit stateChanged();
  emit rowChanged(current_);
  emit currentChanged(current_);
  fire(afterCancel);
}

// Called before each move and before applying. An insert in which nothing was set disappears here;
// an error while posting reaches the caller and so stops the move.
void DataSet::checkBrowseMode() {
  requireActive();
  if (state_ == State::Edit || state_ == State::Insert) {
    if (modified_)
      post();
    else
      cancel();
  }
}

void DataSet::deleteRecord() {
  requireActive();
  if (state_ == State::Insert) {
    cancel();
    return;
  }
  if (isEmpty()) stateError(QStringLiteral("Cannot perform this operation on an empty dataset"));
  if (!canModify()) stateError(QStringLiteral("Cannot modify a read-only dataset"));
  if (state_ == State::Edit) cancel();
  fire(beforeDelete);
  Record r = records_[size_t(current_)];
  // A record that exists only in the cache is just dropped. Others are kept for applyUpdates with
  // the values as read: an unmodified record copies them now, a modified one saved them at its
  // first post.
  if (r.status != UpdateStatus::Inserted) {
    if (r.status == UpdateStatus::Unmodified) r.original = r.values;
    r.status = UpdateStatus::Deleted;
    deleted_.push_back(std::move(r));
  }
  const int removed = current_;
  records_.erase(records_.begin() + current_);
  // The following record slides into the same index, but it may not have been read yet. Deleting
  // index 2 of three fetched records reads a fourth into its place; if there is none, the position
  // steps back to index 1.
  ensureFetched(current_);
  if (current_ >= int(records_.size())) current_ = int(records_.size()) - 1;
  eof_ = records_.empty();
  emit rowRemoved(removed);
  emit currentChanged(current_);
  fire(afterDelete);
  fire(afterScroll);
}

// Switching is refused while open, because canModify and the record statuses depend on the mode;
// setting the value it already has is accepted.
void DataSet::setCachedUpdates(bool on) {
  if (active() && on != cachedUpdates_)
    stateError(QStringLiteral("Cannot change cached updates of an open dataset"));
  cachedUpdates_ = on;
}

bool DataSet::updatesPending() const {
  if (!deleted_.empty()) return true;
  for (const Record& r : records_)
    if (r.status != UpdateStatus::Unmodified) return true;
  return state_ == State::Edit || state_ == State::Insert ? modified_ : false;
}

DataSet::UpdateStatus DataSet::updateStatus() const {
  if (current_ < 0 || current_ >= int(records_.size())) return UpdateStatus::Unmodified;
  return records_[size_t(current_)].status;
}

void DataSet::applyUpdates(ApplyScope scope) {
  requireActive();
  if (!cachedUpdates_) stateError(QStringLiteral("Cached updates not enabled"));
  checkBrowseMode();
  applyScope_ = scope;
  // Outside the try block: if the start itself fails, finishApply is not called for an apply that
  // never began.
  startApply();
  try {
    // Deletions go first, so that an inserted record can reuse the key of a deleted one. The cache
    // is left untouched, so after a failure the same changes can be applied again.
    for (const Record& r : deleted_) applyRecord(UpdateStatus::Deleted, r.values, r.original);
    for (const Record& r : records_)
      if (r.status != UpdateStatus::Unmodified) applyRecord(r.status, r.values, r.original);
  } catch (...) {
    finishApply(false);
    throw;
  }
  finishApply(true);
}

// Sends nothing to the server. The present values become the new baseline, so a later
// cancelUpdates returns to them; called without a successful apply, it would lose track of the
// changes.
void DataSet::commitUpdates() {
  requireActive();
  deleted_.clear();
  for (Record& r : records_) {
    r.status = UpdateStatus::Unmodified;
    r.original.clear();
  }
}

void DataSet::cancelUpdates() {
  requireActive();
  // The open edit goes first, so that an unposted inserted record is out of the list before the
  // rebuild below.
  if (state_ == State::Edit || state_ == State::Insert) cancel();
  std::vector<Record> kept;
  for (Record& r : records_) {
    if (r.status == UpdateStatus::Inserted) continue;
    if (r.status == UpdateStatus::Modified) r.values = r.original;
    r.status = UpdateStatus::Unmodified;
    r.original.clear();
    kept.push_back(std::move(r));
  }
  for (Record& r : deleted_) {  // deleted records come back at the end
    r.values = r.original;
    r.status = UpdateStatus::Unmodified;
    r.original.clear();
    kept.push_back(std::move(r));
  }
  records_ = std::move(kept);
  deleted_.clear();
  if (current_ >= int(records_.size())) current_ = int(records_.size()) - 1;
  eof_ = records_.empty();
  // Rows may have vanished, changed and come back at the end, so views are told to start afresh.
  // The position keeps its number, which can now belong to another record.
  emit layoutChanged();
  emit currentChanged(current_);
}

}  // namespace db
