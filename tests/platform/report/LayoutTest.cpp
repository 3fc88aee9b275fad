// The layout pass: page breaks, growing bands, headers, footers, column headers and summary.
#include "CaseNames.h"
#include "TestReports.h"
#include "platform/report/TextMetrics.h"

#include <gtest/gtest.h>

namespace report {
namespace {

using namespace report::testing;
using L = ListReport;

TEST(Layout, DetailRowsFlowOntoTheNextPageWhenAPageFills) {
  // Five rows more than a page holds, so that the second page is only partly filled.
  auto data = items(L::kRowsPerPage + 5);
  L list(data.get());
  const Document doc = list.report.generate();

  ASSERT_EQ(doc.pageCount(), 2);
  // Each page that has detail rows stacks margin, page header and column header above the first of
  // them.
  const double firstRowTop = L::kMargin + L::kHeader + L::kColumns;
  EXPECT_DOUBLE_EQ(topOf(doc.pages[0], "Item 1"), firstRowTop);
  // The last row that fits lies one row height less than the full count below the first, so rows
  // follow each other without gaps.
  EXPECT_DOUBLE_EQ(topOf(doc.pages[0], QString("Item %1").arg(L::kRowsPerPage)),
                   firstRowTop + (L::kRowsPerPage - 1) * L::kDetail);
  // The next row starts page 2 right under its headers.
  const QString firstOfPage2 = QString("Item %1").arg(L::kRowsPerPage + 1);
  EXPECT_EQ(pagesWith(doc, firstOfPage2), QList<int>{2});
  EXPECT_DOUBLE_EQ(topOf(doc.pages[1], firstOfPage2), firstRowTop);
  // Every row printed exactly once.
  for (int i = 1; i <= L::kRowsPerPage + 5; ++i)
    EXPECT_EQ(pagesWith(doc, QString("Item %1").arg(i)).size(), 1) << i;
}

TEST(Layout, NoRowRunsIntoTheFooter) {
  auto data = items(3 * L::kRowsPerPage);
  L list(data.get());
  const Document doc = list.report.generate();
  // 297 is the height of upright A4 in millimetres. The footer sits against the bottom margin.
  const double footerTop = 297 - L::kMargin - L::kFooter;
  for (const Page& page : doc.pages)
    for (const Item& item : page.items)
      if (const auto* text = std::get_if<TextItem>(&item); text && text->text.startsWith("Item")) {
        // Compares the bottom of the whole row, not just of its text. The prefix "Item" leaves out
        // the header, footer and summary texts, and the small allowance covers rounding in the
        // summed heights.
        EXPECT_LE(text->rect.top() + L::kDetail, footerTop + 1e-9) << text->text.toStdString();
      }
}

TEST(Layout, GrowingMemoPushesTheFollowingRows) {
  const QString longName =
      "Luva de segurança em vaqueta com punho de raspa, tamanho grande, para trabalhos "
      "pesados de carga e descarga no almoxarifado central";
  auto data = itemsNamed({"Curto", longName, "Depois"});
  L list(data.get());
  auto& memo = list.report.detail().add<DataMemo>("memo", "NOME");
  // Without a height, the memo's extent is decided by how many lines its text needs at 40 mm.
  memo.setGeometry(110, 0, 40);
  const Document doc = list.report.generate();

  // The memo's font is not set, so the expected height is worked out with a default-built Font.
  const Font font;
  const double lineHeight = text::lineHeightMm(font);
  const int lines = int(text::wrap(font, longName, 40).size());
  ASSERT_GT(lines, 2);
  // The memo must need more room than a normal row, or the row would not have to grow and the
  // checks below would prove nothing.
  ASSERT_GT(lines * lineHeight, L::kDetail);
  const Page& page = doc.pages[0];
  const double row2 = topOf(page, longName);  // the clipped data text of row 2
  EXPECT_DOUBLE_EQ(topOf(page, "Curto") + L::kDetail, row2);
  // Row 3 starts where the memo of row 2 ends, so the height of the row is that of the wrapped
  // lines and no longer kDetail.
  EXPECT_NEAR(topOf(page, "Depois"), row2 + lines * lineHeight, 1e-9);
}

TEST(Layout, HeaderAndFooterPrintOnEveryPage) {
  // The third page holds a single row, which shows that the footer keeps its place at the bottom
  // of the paper instead of following the content.
  auto data = items(2 * L::kRowsPerPage + 1);
  L list(data.get());
  const Document doc = list.report.generate();
  ASSERT_EQ(doc.pageCount(), 3);
  for (const Page& page : doc.pages) {
    EXPECT_DOUBLE_EQ(topOf(page, "Cabeçalho"), L::kMargin);
    EXPECT_DOUBLE_EQ(topOf(page, "Rodapé"), 297 - L::kMargin - L::kFooter);
    EXPECT_EQ(countOf(page, "Cabeçalho"), 1);
    EXPECT_EQ(countOf(page, "Rodapé"), 1);
  }
}

TEST(Layout, ColumnHeaderPrintsOnceAboveEachPagesDetailLines) {
  auto data = items(2 * L::kRowsPerPage + 1);
  L list(data.get());
  const Document doc = list.report.generate();
  ASSERT_EQ(doc.pageCount(), 3);
  // Number of the first row on each page, which must come directly below that page's column
  // header.
  const int firstRows[] = {1, L::kRowsPerPage + 1, 2 * L::kRowsPerPage + 1};
  for (int p = 0; p < 3; ++p) {
    const Page& page = doc.pages[size_t(p)];
    EXPECT_EQ(countOf(page, "Colunas"), 1) << p;
    EXPECT_DOUBLE_EQ(topOf(page, "Colunas"), L::kMargin + L::kHeader);
    EXPECT_DOUBLE_EQ(topOf(page, QString("Item %1").arg(firstRows[p])),
                     L::kMargin + L::kHeader + L::kColumns);
  }
}

TEST(Layout, SummaryFollowsTheLastRowOnce) {
  auto data = items(10);
  L list(data.get());
  const Document doc = list.report.generate();
  ASSERT_EQ(doc.pageCount(), 1);
  EXPECT_EQ(countOf(doc.pages[0], "Total"), 1);
  // The summary comes right after the last row and is not pushed to the bottom of the page.
  EXPECT_DOUBLE_EQ(topOf(doc.pages[0], "Total"), topOf(doc.pages[0], "Item 10") + L::kDetail);
}

TEST(Layout, SummaryWithoutRoomMovesToANewPageWithoutColumnHeader) {
  // A full first page leaves 1 mm, less than the summary's 8 mm.
  auto data = items(L::kRowsPerPage);
  L list(data.get());
  const Document doc = list.report.generate();
  ASSERT_EQ(doc.pageCount(), 2);
  EXPECT_EQ(pagesWith(doc, "Total"), QList<int>{2});
  // With no rows left to print, page 2 has no column header, and the summary moves up to directly
  // below the page header.
  EXPECT_DOUBLE_EQ(topOf(doc.pages[1], "Total"), L::kMargin + L::kHeader);
  EXPECT_EQ(countOf(doc.pages[1], "Colunas"), 0);
  EXPECT_EQ(countOf(doc.pages[1], "Cabeçalho"), 1);
  EXPECT_EQ(countOf(doc.pages[1], "Rodapé"), 1);
}

// The page count is also the number of times the page header's handler should run, since each page
// prints one header.
struct EmptyCase {
  const char* name;
  bool printIfEmpty;
  int pages;
};

void PrintTo(const EmptyCase& c, std::ostream* os) {
  *os << c.name;
}

class EmptyData : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(EmptyData, PrintsNothingOrOnlyTheFrame) {
  auto data = items(0);
  L list(data.get());
  list.report.printIfEmpty = GetParam().printIfEmpty;
  int headerRuns = 0;
  list.report.pageHeader().beforePrint = [&](Band&) { ++headerRuns; };
  const Document doc = list.report.generate();
  ASSERT_EQ(doc.pageCount(), GetParam().pages);
  // For a suppressed report the count is 0: the header's handler is not even called.
  EXPECT_EQ(headerRuns, GetParam().pages);
  // Without pages there is no pages[0] to look at.
  if (doc.pageCount() == 1) {
    // No detail lines, so no column header either; the summary still closes the report.
    EXPECT_EQ(countOf(doc.pages[0], "Colunas"), 0);
    EXPECT_EQ(countOf(doc.pages[0], "Cabeçalho"), 1);
    EXPECT_EQ(countOf(doc.pages[0], "Total"), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Layout, EmptyData,
                         ::testing::Values(EmptyCase{"NothingPrinted", false, 0},
                                           EmptyCase{"FramePrinted", true, 1}),
                         casenames::ByName());

TEST(Layout, ClosedDataSetCountsAsEmpty) {
  auto data = items(3);
  // The three records are there, but generate() does not open the data set by itself. A closed one
  // is treated like an empty one.
  data->close();
  L list(data.get());
  list.report.printIfEmpty = false;
  EXPECT_EQ(list.report.generate().pageCount(), 0);
}

// The switches for the first page's header and the last page's footer, with the one-based numbers
// of the pages on which each should then appear.
struct FirstLastCase {
  const char* name;
  bool headerOnFirst;
  bool footerOnLast;
  QList<int> headerPages;
  QList<int> footerPages;
};

void PrintTo(const FirstLastCase& c, std::ostream* os) {
  *os << c.name;
}

class FirstLastPage : public ::testing::TestWithParam<FirstLastCase> {};

TEST_P(FirstLastPage, HeaderAndFooterFollowTheirOptions) {
  const FirstLastCase& c = GetParam();
  // Three pages with or without the first page's header.
  auto data = items(2 * L::kRowsPerPage + 10);
  L list(data.get());
  // Each switch concerns one end of the report. The pages in between keep both bands whatever the
  // setting.
  list.report.pageHeader().printOnFirstPage = c.headerOnFirst;
  list.report.pageFooter().printOnLastPage = c.footerOnLast;
  const Document doc = list.report.generate();
  ASSERT_EQ(doc.pageCount(), 3);
  EXPECT_EQ(pagesWith(doc, "Cabeçalho"), c.headerPages);
  EXPECT_EQ(pagesWith(doc, "Rodapé"), c.footerPages);
  // Without its header the first page starts with the column header at the margin.
  EXPECT_DOUBLE_EQ(topOf(doc.pages[0], "Colunas"), L::kMargin + (c.headerOnFirst ? L::kHeader : 0));
}

// Among the three pages, page 1 is the one that can lose its header and page 3 the one that can
// lose its footer.
INSTANTIATE_TEST_SUITE_P(
    Layout, FirstLastPage,
    ::testing::Values(FirstLastCase{"OnEveryPage", true, true, {1, 2, 3}, {1, 2, 3}},
                      FirstLastCase{"NoHeaderOnFirst", false, true, {2, 3}, {1, 2, 3}},
                      FirstLastCase{"NoFooterOnLast", true, false, {1, 2, 3}, {1, 2}},
                      FirstLastCase{"NeitherOnTheEnds", false, false, {2, 3}, {1, 2}}),
    casenames::ByName());

TEST(Layout, TitlePrintsOnceBelowTheFirstPageHeader) {
  auto data = items(2 * L::kRowsPerPage);
  L list(data.get());
  Band& title = list.report.titleBand();
  // The title's height shows up again below, where the column header of page 1 is pushed down by
  // these 12 mm.
  title.height = 12;
  title.add<Label>("lbTitulo", "Título");
  const Document doc = list.report.generate();
  EXPECT_EQ(pagesWith(doc, "Título"), QList<int>{1});
  EXPECT_DOUBLE_EQ(topOf(doc.pages[0], "Título"), L::kMargin + L::kHeader);
  EXPECT_DOUBLE_EQ(topOf(doc.pages[0], "Colunas"), L::kMargin + L::kHeader + 12);
}

TEST(Layout, HiddenBandTakesNoRoom) {
  auto data = items(4);
  L list(data.get());
  list.report.detail().beforePrint = [&](Band& band) {
    // The band keeps its visibility from one record to the next, so the handler sets it for both
    // odd and even codes. Records 2 and 4 are hidden.
    band.visible = list.pipeline.value("CODIGO").toInt() % 2 == 1;
  };
  const Document doc = list.report.generate();
  const Page& page = doc.pages[0];
  EXPECT_EQ(countOf(page, "Item 2"), 0);
  EXPECT_EQ(countOf(page, "Item 4"), 0);
  // Item 3 is one row below item 1, not two, so the hidden row left no blank space.
  EXPECT_DOUBLE_EQ(topOf(page, "Item 3"), topOf(page, "Item 1") + L::kDetail);
}

TEST(Layout, WithoutPipelineTheDetailPrintsOnce) {
  Report report;
  report.detail().height = 10;
  report.detail().add<Label>("lb", "Único");
  const Document doc = report.generate();
  ASSERT_EQ(doc.pageCount(), 1);
  EXPECT_EQ(countOf(doc.pages[0], "Único"), 1);
  // There are no header bands here, so the detail starts directly at the top margin.
  EXPECT_DOUBLE_EQ(topOf(doc.pages[0], "Único"), report.page.margins.top);
}

TEST(Layout, BandTallerThanAPagePrintsAloneAndTheLayoutEnds) {
  auto data = items(2);
  L list(data.get());
  // Higher than the 297 mm paper, so a page break can never make enough room. The row has to be
  // printed on a fresh page anyway, or the layout would keep breaking pages without end.
  list.report.detail().height = 400;
  // After a row that fills the page the summary would need room of its own, and the count of two
  // pages would no longer be about the rows alone.
  list.report.summary().visible = false;
  const Document doc = list.report.generate();
  EXPECT_EQ(doc.pageCount(), 2);
  EXPECT_EQ(pagesWith(doc, "Item 1"), QList<int>{1});
  EXPECT_EQ(pagesWith(doc, "Item 2"), QList<int>{2});
}

TEST(Layout, LandscapeTurnsThePaper) {
  auto data = items(60);
  L list(data.get());
  list.report.page.orientation = QPageLayout::Landscape;
  const Document doc = list.report.generate();
  EXPECT_EQ(doc.sizeMm, QSizeF(297, 210));
  // The usable height comes from the 210 mm side now. Converting to int drops the part of a row
  // that no longer fits.
  const int rowsPerPage =
      int((210 - 2 * L::kMargin - L::kHeader - L::kColumns - L::kFooter) / L::kDetail);  // 31
  EXPECT_EQ(pagesWith(doc, QString("Item %1").arg(rowsPerPage)), QList<int>{1});
  EXPECT_EQ(pagesWith(doc, QString("Item %1").arg(rowsPerPage + 1)), QList<int>{2});
  // The printable width has to follow the orientation too, not just the paper size of the
  // document.
  EXPECT_DOUBLE_EQ(list.report.page.printableWidth(), 297 - 2 * L::kMargin);
}

TEST(Layout, ElementsArePlacedFromTheMargins) {
  Report report;
  // The four margins differ, so mixing up two of them would show. The first is the left one and
  // the second the top one.
  report.page.margins = {12, 7, 9, 20};
  report.detail().height = 10;
  auto& label = report.detail().add<Label>("lb", "Aqui");
  label.setGeometry(3.5, 2.25);
  const Document doc = report.generate();
  const TextItem* item = doc.pages[0].findText("Aqui");
  ASSERT_TRUE(item);
  // 12 + 3.5 across, and 9.25 below is 7 + 2.25.
  EXPECT_DOUBLE_EQ(item->rect.left(), 15.5);
  EXPECT_DOUBLE_EQ(item->rect.top(), 9.25);
}

TEST(Layout, HeaderDataComesFromTheRecordAboutToPrint) {
  auto data = items(L::kRowsPerPage + 2);
  L list(data.get());
  auto& code = list.report.pageHeader().add<DataText>("codigo", "CODIGO");
  code.setGeometry(0, 10, 30);
  // The quoted part of the format is printed as it stands, and the 0 is replaced by the number, so
  // record 1 gives "Primeiro: 1".
  code.displayFormat = "'Primeiro: '0";
  const Document doc = list.report.generate();
  ASSERT_EQ(doc.pageCount(), 2);
  EXPECT_EQ(countOf(doc.pages[0], "Primeiro: 1"), 1);
  // By the time page 2 gets its header, the pipeline already stands on the row that did not fit,
  // so the header shows that row's code and not the last one printed on page 1.
  EXPECT_EQ(countOf(doc.pages[1], QString("Primeiro: %1").arg(L::kRowsPerPage + 1)), 1);
  // The pipeline is left where printing ended.
  EXPECT_TRUE(data->eof());
}

}  // namespace
}  // namespace report
