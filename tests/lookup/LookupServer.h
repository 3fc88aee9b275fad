// Test support of the lookup tests: a demo server made once per program and copied for every
// test, the library's alias Data_Base on the copy (as the server owner), and short helpers to
// shape data and read what a data set lists.
#pragma once

#include "DemoServer.h"
#include "QtPrinters.h"
#include "UiTestSupport.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>
#include <QVariantList>
#include <memory>
#include <ostream>

namespace db {
class DataSet;
}
namespace ui {
class DataGrid;
}

namespace lookuptest {

class LookupTest : public uitest::UiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs one statement of the server's dialect on Data_Base.
  void exec(const QString& sql);
  // COUNT(*) of a table.
  int countOf(const QString& table);
  // A return type of company `empresa` (its description bound as a parameter).
  void addReturnType(int id, const QString& descricao, int empresa);

  std::unique_ptr<db::Database> database;

 private:
  std::unique_ptr<screentest::DemoServer> server_;
};

// Search texts that would change a statement if they were pasted into it unquoted.
inline QStringList hostileTexts() {
  return {QStringLiteral("'; DELETE FROM orvex_mat.material; --"), QStringLiteral("x' OR '1'='1"),
          QStringLiteral("/* */"), QStringLiteral("--"), QStringLiteral("it's")};
}

// Every value of column `index` of the open data set, in list order (all rows are read; the
// current row stays).
QVariantList columnValues(db::DataSet& dataSet, int index);
// The same, as texts.
QStringList columnTexts(db::DataSet& dataSet, int index);

// Clicks the title of grid column `column`, as the user does.
void clickTitle(ui::DataGrid& grid, int column);
// Double-clicks a cell of the grid.
void doubleClickCell(ui::DataGrid& grid, int row, int column);

// The cursor the application shows: the shape of the override cursor, or Qt::ArrowCursor
// when none is set.
Qt::CursorShape cursorShape();

}  // namespace lookuptest
