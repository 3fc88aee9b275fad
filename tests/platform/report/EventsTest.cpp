// Before-print events: order, how often they run, and that their changes reach the page.
#include "TestReports.h"

#include <gtest/gtest.h>

namespace report {
namespace {

using namespace report::testing;
using L = ListReport;

TEST(Events, RunInPrintingOrder) {
  // One row more than a page holds forces exactly one page break, so the log shows both the
  // breaking and the closing sequence.
  auto data = items(L::kRowsPerPage + 1);
  L list(data.get());
  QStringList log;
  Report& r = list.report;
  r.beforePrint = [&](Report&) { log << "report"; };
  r.afterPrint = [&](Report&) { log << "after"; };
  r.pageHeader().beforePrint = [&](Band&) { log << "header"; };
  r.columnHeader().beforePrint = [&](Band&) { log << "columns"; };
  r.detail().beforePrint = [&](Band&) { log << "detail"; };
  r.summary().beforePrint = [&](Band&) { log << "summary"; };
  r.pageFooter().beforePrint = [&](Band&) { log << "footer"; };
  r.generate();

  // The log tells order and number of calls at once. Per page the header comes first and the
  // footer last. The summary still fits below the single row of page 2, so it precedes that page's
  // footer, and the report's own handlers enclose everything.
  QStringList expected{"report", "header", "columns"};
  for (int i = 0; i < L::kRowsPerPage; ++i) expected << "detail";
  // The row that does not fit has been prepared before the page breaks.
  expected << "detail"
           << "footer"
           << "header"
           << "columns"
           << "summary"
           << "footer"
           << "after";
  EXPECT_EQ(log, expected);
}

TEST(Events, HeaderHandlerChangesTheTextOfEachPage) {
  auto data = items(2 * L::kRowsPerPage + 1);
  L list(data.get());
  // Counts handler calls, which equals the page number just as long as the handler runs once per
  // page. A second call on some page would shift the numbers of all later ones.
  int page = 0;
  list.report.pageHeader().beforePrint = [&](Band& band) {
    band.find<Label>("lbCabecalho")->text = QString("Cabeçalho %1").arg(++page);
  };
  const Document doc = list.report.generate();
  ASSERT_EQ(doc.pageCount(), 3);
  for (int p = 1; p <= 3; ++p)
    EXPECT_EQ(pagesWith(doc, QString("Cabeçalho %1").arg(p)), QList<int>{p});
}

TEST(Events, DetailHandlerSeesEachRecordAndChangesItsElements) {
  auto data = items(6);
  L list(data.get());
  auto& mark = list.report.detail().add<Label>("marca");
  mark.left = 120;
  list.report.detail().beforePrint = [&](Band& band) {
    // The pipeline already stands on the record about to print when the handler runs.
    const int code = list.pipeline.value("CODIGO").toInt();
    auto* label = band.find<Label>("marca");
    label->text = QString("Par %1").arg(code);
    // The same label serves all records, so visibility must be assigned both ways. If it were
    // merely switched off for record 1, it would stay off for record 2.
    label->visible = code % 2 == 0;
  };
  const Document doc = list.report.generate();
  const QStringList texts = doc.pages[0].texts();
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(texts.count(QString("Par %1").arg(i)), i % 2 == 0 ? 1 : 0) << i;
    if (i % 2 == 0) {
      // The label must share the line of its own record, which rules out a change that arrives one
      // row late.
      EXPECT_DOUBLE_EQ(topOf(doc.pages[0], QString("Par %1").arg(i)),
                       topOf(doc.pages[0], QString("Item %1").arg(i)));
    }
  }
}

TEST(Events, ReportHandlerLoadsAPictureOnceByItsTag) {
  Report report;
  report.detail().height = 20;
  auto& logo = report.detail().add<Image>("ppImage6");
  logo.setGeometry(1, 1, 40, 15);
  int loads = 0;
  report.beforePrint = [&](Report& r) {
    auto* image = r.find<Image>("ppImage6");
    // Elements keep their state between runs, so the tag set in the first run stops the second
    // from loading again, while the picture itself is still there to print.
    if (image->visible && image->tag == 0) {
      image->tag = 1;
      ++loads;
      QImage picture(10, 10, QImage::Format_RGB32);
      picture.fill(Qt::blue);
      image->picture = picture;
    }
  };
  for (int run = 0; run < 2; ++run) {
    const Document doc = report.generate();
    ASSERT_EQ(doc.pages[0].items.size(), 1u) << run;
    EXPECT_TRUE(std::holds_alternative<ImageItem>(doc.pages[0].items[0]));
  }
  EXPECT_EQ(loads, 1);
}

TEST(Events, AFailingHandlerStopsTheGeneration) {
  auto data = items(3);
  L list(data.get());
  list.report.detail().beforePrint = [&](Band&) {
    // The exception leaves generate() with its type unchanged, even though the first record has
    // already been laid out by then.
    if (list.pipeline.value("CODIGO").toInt() == 2) throw std::runtime_error("falhou");
  };
  EXPECT_THROW(list.report.generate(), std::runtime_error);
}

}  // namespace
}  // namespace report
