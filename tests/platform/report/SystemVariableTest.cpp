// System variables: printing date and time, page numbers and "Página N de M".
#include "CaseNames.h"
#include "TestReports.h"
#include "platform/report/TextMetrics.h"

#include <gtest/gtest.h>

namespace report {
namespace {

using namespace report::testing;
using L = ListReport;

// Places system variables in the bands of a report, generates the document and looks for the
// resulting texts on its pages. Most tests use the list report of known geometry, so the row count
// passed to items() decides the number of pages and which row starts a new one. Texts that depend
// on the page or the page total are checked in the finished document, both for content and for
// position. Date and time tests replace the report's clock before generating, which makes the
// expected strings constant.
SystemVariable& addVariable(Band& band, const QString& name, SystemVariable::Kind kind) {
  auto& variable = band.add<SystemVariable>(name, kind);
  variable.top = 4;
  return variable;
}

TEST(SystemVariables, PageNOfMCountsEveryPage) {
  auto data = items(2 * L::kRowsPerPage + 1);
  L list(data.get());
  addVariable(list.report.pageFooter(), "ppSystemVariable11", SystemVariable::Kind::PageNOfM);
  const Document doc = list.report.generate();
  ASSERT_EQ(doc.pageCount(), 3);
  for (int p = 1; p <= 3; ++p) {
    const QString expected = QString("Página %1 de 3").arg(p);
    // An exact list of one page proves both that the text is on page p and that it is on no other
    // page.
    EXPECT_EQ(pagesWith(doc, expected), QList<int>{p});
  }
}

TEST(SystemVariables, PageNumberAndCountOnEachPage) {
  auto data = items(L::kRowsPerPage + 1);
  L list(data.get());
  auto& number = addVariable(list.report.pageHeader(), "num", SystemVariable::Kind::PageNumber);
  // The two variables get different left positions so that the number can be told from the count
  // by its x.
  number.left = 100;
  auto& count = addVariable(list.report.pageHeader(), "count", SystemVariable::Kind::PageCount);
  count.left = 150;
  const Document doc = list.report.generate();
  ASSERT_EQ(doc.pageCount(), 2);
  for (int p = 0; p < 2; ++p) {
    const Page& page = doc.pages[size_t(p)];
    const TextItem* n = page.findText(QString::number(p + 1));
    ASSERT_TRUE(n);
    EXPECT_DOUBLE_EQ(n->rect.left(), L::kMargin + 100);
    const auto texts = page.texts();
    // The count prints "2" on both pages, and the page number adds another on page 2: one match
    // for p = 0, two for p = 1.
    EXPECT_EQ(texts.count("2"), p == 1 ? 2 : 1);  // page 2 shows "2" twice
  }
}

// Row 49 does not fit on page 1, where 48 rows go. Its variable must show 2, the page the band
// ends up on, and not the page being filled when the band was started.
TEST(SystemVariables, PageNumberInADetailMovedToTheNextPageShowsThatPage) {
  auto data = items(L::kRowsPerPage + 1);
  L list(data.get());
  auto& number = addVariable(list.report.detail(), "num", SystemVariable::Kind::PageNumber);
  number.left = 150;
  // Undoes the 4 set by addVariable, so the number has the same y as the name in its row; the
  // exact comparison of tops below relies on that.
  number.top = 0;
  const Document doc = list.report.generate();
  const QString last = QString("Item %1").arg(L::kRowsPerPage + 1);
  const double top = topOf(doc.pages[1], last);
  // topOf gives -1 for a missing text; stopping here keeps the search from comparing against a
  // position that does not exist.
  ASSERT_GE(top, 0);
  bool found = false;
  for (const Item& item : doc.pages[1].items)
    if (const auto* t = std::get_if<TextItem>(&item); t && t->rect.top() == top && t->text == "2")
      found = true;
  EXPECT_TRUE(found);
}

TEST(SystemVariables, AutoSizedPageTextKeepsItsAnchorOnceFilledIn) {
  auto data = items(3);
  L list(data.get());
  auto& right = addVariable(list.report.pageFooter(), "r", SystemVariable::Kind::PageNOfM);
  // Anchored by its right edge, the text must grow to the left: it ends at 10 + 187 = 197 mm
  // whatever its final width.
  right.rightEdge = 187;
  auto& left = addVariable(list.report.pageFooter(), "l", SystemVariable::Kind::PageNumber);
  left.left = 5;
  const Document doc = list.report.generate();
  const Font font;
  const TextItem* r = doc.pages[0].findText("Página 1 de 1");
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->rect.right(), L::kMargin + 187, 1e-9);
  // The width must be that of the filled-in text, since the page total is known only after the
  // pages are laid out.
  EXPECT_NEAR(r->rect.width(), text::widthMm(font, "Página 1 de 1"), 1e-9);
  const TextItem* l = doc.pages[0].findText("1");
  ASSERT_TRUE(l);
  EXPECT_NEAR(l->rect.left(), L::kMargin + 5, 1e-9);
  EXPECT_NEAR(l->rect.width(), text::widthMm(font, "1"), 1e-9);
}

struct DateCase {
  const char* name;
  SystemVariable::Kind kind;
  const char* format;
  const char* expected;
};

void PrintTo(const DateCase& c, std::ostream* os) {
  *os << c.name;
}

class DateTexts : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateTexts, UseThePrintingClock) {
  Report report;
  report.clock = fixedTime;
  report.detail().height = 5;
  report.detail().add<SystemVariable>("sv", GetParam().kind).displayFormat = GetParam().format;
  const Document doc = report.generate();
  // Comparing the whole list also proves that the report, which has no pipeline, prints its detail
  // once on the first page.
  EXPECT_EQ(doc.pages[0].texts(), QStringList{GetParam().expected});
}

INSTANTIATE_TEST_SUITE_P(
    SystemVariables, DateTexts,
    ::testing::Values(DateCase{"Date", SystemVariable::Kind::Date, "", "05/03/2024"},
                      DateCase{"DateTime", SystemVariable::Kind::DateTime, "",
                               "05/03/2024 14:07:09"},
                      DateCase{"Time", SystemVariable::Kind::Time, "", "14:07:09"},
                      DateCase{"DateTimeFormatted", SystemVariable::Kind::DateTime,
                               "dd/mm/yy hh:nn", "05/03/24 14:07"}),
    casenames::ByName());

TEST(SystemVariables, TheClockIsReadOncePerGeneration) {
  auto data = items(2 * L::kRowsPerPage);
  L list(data.get());
  int reads = 0;
  list.report.clock = [&] {
    ++reads;
    // Each read moves the time on by a second, so a second read would show up in the text: the
    // first gives 14:07:10, another would give 14:07:11.
    return fixedTime().addSecs(reads);
  };
  addVariable(list.report.pageFooter(), "dt", SystemVariable::Kind::DateTime);
  const Document doc = list.report.generate();
  EXPECT_EQ(reads, 1);
  // The 96 rows take 240 of the 241 mm on each of two pages. The 8 mm summary does not fit in the
  // 1 mm left and opens page 3, which must carry the same time.
  EXPECT_EQ(pagesWith(doc, "05/03/2024 14:07:10"), (QList<int>{1, 2, 3}));
}

}  // namespace
}  // namespace report
