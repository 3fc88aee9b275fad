// The page viewer: navigation and its notifications, zoom arithmetic, scroll ranges, painting.
#include "TestReports.h"
#include "platform/report/Output.h"
#include "platform/report/Viewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPrinter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace report {
namespace {

using namespace report::testing;
using L = ListReport;

// Five pages of 10 x 20 mm, each with its number as its only text.
Document fivePages() {
  Document doc;
  // One size serves all five pages. The zoom tests divide by this width of 100 mm and height of
  // 200 mm.
  doc.sizeMm = QSizeF(100, 200);
  for (int i = 1; i <= 5; ++i) {
    Page page;
    TextItem text;
    text.rect = QRectF(10, 10, 50, 10);
    text.text = QString::number(i);
    page.items.push_back(text);
    doc.pages.push_back(page);
  }
  return doc;
}

// Shows a real widget and handles pending events before setting the document, so that the viewport
// has its size when the scale and scroll ranges are worked out. Each test then starts on a
// document of five pages.
class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    viewer.resize(640, 480);
    viewer.show();
    QApplication::processEvents();
    viewer.setDocument(fivePages());
  }
  // Needed by the printing test, whose hook captures locals that do not outlive it.
  void TearDown() override { hooks() = Hooks(); }
  Viewer viewer;
};

struct NavCase {
  const char* name;
  std::function<void(Viewer&)> action;
  int expectedPage;
};

void PrintTo(const NavCase& c, std::ostream* os) {
  *os << c.name;
}

// Joins the fixture's viewer with a navigation case as the test parameter.
class Navigation : public ViewerTest, public ::testing::WithParamInterface<NavCase> {};

TEST_P(Navigation, MovesAndNotifies) {
  // Starting in the middle leaves room to move both ways. The spies are created after this move so
  // that they count the notifications of the action alone.
  viewer.gotoPage(3);
  QSignalSpy pages(&viewer, &Viewer::pageChanged);
  QSignalSpy statuses(&viewer, &Viewer::statusChanged);
  GetParam().action(viewer);
  const int expected = GetParam().expectedPage;
  EXPECT_EQ(viewer.currentPage(), expected);
  // One pageChanged is expected even when the page stays the same, as in the "same" case. Requests
  // out of range are clamped first, so page 99 is announced as 5 and page 0 as 1.
  ASSERT_EQ(pages.count(), 1);
  EXPECT_EQ(pages.at(0).at(0).toInt(), expected);
  const QString status = QString("Página %1 de 5").arg(expected);
  EXPECT_EQ(viewer.statusText(), status);
  // The status is only announced when it changes.
  EXPECT_EQ(statuses.count(), expected == 3 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Viewer, Navigation,
    ::testing::Values(NavCase{"first", [](Viewer& v) { v.firstPage(); }, 1},
                      NavCase{"prior", [](Viewer& v) { v.priorPage(); }, 2},
                      NavCase{"next", [](Viewer& v) { v.nextPage(); }, 4},
                      NavCase{"last", [](Viewer& v) { v.lastPage(); }, 5},
                      NavCase{"goto", [](Viewer& v) { v.gotoPage(2); }, 2},
                      NavCase{"same", [](Viewer& v) { v.gotoPage(3); }, 3},
                      NavCase{"beyondLast", [](Viewer& v) { v.gotoPage(99); }, 5},
                      NavCase{"belowFirst", [](Viewer& v) { v.gotoPage(0); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewerTest, StopsAtTheEnds) {
  viewer.firstPage();
  // Stepping past either end must stay on that end without wrapping round.
  viewer.priorPage();
  EXPECT_EQ(viewer.currentPage(), 1);
  viewer.lastPage();
  viewer.nextPage();
  EXPECT_EQ(viewer.currentPage(), 5);
}

TEST_F(ViewerTest, ANewPageShowsFromItsTop) {
  viewer.setZoomPercentage(200);
  QScrollBar* v = viewer.verticalScrollBar();
  // The page must be taller than the view here; with no scroll range the value would be 0 anyway
  // and the test would prove nothing.
  ASSERT_GT(v->maximum(), 0);
  v->setValue(v->maximum());
  viewer.nextPage();
  EXPECT_EQ(v->value(), 0);
}

TEST_F(ViewerTest, WithoutPagesThereIsNothingToShow) {
  QSignalSpy statuses(&viewer, &Viewer::statusChanged);
  // An empty document has current page 0, since pages count from 1.
  viewer.setDocument(Document());
  EXPECT_EQ(viewer.currentPage(), 0);
  EXPECT_EQ(viewer.statusText(), "Nenhuma página");
  // The text goes from "Página 1 de 5" to "Nenhuma página", one change and so one signal.
  EXPECT_EQ(statuses.count(), 1);
  viewer.nextPage();
  EXPECT_EQ(viewer.currentPage(), 0);
}

TEST_F(ViewerTest, PageWidthFillsTheViewBetweenTheDeadSpace) {
  viewer.setZoomMode(Viewer::ZoomMode::PageWidth);
  const int width = viewer.viewport()->width();
  // The 60 is the default dead space of 30 pixels on both sides. A viewport 620 pixels wide would
  // give 560 / 100 = 5.6 pixels per mm, making the page 1120 pixels high, far more than the view;
  // hence the vertical scroll bar expected below.
  EXPECT_DOUBLE_EQ(viewer.pixelsPerMm(), (width - 60) / 100.0);
  EXPECT_EQ(viewer.pageRect().left(), 30);
  EXPECT_EQ(viewer.pageRect().width(), width - 60);
  EXPECT_TRUE(viewer.verticalScrollBar()->isVisible());
}

TEST_F(ViewerTest, WholePageFitsBothWays) {
  viewer.setZoomMode(Viewer::ZoomMode::WholePage);
  QApplication::processEvents();
  const QSize view = viewer.viewport()->size();
  // The smaller scale wins so that both directions fit. For a view of 640 x 480 the width allows
  // 5.8 pixels per mm and the height 420 / 200 = 2.1, so 2.1 is used and the spare width centres
  // the page.
  const double expected = std::min((view.width() - 60) / 100.0, (view.height() - 60) / 200.0);
  EXPECT_DOUBLE_EQ(viewer.pixelsPerMm(), expected);
  EXPECT_EQ(viewer.verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(viewer.horizontalScrollBar()->maximum(), 0);
  const QRect page = viewer.pageRect();
  EXPECT_EQ(page.top(), 30);
  // Halving whole pixels can round either way, so a difference of one pixel is allowed.
  EXPECT_LE(std::abs(page.center().x() - view.width() / 2), 1);  // centred
}

class Percentages : public ViewerTest, public ::testing::WithParamInterface<int> {};

TEST_P(Percentages, ScaleFromTheScreenResolution) {
  viewer.setZoomPercentage(GetParam());
  QApplication::processEvents();
  EXPECT_EQ(viewer.zoomMode(), Viewer::ZoomMode::Percentage);
  EXPECT_EQ(viewer.zoomPercentage(), GetParam());
  // Dots per inch over 25.4 gives pixels per mm at 100%. At 96 dpi and 150% this is about 5.67,
  // which makes the page 567 x 1134 pixels.
  const double expected = viewer.logicalDpiX() / 25.4 * GetParam() / 100.0;
  EXPECT_DOUBLE_EQ(viewer.pixelsPerMm(), expected);
  // Scroll ranges: the page plus its dead space, less what the view shows.
  const QSize view = viewer.viewport()->size();
  // Pixel sizes are rounded before the dead space is added, so the expected ranges must round in
  // the same order. A page 1134 pixels high in a view of 480 scrolls by 1134 + 60 - 480 = 714; a
  // page that fits has a range of 0.
  const QSize page(qRound(100 * expected), qRound(200 * expected));
  EXPECT_EQ(viewer.verticalScrollBar()->maximum(), std::max(0, page.height() + 60 - view.height()));
  EXPECT_EQ(viewer.horizontalScrollBar()->maximum(), std::max(0, page.width() + 60 - view.width()));
  EXPECT_EQ(viewer.clientHeight(), view.height());
  EXPECT_EQ(viewer.contentSize(), page + QSize(60, 60));
  EXPECT_EQ(viewer.verticalScrollBar()->pageStep(), view.height());
}

INSTANTIATE_TEST_SUITE_P(Viewer, Percentages, ::testing::Values(10, 50, 100, 150, 300),
                         [](const auto& info) { return "Percent" + std::to_string(info.param); });

TEST_F(ViewerTest, PercentageIsKeptWhileOtherModesAreOn) {
  viewer.setZoomPercentage(75);
  viewer.setZoomMode(Viewer::ZoomMode::WholePage);
  // Whole-page zoom uses a scale of its own but must leave the stored percentage alone, so
  // switching back restores 75%.
  EXPECT_EQ(viewer.zoomPercentage(), 75);
  viewer.setZoomMode(Viewer::ZoomMode::Percentage);
  EXPECT_DOUBLE_EQ(viewer.pixelsPerMm(), viewer.logicalDpiX() / 25.4 * 0.75);
}

TEST_F(ViewerTest, ScrollingMovesThePageAndStaysInRange) {
  viewer.setZoomPercentage(300);
  viewer.setScrollIncrement(7);
  QScrollBar* v = viewer.verticalScrollBar();
  QScrollBar* h = viewer.horizontalScrollBar();
  EXPECT_EQ(v->singleStep(), 7);
  v->setValue(100);
  h->setValue(40);
  // Scrolling shifts the page against the scroll direction from its resting corner at (30, 30):
  // values of 40 and 100 put it at (-10, -70).
  EXPECT_EQ(viewer.pageRect().topLeft(), QPoint(30 - 40, 30 - 100));
  // The scroll bar itself limits the value to its maximum.
  v->setValue(v->maximum() + 500);
  EXPECT_EQ(v->value(), v->maximum());
  // At the bottom the page's lower edge sits the dead space above the view's bottom.
  EXPECT_EQ(viewer.pageRect().bottom() + 1 + 30, viewer.clientHeight());
}

TEST_F(ViewerTest, DeadSpaceIsConfigurable) {
  viewer.setDeadSpace(10);
  viewer.setZoomMode(Viewer::ZoomMode::PageWidth);
  // Dead space of 10 on both sides takes 20 pixels from the width.
  EXPECT_DOUBLE_EQ(viewer.pixelsPerMm(), (viewer.viewport()->width() - 20) / 100.0);
  EXPECT_EQ(viewer.pageRect().topLeft(), QPoint(10, 10));
}

TEST_F(ViewerTest, PaintsThePageOnTheBackground) {
  viewer.setBackgroundColor(QColor(90, 90, 90));
  viewer.setPageColor(QColor(255, 255, 240));
  viewer.setZoomMode(Viewer::ZoomMode::WholePage);
  QApplication::processEvents();
  const QImage shot = viewer.viewport()->grab().toImage();
  // The shot is in device pixels; positions below are in the widget's pixels.
  const double ratio = shot.devicePixelRatio();
  // Multiplies by the device pixel ratio, so a widget position finds its place in the shot on
  // high-density screens too.
  auto pixel = [&](double x, double y) { return shot.pixelColor(int(x * ratio), int(y * ratio)); };
  const QRect page = viewer.pageRect();
  // The corner at (2, 2) lies in the dead space, where only the background shows; the next probe
  // lies just inside the page's far corner, away from the text.
  EXPECT_EQ(pixel(2, 2), QColor(90, 90, 90));
  EXPECT_EQ(pixel(page.right() - 2, page.bottom() - 2), QColor(255, 255, 240));
  // The page's text ("1") is drawn near its place: 10 mm from the page's corner.
  const double s = viewer.pixelsPerMm();
  // Glyph shapes depend on the font, so any dark pixel in a 10 x 10 mm square at the text's origin
  // will do. The square must stay inside the page, because the background's gray of 90 is below
  // 128 as well. Half-pixel steps also reach the extra device pixels at a ratio of 2.
  bool dark = false;
  for (double y = 0; y < 10 * s; y += 0.5)
    for (double x = 0; x < 10 * s; x += 0.5)
      dark |= qGray(pixel(page.left() + 10 * s + x, page.top() + 10 * s + y).rgb()) < 128;
  EXPECT_TRUE(dark);
}

TEST_F(ViewerTest, GeneratesTheAssignedReport) {
  // 49 rows are one more than a page holds, which gives the 2 pages expected.
  auto data = items(L::kRowsPerPage + 1);
  L list(data.get());
  viewer.setReport(&list.report);
  // Created after the report is assigned, so the single signal counted below comes from
  // generate().
  QSignalSpy pages(&viewer, &Viewer::pageChanged);
  viewer.generate();
  EXPECT_EQ(viewer.pageCount(), 2);
  EXPECT_EQ(viewer.currentPage(), 1);
  EXPECT_EQ(pages.count(), 1);
  EXPECT_EQ(viewer.statusText(), "Página 1 de 2");
  // The generated document replaces the five test pages, size included: A4 instead of 100 x 200.
  EXPECT_EQ(viewer.document().sizeMm, QSizeF(210, 297));
}

TEST_F(ViewerTest, PrintsThroughTheReportsPrintSettings) {
  L list(nullptr);
  viewer.setReport(&list.report);
  viewer.generate();
  int asked = 0;
  QTemporaryDir dir;
  hooks().printDialog = [&](QPrinter& printer, bool) {
    ++asked;
    // Naming a file makes the printer write there instead of to a device. The temporary directory
    // outlives both print calls and removes the file at the end.
    printer.setOutputFileName(dir.filePath("v.pdf"));
    return true;
  };
  EXPECT_TRUE(viewer.print());
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(QFile::exists(dir.filePath("v.pdf")));
  list.report.showPrintDialog = false;
  viewer.print();
  // The count stays at 1 because the second print, with showPrintDialog off, must not ask.
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace report
