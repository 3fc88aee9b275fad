// Shared fixtures of the report tests.
#include "TestReports.h"

namespace report::testing {

namespace {

// Builds the in-memory rows and the list report that the report tests share, and searches
// generated pages for texts. Both data set builders end in build(), which fills these columns in
// this order and returns the set already open. The list report binds its detail to the NOME column
// and takes a fixed clock, so its output depends on the rows alone.
const QVector<db::ColumnInfo> kColumns = {{"CODIGO", db::FieldType::Float},
                                          {"NOME", db::FieldType::String},
                                          {"QTDE", db::FieldType::Float},
                                          {"DATA", db::FieldType::DateTime}};

std::unique_ptr<db::MemoryDataSet> build(const QStringList& names) {
  QVector<QVector<QVariant>> rows;
  // Counting from 1 makes CODIGO match the item number. The day i % 28 + 1 stays within 1 to 28,
  // so any row count gives valid dates: row 1 has day 2, row 28 has day 1 and row 29 has day 2
  // again.
  for (int i = 1; i <= names.size(); ++i)
    rows.push_back(
        {double(i), names[i - 1], i * 1.5, QDateTime(QDate(2024, 3, i % 28 + 1), QTime(0, 0))});
  auto data = std::make_unique<db::MemoryDataSet>();
  data->setData(kColumns, rows);
  data->open();
  return data;
}

}  // namespace

std::unique_ptr<db::MemoryDataSet> items(int count) {
  QStringList names;
  // A count of 0 leaves the list empty, which gives an open data set without rows.
  for (int i = 1; i <= count; ++i) names << QStringLiteral("Item %1").arg(i);
  return build(names);
}

std::unique_ptr<db::MemoryDataSet> itemsNamed(const QStringList& names) {
  return build(names);
}

// A null data set is accepted; tests that need a report but no rows pass one.
ListReport::ListReport(db::DataSet* data) : report(QStringLiteral("Lista")), pipeline(data) {
  report.page.setMargins(kMargin);
  report.setPipeline(&pipeline);
  report.clock = fixedTime;

  Band& header = report.pageHeader();
  header.height = kHeader;
  header.add<Label>("lbCabecalho", "Cabeçalho");

  Band& columns = report.columnHeader();
  columns.height = kColumns;
  columns.add<Label>("lbColunas", "Colunas");

  Band& detail = report.detail();
  detail.height = kDetail;
  detail.add<DataText>("nome", "NOME").width = 100;

  Band& summary = report.summary();
  summary.height = kSummary;
  summary.add<Label>("lbTotal", "Total");

  Band& footer = report.pageFooter();
  footer.height = kFooter;
  footer.add<Label>("lbRodape", "Rodapé");
}

double topOf(const Page& page, const QString& text) {
  const TextItem* item = page.findText(text);
  // Printed positions are not negative here, so -1 can stand for a missing text; callers check for
  // it before comparing.
  return item ? item->rect.top() : -1;
}

int countOf(const Page& page, const QString& text) {
  return int(page.texts().count(text));
}

QList<int> pagesWith(const Document& document, const QString& text) {
  QList<int> result;
  for (int i = 0; i < document.pageCount(); ++i)
    if (document.pages[size_t(i)].findText(text)) result << i + 1;
  return result;
}

QDateTime fixedTime() {
  return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
}

}  // namespace report::testing
