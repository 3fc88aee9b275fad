// Lookup test support: the demo server copies and the list helpers.
#include "LookupServer.h"

#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

#include <QGuiApplication>
#include <QHeaderView>

namespace lookuptest {

// The server copy is made before the connection, because openDatabase() is called on it. TearDown
// runs the same steps backwards.
void LookupTest::SetUp() {
  UiTest::SetUp();
  server_ = std::make_unique<screentest::DemoServer>();
  database = server_->openDatabase();
}

void LookupTest::TearDown() {
  // The connection goes before the server that opened it, so it never outlives the copy it is
  // connected to.
  database.reset();
  server_.reset();
  UiTest::TearDown();
}

void LookupTest::exec(const QString& sql) {
  auto query = db::makeTempQuery();
  query->setSqlText(sql);
  query->execSql();
}

int LookupTest::countOf(const QString& table) {
  auto query = db::makeTempQuery();
  // A table name cannot be bound as a parameter, so it is pasted into the text as given.
  query->setSqlText(QStringLiteral("select count(*) from ") + table);
  query->open();
  return int(query->field(0).asInteger());
}

void LookupTest::addReturnType(int id, const QString& descricao, int empresa) {
  auto query = db::makeTempQuery();
  query->setSqlText(
      QStringLiteral("insert into orvex_mat.tipo_devolucao (id_tipo_devolucao, descricao, "
                     "codigo_empresa) values (:id, :descricao, :empresa)"));
  query->paramByName(QStringLiteral("id")).setAsFloat(id);
  query->paramByName(QStringLiteral("descricao")).setAsString(descricao);
  query->paramByName(QStringLiteral("empresa")).setAsFloat(empresa);
  query->execSql();
}

QVariantList columnValues(db::DataSet& dataSet, int index) {
  QVariantList values;
  // A closed data set gives an empty list, just like one without rows; a test that must tell them
  // apart checks active() as well.
  if (!dataSet.active()) return values;
  const int rows = dataSet.recordCount();
  for (int row = 0; row < rows; ++row) values << dataSet.valueAt(row, index);
  return values;
}

QStringList columnTexts(db::DataSet& dataSet, int index) {
  QStringList texts;
  for (const QVariant& v : columnValues(dataSet, index)) texts << v.toString();
  return texts;
}

void clickTitle(ui::DataGrid& grid, int column) {
  QHeaderView* header = grid.horizontalHeader();
  // The middle of the title is used because the edges of a header section can serve to resize it.
  const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                  header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void doubleClickCell(ui::DataGrid& grid, int row, int column) {
  // The rows a painted view would have read by now.
  QAbstractItemModel* model = grid.model();
  while (model->rowCount() <= row && model->canFetchMore({})) model->fetchMore({});
  const QPoint at = grid.visualRect(grid.model()->index(row, column)).center();
  // A real double click begins with a plain click, so one is sent first and its own effect comes
  // before that of the double click.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

Qt::CursorShape cursorShape() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor ? cursor->shape() : Qt::ArrowCursor;
}

}  // namespace lookuptest
