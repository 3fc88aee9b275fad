// Shared fixtures of the report tests: item data sets and a list report of known geometry.
#pragma once

#include "MemoryDataSet.h"
#include "platform/report/Report.h"

#include <memory>

namespace report::testing {

// Rows "Item 1".."Item n" with CODIGO = i, QTDE = i * 1.5, DATA = 2024-03-(i % 28 + 1).
std::unique_ptr<db::MemoryDataSet> items(int count);
// The same columns with the given names (for memos of chosen length).
std::unique_ptr<db::MemoryDataSet> itemsNamed(const QStringList& names);

// A list report on A4 portrait with 10 mm margins:
//   page header 20 mm ("Cabeçalho" label at the top),
//   column header 6 mm ("Colunas"), detail 5 mm (DataText "nome" on NOME), page footer 10 mm
//   ("Rodapé" label), summary 8 mm ("Total"). Detail lines per full page: (297-20-20-6-10)/5.
struct ListReport {
  static constexpr double kMargin = 10, kHeader = 20, kColumns = 6, kDetail = 5, kFooter = 10,
                          kSummary = 8;
  static constexpr double kBody = 297 - 2 * kMargin - kHeader - kColumns - kFooter;  // 241
  static constexpr int kRowsPerPage = int(kBody / kDetail);                          // 48

  explicit ListReport(db::DataSet* data);
  Report report;
  Pipeline pipeline;
};

// The y of the text item `text` on `page`, or -1.
double topOf(const Page& page, const QString& text);
int countOf(const Page& page, const QString& text);
// Pages holding `text`, 1-based.
QList<int> pagesWith(const Document& document, const QString& text);

QDateTime fixedTime();  // 2024-03-05 14:07:09

}  // namespace report::testing
