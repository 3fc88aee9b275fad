// The data set: a buffer of records read lazily from a cursor, a current record, the states
// inactive/browse/edit/insert, events around every action, and cached updates that keep posted
// changes on the client until they are applied through update statements.
#pragma once

#include "Driver.h"
#include "Field.h"

#include <QObject>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class UpdateSql;

class DataSet : public QObject {
  Q_OBJECT
 public:
  enum class State { Inactive, Browse, Edit, Insert };
  enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
  using Event = std::function<void(DataSet&)>;

  explicit DataSet(QObject* parent = nullptr);
  ~DataSet() override;

  // Lifecycle. A failed open leaves the data set closed.
  void open();
  void close();
  bool active() const { return state_ != State::Inactive; }
  void setActive(bool on) { on ? open() : close(); }
  State state() const { return state_; }

  // Navigation. recNo is 1-based (0 when empty). Rows are read from the server only as far
  // as navigation or fetchMore needs them; recordCount and last read them all.
  void first();
  void next();
  void prior();
  void last();
  bool eof() const { return eof_; }
  bool bof() const { return bof_; }
  bool isEmpty() const;
  int recNo() const { return current_ + 1; }
  void setRecNo(int recNo);
  int recordCount();
  int fetchedCount() const { return int(records_.size()); }
  bool allFetched() const { return allFetched_; }
  int fetchMore(int count);  // rows actually added

  // Fields of the open data set, in select-list order.
  int fieldCount() const { return int(fields_.size()); }
  Field& field(int index) const { return *fields_[size_t(index)]; }
  Field* findField(const QString& name) const;
  Field& fieldByName(const QString& name) const;  // raises "Field 'X' not found"

  // Values of any fetched record, for grids.
  QVariant valueAt(int row, int fieldIndex) const;

  // While it lives, field reads (values, texts, get-text handlers) see fetched record `row` as
  // the current one, without scrolling or events: views use it to draw rows that are not
  // current exactly as the current one is drawn.
  class RowView {
   public:
    RowView(const DataSet& dataSet, int row);
    ~RowView();
    RowView(const RowView&) = delete;
    RowView& operator=(const RowView&) = delete;

   private:
    const DataSet& dataSet_;
    int previous_;
  };

  // Editing. edit() on an empty data set inserts, as the host's data sets do.
  void edit();
  void insert();
  void append();
  void post();
  void cancel();
  void deleteRecord();
  bool modified() const { return modified_; }
  bool canModify() const { return cachedUpdates_ && !readOnly_; }
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool on) { readOnly_ = on; }
  // Posts a modified record, cancels an unmodified one (before moving or applying).
  void checkBrowseMode();

  // Cached updates.
  bool cachedUpdates() const { return cachedUpdates_; }
  void setCachedUpdates(bool on);
  UpdateSql* updateObject() const { return updateObject_; }
  void setUpdateObject(UpdateSql* updateObject) { updateObject_ = updateObject; }
  bool updatesPending() const;
  UpdateStatus updateStatus() const;  // of the current record
  // Writes every cached change through the update object inside one savepoint: all records
  // or none. The cache stays until commitUpdates. A caller that holds a savepoint of its own and
  // rolls it back whenever the apply fails passes CallersSavepoint: the apply then opens none,
  // and its writes cost what writes outside a savepoint cost.
  enum class ApplyScope { OwnSavepoint, CallersSavepoint };
  void applyUpdates(ApplyScope scope = ApplyScope::OwnSavepoint);
  void commitUpdates();  // forgets the cached changes after a successful apply
  void cancelUpdates();  // restores the records as read

  // Events. A before-event that raises SilentAbort cancels the action.
  Event beforeOpen, afterOpen, beforeClose, afterClose;
  Event beforeInsert, afterInsert, beforeEdit, afterEdit;
  Event beforePost, afterPost, beforeCancel, afterCancel;
  Event beforeDelete, afterDelete, beforeScroll, afterScroll;

  // Disables the notifications to views while a loop walks the records.
  void disableControls() { ++controlsDisabled_; }
  void enableControls();
  bool controlsDisabled() const { return controlsDisabled_ > 0; }

 signals:
  void opened();
  void closed();
  void rowsFetched(int first, int count);
  void rowChanged(int row);
  void rowInserted(int row);
  void rowRemoved(int row);
  void currentChanged(int row);
  void stateChanged();
  void layoutChanged();  // fields' presentation changed

 protected:
  // Implemented by concrete data sets.
  virtual void openCursor(QVector<ColumnInfo>& columns) = 0;  // runs the statement
  virtual bool fetchRow(QVector<QVariant>& row) = 0;          // next row of the cursor
  virtual void closeCursor() = 0;
  virtual void applyRecord(UpdateStatus status, const QVector<QVariant>& values,
                           const QVector<QVariant>& original) = 0;
  virtual void startApply() = 0;  // opens the savepoint (see applyScope)
  virtual void finishApply(bool success) = 0;
  ApplyScope applyScope() const { return applyScope_; }  // of the apply under way

 private:
  friend class Field;
  struct Record {
    QVector<QVariant> values;
    QVector<QVariant> original;
    UpdateStatus status = UpdateStatus::Unmodified;
  };

  void fire(const Event& event);
  bool ensureFetched(int index);  // true when record `index` exists
  void fetchAll();
  enum class InsertAt { Current, End };
  void beginInsert(InsertAt where);
  void scrollTo(int index);
  void requireActive() const;
  void requireEditing() const;
  const QVector<QVariant>* currentValues() const;
  void setFieldValue(int index, const QVariant& value);
  void resetBuffers();

  State state_ = State::Inactive;
  std::vector<std::unique_ptr<Field>> fields_;
  std::vector<Record> records_;
  std::vector<Record> deleted_;
  Record editBuffer_;
  QVector<bool> blobModified_;
  int current_ = -1;
  mutable int viewRow_ = -1;  // a RowView's record, -1 when none
  int insertedAt_ = -1;
  bool bof_ = true;
  bool eof_ = true;
  bool allFetched_ = true;
  bool modified_ = false;
  bool cachedUpdates_ = false;
  bool readOnly_ = false;
  UpdateSql* updateObject_ = nullptr;
  ApplyScope applyScope_ = ApplyScope::OwnSavepoint;
  int controlsDisabled_ = 0;
};

}  // namespace db
