// The engine's own modal preview: shown through the modal hook, driven by its tool bar.
#include "TestReports.h"
#include "platform/report/Output.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Viewer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QSpinBox>

namespace report {
namespace {

using namespace report::testing;
using L = ListReport;

// Runs the preview of a small list report without a user: a function placed in the modal hook
// receives the dialog and works its controls while preview() is still running. Checks inside the
// hook see the live dialog, and counters outside it prove whether it ran. The hooks are shared
// between tests, so TearDown puts fresh ones in place; a later test would otherwise call a lambda
// whose captured locals are gone.
class PreviewTest : public ::testing::Test {
 protected:
  void TearDown() override { hooks() = Hooks(); }
};

TEST_F(PreviewTest, ToolBarDrivesTheViewer) {
  // 2 * 48 + 1 = 97 rows fill two pages and put one row on a third, hence the 3 pages expected
  // below.
  auto data = items(2 * L::kRowsPerPage + 1);
  L list(data.get());
  int shown = 0;
  hooks().modal = [&](QDialog& dialog) {
    ++shown;
    auto& preview = dynamic_cast<PreviewDialog&>(dialog);
    Viewer& viewer = preview.viewer();
    EXPECT_EQ(viewer.pageCount(), 3);
    EXPECT_EQ(preview.pageBox()->value(), 1);
    EXPECT_EQ(preview.pageBox()->maximum(), 3);
    EXPECT_FALSE(preview.priorAction()->isEnabled());

    preview.nextAction()->trigger();
    EXPECT_EQ(viewer.currentPage(), 2);
    EXPECT_EQ(preview.pageBox()->value(), 2);
    EXPECT_EQ(preview.statusLabel()->text(), "Página 2 de 3");

    preview.lastAction()->trigger();
    EXPECT_EQ(viewer.currentPage(), 3);
    EXPECT_FALSE(preview.nextAction()->isEnabled());
    EXPECT_TRUE(preview.firstAction()->isEnabled());

    preview.pageBox()->setValue(1);  // typing a page number
    EXPECT_EQ(viewer.currentPage(), 1);
    // Going back from page 1 must change nothing, neither wrapping round nor reaching page 0.
    preview.priorAction()->trigger();
    EXPECT_EQ(viewer.currentPage(), 1);

    preview.zoomBox()->setCurrentIndex(1);
    EXPECT_EQ(viewer.zoomMode(), Viewer::ZoomMode::WholePage);
    preview.zoomBox()->setCurrentIndex(preview.zoomBox()->findText("150%"));
    EXPECT_EQ(viewer.zoomMode(), Viewer::ZoomMode::Percentage);
    EXPECT_EQ(viewer.zoomPercentage(), 150);

    preview.closeAction()->trigger();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  };
  EXPECT_TRUE(list.report.preview());
  // The checks in the lambda run only if the hook is called, so this count keeps the test from
  // passing without them.
  EXPECT_EQ(shown, 1);
}

TEST_F(PreviewTest, PrintButtonUsesThePrintDialogHook) {
  L list(nullptr);
  int asked = 0;
  hooks().printDialog = [&](QPrinter&, bool) {
    ++asked;
    // Declining the print dialog must not affect preview(), which is still expected to return
    // true.
    return false;
  };
  hooks().modal = [&](QDialog& dialog) {
    dynamic_cast<PreviewDialog&>(dialog).printAction()->trigger();
  };
  EXPECT_TRUE(list.report.preview());
  EXPECT_EQ(asked, 1);
}

TEST_F(PreviewTest, ReportWithoutPagesShowsNoWindow) {
  auto data = items(0);
  L list(data.get());
  // With no rows and printIfEmpty off there are no pages, so preview() returns false without
  // reaching the hook.
  list.report.printIfEmpty = false;
  int shown = 0;
  hooks().modal = [&](QDialog&) { ++shown; };
  EXPECT_FALSE(list.report.preview());
  EXPECT_EQ(shown, 0);
}

}  // namespace
}  // namespace report
