// States, navigation, events, silent abort and cached updates of the data set.
#include "MemoryDataSet.h"
#include "platform/db/Error.h"

#include <gtest/gtest.h>

using db::DataSet;
using db::FieldType;

namespace {

// Each test gets a new fixture and so its own data set, already open on the first of three
// unmodified records. A test that needs another start closes or refills the set first.
class DataSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Values stand in the order of the field list, so index 1 in the applied-updates test is NOME.
    // Only the first record has a date, and its time is midnight.
    ds.setData(
        {{"CODIGO", FieldType::Float}, {"NOME", FieldType::String}, {"DATA", FieldType::DateTime}},
        {{1.0, QStringLiteral("PARAFUSO"), QDateTime(QDate(2026, 1, 5), QTime(0, 0))},
         {2.0, QStringLiteral("LUVA"), QVariant()},
         {3.0, QStringLiteral("BOTA"), QVariant()}});
    ds.open();
  }
  db::MemoryDataSet ds;
};

TEST_F(DataSetTest, NavigatesWithBofAndEofAsTheHostDoes) {
  EXPECT_TRUE(ds.bof());
  EXPECT_FALSE(ds.eof());
  EXPECT_EQ(ds.recNo(), 1);
  QStringList names;
  while (!ds.eof()) {
    names << ds.fieldByName("nome").asString();  // field names compare without case
    ds.next();
  }
  // The loop ends because next() on the third record raises eof without moving the cursor.
  EXPECT_EQ(names, (QStringList{"PARAFUSO", "LUVA", "BOTA"}));
  EXPECT_EQ(ds.recNo(), 3);  // eof stays on the last record
  // One step back from eof lands on record 2, since the cursor was still on record 3 and not
  // behind it.
  ds.prior();
  EXPECT_EQ(ds.fieldByName("NOME").asString(), "LUVA");
  ds.first();
  EXPECT_TRUE(ds.bof());
  EXPECT_EQ(ds.recordCount(), 3);
}

TEST_F(DataSetTest, ReadsLazilyUntilNavigationNeedsMore) {
  ds.close();
  ds.open();
  // Opening reads one record, just enough to have a current one.
  EXPECT_EQ(ds.fetchedCount(), 1);
  EXPECT_FALSE(ds.allFetched());
  ds.next();
  EXPECT_EQ(ds.fetchedCount(), 2);
  // The end is unknown until every record has been read, so last() has to fetch the rest.
  ds.last();
  EXPECT_TRUE(ds.allFetched());
}

TEST_F(DataSetTest, FieldTextsAndConversions) {
  EXPECT_EQ(ds.fieldByName("CODIGO").asString(), "1");
  EXPECT_EQ(ds.fieldByName("DATA").asString(), "05/01/2026");
  // A display format changes displayText() alone; text() keeps the plain form, so 1 shows as
  // "1,0000" but still reads "1".
  ds.fieldByName("CODIGO").displayFormat = QStringLiteral(",0.0000");
  EXPECT_EQ(ds.fieldByName("CODIGO").displayText(), "1,0000");
  EXPECT_EQ(ds.fieldByName("CODIGO").text(), "1");
  // The flag tells the handler which text is wanted. It can call asString() on its own field
  // because that returns the stored text without going through the handler.
  ds.fieldByName("NOME").onGetText = [](const db::Field& f, bool display) {
    return display ? QStringLiteral("<%1>").arg(f.asString()) : f.asString();
  };
  EXPECT_EQ(ds.fieldByName("NOME").displayText(), "<PARAFUSO>");
  EXPECT_THROW(ds.fieldByName("NOPE"), db::DatabaseError);
}

TEST_F(DataSetTest, EditingRequiresEditStateAndRespectsReadOnly) {
  // SetUp leaves the set in Browse, where a write to a field throws.
  EXPECT_THROW(ds.fieldByName("NOME").setAsString("X"), db::DatabaseError);
  ds.edit();
  EXPECT_EQ(ds.state(), DataSet::State::Edit);
  // Edit state is not enough: the read-only flag is checked at the write, so setting and clearing
  // it takes effect within the same edit.
  ds.fieldByName("NOME").readOnly = true;
  EXPECT_THROW(ds.fieldByName("NOME").setAsString("X"), db::DatabaseError);
  ds.fieldByName("NOME").readOnly = false;
  ds.fieldByName("NOME").setAsString("X");
  EXPECT_TRUE(ds.modified());
  ds.cancel();
  EXPECT_EQ(ds.fieldByName("NOME").asString(), "PARAFUSO");
}

TEST_F(DataSetTest, SilentAbortInBeforePostLeavesTheRecordInEdit) {
  int afterPosts = 0;
  // The abort leaves post() as a SilentAbort exception, before the record is stored and before
  // afterPost can run. State and typed value both survive, so the user could correct the value.
  ds.beforePost = [](DataSet& d) {
    if (d.fieldByName("NOME").asString() == "RECUSADO") db::abortSilently();
  };
  ds.afterPost = [&](DataSet&) { ++afterPosts; };
  ds.edit();
  ds.fieldByName("NOME").setAsString("RECUSADO");
  EXPECT_THROW(ds.post(), db::SilentAbort);
  EXPECT_EQ(ds.state(), DataSet::State::Edit);
  EXPECT_EQ(ds.fieldByName("NOME").asString(), "RECUSADO");
  EXPECT_EQ(afterPosts, 0);
  // No second edit() is needed, because the refused post left the record in Edit.
  ds.fieldByName("NOME").setAsString("ACEITO");
  ds.post();
  EXPECT_EQ(afterPosts, 1);
  EXPECT_EQ(ds.state(), DataSet::State::Browse);
}

TEST_F(DataSetTest, BeforeInsertAbortRefusesTheNewRecord) {
  // The handler runs before anything is added, so its abort leaves the state in Browse and the
  // count at 3.
  ds.beforeInsert = [](DataSet&) { db::abortSilently(); };
  EXPECT_THROW(ds.append(), db::SilentAbort);
  EXPECT_EQ(ds.state(), DataSet::State::Browse);
  EXPECT_EQ(ds.recordCount(), 3);
}

TEST_F(DataSetTest, MovingAwayPostsAModifiedRecordAndCancelsAnUnmodifiedOne) {
  int posts = 0;
  ds.beforePost = [&](DataSet&) { ++posts; };
  ds.edit();
  ds.next();  // nothing changed: cancelled
  EXPECT_EQ(posts, 0);
  ds.edit();
  ds.fieldByName("NOME").setAsString("MUDOU");
  // Record 2 is being edited here. next() posts it before moving to record 3, and prior() comes
  // back to find the posted text.
  ds.next();
  EXPECT_EQ(posts, 1);
  ds.prior();
  EXPECT_EQ(ds.fieldByName("NOME").asString(), "MUDOU");
}

TEST_F(DataSetTest, OldValuesAreTheValuesAsRead) {
  ds.edit();
  ds.fieldByName("NOME").setAsString("NOVO");
  EXPECT_EQ(ds.fieldByName("NOME").oldValue().toString(), "PARAFUSO");
  EXPECT_EQ(ds.fieldByName("NOME").newValue().toString(), "NOVO");
  ds.post();
  ds.edit();
  ds.fieldByName("NOME").setAsString("OUTRO");
  ds.post();
  // Two posts have gone by, yet the old value is still the one first read: a post does not make
  // its values the new baseline.
  EXPECT_EQ(ds.fieldByName("NOME").oldValue().toString(), "PARAFUSO");
}

TEST_F(DataSetTest, EditOnAnEmptyDataSetInserts) {
  ds.setData({{"CODIGO", FieldType::Float}}, {});
  ds.open();
  ASSERT_TRUE(ds.isEmpty());
  // There is no record to edit, so edit() starts a new one, and cancel() removes it again.
  ds.edit();
  EXPECT_EQ(ds.state(), DataSet::State::Insert);
  ds.cancel();
  EXPECT_TRUE(ds.isEmpty());
}

TEST_F(DataSetTest, AppliesCachedUpdatesAllOrNone) {
  ds.edit();
  ds.fieldByName("NOME").setAsString("A");
  ds.post();
  ds.next();
  ds.deleteRecord();
  ds.append();
  ds.fieldByName("CODIGO").setAsFloat(9);
  ds.post();
  ASSERT_TRUE(ds.updatesPending());

  // The index counts from 0, so 1 lets the first write through and fails the second. applied()
  // must then be empty although one write had succeeded, and the changes stay pending for another
  // try.
  ds.failOnApply = 1;  // the second write fails: nothing may be kept
  EXPECT_THROW(ds.applyUpdates(), db::DatabaseError);
  EXPECT_TRUE(ds.applied().isEmpty());
  EXPECT_TRUE(ds.updatesPending());

  ds.failOnApply = -1;
  ds.applyUpdates();
  // The pending flag is checked after both calls: applyUpdates() writes the changes, and
  // commitUpdates() then ends the round.
  ds.commitUpdates();
  ASSERT_EQ(ds.applied().size(), 3);
  // The writes do not follow the order of the edits. The test modified, deleted and then inserted,
  // while they arrive as deleted, modified, inserted.
  EXPECT_EQ(ds.applied()[0].status, DataSet::UpdateStatus::Deleted);
  EXPECT_EQ(ds.applied()[0].original[1].toString(), "LUVA");
  EXPECT_EQ(ds.applied()[1].status, DataSet::UpdateStatus::Modified);
  EXPECT_EQ(ds.applied()[1].original[1].toString(), "PARAFUSO");
  EXPECT_EQ(ds.applied()[1].values[1].toString(), "A");
  EXPECT_EQ(ds.applied()[2].status, DataSet::UpdateStatus::Inserted);
  EXPECT_FALSE(ds.updatesPending());
}

TEST_F(DataSetTest, ClosingDiscardsPendingChanges) {
  ds.edit();
  ds.fieldByName("NOME").setAsString("PERDIDO");
  // The post reaches the cache alone; without applyUpdates() the close drops it and reopening
  // reads the original again.
  ds.post();
  ds.close();
  ds.open();
  EXPECT_EQ(ds.fieldByName("NOME").asString(), "PARAFUSO");
  EXPECT_FALSE(ds.updatesPending());
}

TEST_F(DataSetTest, CancelUpdatesRestoresRecordsAsRead) {
  ds.edit();
  ds.fieldByName("NOME").setAsString("X");
  ds.post();
  ds.next();
  ds.deleteRecord();
  // Both kinds of change are undone: the deleted LUVA returns, making 3 records again, and the
  // posted X gives way to the text as read.
  ds.cancelUpdates();
  EXPECT_EQ(ds.recordCount(), 3);
  ds.first();
  EXPECT_EQ(ds.fieldByName("NOME").asString(), "PARAFUSO");
}

TEST_F(DataSetTest, ARowViewShowsAnotherRecordToFieldReadsAndHandlers) {
  ds.fieldByName("NOME").onGetText = [](const db::Field& f, bool) {
    return f.asString().toLower();
  };
  ds.edit();
  ds.fieldByName("NOME").setAsString("EDITADO");
  // One record was read at opening, so two more make index 2 available to the view below.
  ds.fetchMore(2);  // views only draw records already read
  {
    // The index counts from 0, so 2 is the record with CODIGO 3. Until the scope ends, field reads
    // and the handler work on that record while the cursor stays where it was.
    const DataSet::RowView view(ds, 2);
    EXPECT_EQ(ds.fieldByName("NOME").displayText(), "bota");
    EXPECT_EQ(ds.fieldByName("CODIGO").asFloat(), 3.0);
    EXPECT_EQ(ds.recNo(), 1);  // nothing scrolled
  }
  {
    const DataSet::RowView view(ds, 0);  // the current record shows its edit buffer
    EXPECT_EQ(ds.fieldByName("NOME").displayText(), "editado");
  }
  EXPECT_EQ(ds.fieldByName("NOME").asString(), "EDITADO");
}

TEST_F(DataSetTest, EventsRunInTheirOrder) {
  QStringList order;
  // Closed before the handlers are set, or the close of the set opened by SetUp would be recorded
  // too.
  ds.close();
  ds.beforeOpen = [&](DataSet&) { order << "beforeOpen"; };
  ds.afterOpen = [&](DataSet&) { order << "afterOpen"; };
  ds.beforeClose = [&](DataSet&) { order << "beforeClose"; };
  ds.afterClose = [&](DataSet&) { order << "afterClose"; };
  ds.open();
  ds.close();
  EXPECT_EQ(order, (QStringList{"beforeOpen", "afterOpen", "beforeClose", "afterClose"}));
}

}  // namespace
