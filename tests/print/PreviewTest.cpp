// The report preview window: its tool bar, menu and status line, the report generated once when
// the page box first takes the focus, the zoom items, printing, and every key of the page box.
#include "MemoryDataSet.h"
#include "UiTestSupport.h"

#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/TNumEdit.h"
#include "print/ReportHooks.h"
#include "print/TF_Preview.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>

namespace {

using entrega::TF_Preview;

// Opens the preview on a 150-row report held in memory and checks how the window answers buttons,
// typed pages, zoom choices and keys. SetUp links data set, pipeline and report; a test then hands
// preview() a callback, which the modal runner calls while Execute holds the window open, so those
// checks run before Execute returns. The generated counter rises when the report runs, which lets
// the tests show that focus moves, zooming and printing reuse the pages already made.
class PreviewTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Put in after the base set-up and taken out before the base tear-down, so the hooks do not
    // outlast the test environment.
    entrega::installReportHooks();
    QVector<QVector<QVariant>> rows;
    // The page count rests on these numbers: 150 rows of height 6 must fill four pages, that is,
    // 38 to 49 rows a page. Another row count or height can shift the page numbers and status
    // texts expected below.
    for (int i = 1; i <= 150; ++i) rows.append({QStringLiteral("Linha %1").arg(i)});
    data.setData({{"NOME", db::FieldType::String}}, rows);
    data.open();
    pipeline.setDataSet(&data);
    report.setPipeline(&pipeline);
    report.detail().height = 6;
    report.detail().add<report::DataText>(QStringLiteral("nome"), QStringLiteral("NOME"));
    report.beforePrint = [this](report::Report&) { ++generated; };
  }

  void TearDown() override {
    entrega::removeReportHooks();
    UiTest::TearDown();
  }

  // Runs the preview through the modal runner, with `drive` acting on the open window.
  void preview(const std::function<void(TF_Preview&)>& drive) {
    auto form = ui::createForm<TF_Preview>();
    // Registered before Execute, which does not return until the dialog closes. The cast below is
    // unchecked, so the expected name must belong to a TF_Preview.
    modals.expect(QStringLiteral("F_Preview"), [&](QDialog& dialog) {
      auto& window = static_cast<TF_Preview&>(dialog);
      drive(window);
      // Closes a window the callback left open, since Execute would otherwise keep waiting. The
      // Escape test has already closed its own.
      if (window.isVisible()) window.reject();
    });
    form->Execute(report);
  }

  // The pipeline is given the address of the data set, and the report that of the pipeline.
  // Members are destroyed in reverse order, so in this sequence the user goes before what it
  // points at.
  db::MemoryDataSet data;
  report::Pipeline pipeline;
  report::Report report{QStringLiteral("Lista")};
  int generated = 0;
};

TEST_F(PreviewTest, OpensWithTheReportGeneratedFromThePageBox) {
  preview([&](TF_Preview& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Visualização"));
    EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(ui::activeControl(&f), f.NumEdit1);
    EXPECT_TRUE(f.Executed);
    EXPECT_EQ(generated, 1);
    EXPECT_EQ(f.ppViewer1->pageCount(), 4);
    EXPECT_EQ(f.NumEdit1->Value(), 1);
    EXPECT_EQ(f.L_Status->text(), QStringLiteral("Página 1 de 4"));
    EXPECT_EQ(f.AdrockComboBox1->currentText(), QStringLiteral("Largura da Página"));
    EXPECT_EQ(f.ppViewer1->zoomMode(), report::Viewer::ZoomMode::PageWidth);
    EXPECT_EQ(f.ppViewer1->deadSpace(), 30);
    EXPECT_EQ(f.ToolBar1->height(), 55);
    EXPECT_EQ(f.B_Sair->size(), QSize(65, 50));
    EXPECT_EQ(f.B_Imprime->toolTip(), QStringLiteral("Imprimir o relatório"));
    EXPECT_EQ(f.Panel1->height(), 15);
    QStringList items;
    for (int i = 0; i < f.AdrockComboBox1->count(); ++i) items << f.AdrockComboBox1->itemText(i);
    EXPECT_EQ(items, QStringList({"Largura da Página", "Página Inteira", "Tamanho Normal", "10%",
                                  "25%", "50%", "75%", "100%", "150%"}));
    QStringList menu;
    for (QAction* a : f.PopupMenu1->actions())
      menu << (a->isSeparator() ? QStringLiteral("-")
                                : a->text() + QLatin1Char(' ') + a->shortcut().toString());
    EXPECT_EQ(menu, QStringList({"Imprime Ctrl+P", "-", "Ir para página ... Ctrl+G", "Zoom Ctrl+Z",
                                 "-", "Sair Esc"}));

    // The zoom combo and the menu item move the focus; the report is not generated again.
    uitest::press(f, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ui::activeControl(&f), f.AdrockComboBox1);
    uitest::press(f, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(ui::activeControl(&f), f.NumEdit1);
    EXPECT_EQ(generated, 1);
  });
}

TEST_F(PreviewTest, ButtonsAndThePageBoxNavigate) {
  preview([&](TF_Preview& f) {
    // From page 1 the clicks lead to 4, 3, 1 and 2: last, previous, first, next. Each lands on a
    // page other than the one before, so a dead button is noticed.
    ui::performClick(f.SpeedButton6);
    EXPECT_EQ(f.ppViewer1->currentPage(), 4);
    EXPECT_EQ(f.NumEdit1->Value(), 4);
    EXPECT_EQ(f.L_Status->text(), QStringLiteral("Página 4 de 4"));
    ui::performClick(f.SpeedButton4);
    EXPECT_EQ(f.ppViewer1->currentPage(), 3);
    ui::performClick(f.SpeedButton3);
    EXPECT_EQ(f.ppViewer1->currentPage(), 1);
    ui::performClick(f.SpeedButton5);
    EXPECT_EQ(f.ppViewer1->currentPage(), 2);
    // A page beyond the last: the viewer's go-to-page keeps it within the pages.
    f.NumEdit1->selectAll();
    uitest::type(f, QStringLiteral("99"));
    uitest::press(f, Qt::Key_Return);
    EXPECT_EQ(f.ppViewer1->currentPage(), 4);
    EXPECT_EQ(f.NumEdit1->Value(), 4);
    f.NumEdit1->selectAll();
    uitest::type(f, QStringLiteral("3"));
    ui::setFocus(f.AdrockComboBox1);  // leaving the box goes to its page too
    EXPECT_EQ(f.ppViewer1->currentPage(), 3);
  });
}

TEST_F(PreviewTest, ZoomItemsAndTheFocusBackInThePageBox) {
  preview([&](TF_Preview& f) {
    auto choose = [&](const QString& item) {
      ui::setFocus(f.AdrockComboBox1);
      const int index = f.AdrockComboBox1->findText(item);
      ASSERT_GE(index, 0);
      f.AdrockComboBox1->setCurrentIndex(index);
      // Qt emits activated when a user picks an item, not on setCurrentIndex, so the signal is
      // sent by hand. The window must answer by moving the focus to the page box.
      emit f.AdrockComboBox1->activated(index);
      EXPECT_EQ(ui::activeControl(&f), f.NumEdit1) << item.toStdString();
    };
    choose(QStringLiteral("Página Inteira"));
    EXPECT_EQ(f.ppViewer1->zoomMode(), report::Viewer::ZoomMode::WholePage);
    choose(QStringLiteral("Tamanho Normal"));
    // The normal size is the yardstick for the percentages: 100% must equal it and 25% be a
    // quarter of it, whatever the screen's resolution.
    const double normal = f.ppViewer1->pixelsPerMm();
    EXPECT_EQ(f.ppViewer1->zoomPercentage(), 100);
    choose(QStringLiteral("100%"));
    EXPECT_DOUBLE_EQ(f.ppViewer1->pixelsPerMm(), normal) << "the same view";
    choose(QStringLiteral("25%"));
    EXPECT_DOUBLE_EQ(f.ppViewer1->pixelsPerMm(), normal / 4);
    choose(QStringLiteral("Largura da Página"));
    EXPECT_EQ(f.ppViewer1->zoomMode(), report::Viewer::ZoomMode::PageWidth);
    EXPECT_EQ(generated, 1);
  });
}

TEST_F(PreviewTest, PrintAndCloseFromTheMenuShortcuts) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("lista.pdf"));
  printers.expectFile(file);
  bool closed = false;
  preview([&](TF_Preview& f) {
    uitest::press(f, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(generated, 1) << "the pages shown are printed";
    uitest::press(f, Qt::Key_Escape);
    // Lets pending events finish the close before visibility is read. The result is taken here
    // because preview() would close a window still open, hiding the difference.
    QCoreApplication::processEvents();
    closed = !f.isVisible();
  });
  EXPECT_TRUE(closed);
  ASSERT_EQ(printers.requests().size(), 1);
  EXPECT_TRUE(printers.requests()[0].allowPrintToFile);
}

TEST_F(PreviewTest, APrintThatCannotBeWrittenIsReportedNotPassedOff) {
  const QString file = QStringLiteral("/nonexistent-folder/lista.pdf");
  printers.expectFile(file);
  dialogs.expect(QStringLiteral("Não foi possível imprimir em \"%1\".").arg(file));
  preview([&](TF_Preview& f) { ui::performClick(f.B_Imprime); });
  EXPECT_FALSE(QFile::exists(file));
}

// A row of the page box's key table: where the view stands, the key, where it goes.
struct KeyCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold no spaces
  // or punctuation.
  const char* name;
  int zoom;  // 0: page width; else a percentage (for sideways scrolling)
  int page;
  const char* start;  // "top", "bottom" or "middle"
  int key;
  Qt::KeyboardModifiers modifiers;
  int expectedPage;
  const char* expected;  // "top", "bottom", "start", "start-10", "start+10", "start-1",
                         // "start+1", "left+1", "left-1"
};

// Uses WithParamInterface rather than TestWithParam because PreviewTest is already a test class,
// and a second Test base would clash with it.
class PreviewKeysTest : public PreviewTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PreviewKeysTest, KeyMovesTheView) {
  const KeyCase& c = GetParam();
  preview([&](TF_Preview& f) {
    report::Viewer& viewer = *f.ppViewer1;
    if (c.zoom) viewer.setZoomPercentage(c.zoom);
    viewer.gotoPage(c.page);
    QScrollBar* v = viewer.verticalScrollBar();
    QScrollBar* h = viewer.horizontalScrollBar();
    // The lowest scroll position: content height less visible height. Measured on the starting
    // page and also used for the page reached, it relies on pages of equal size.
    const int bottom = viewer.contentSize().height() - viewer.clientHeight();
    const int step = v->singleStep();
    // Leaves room for the largest jump, ten steps. With a step of 20, bottom must exceed 240, so
    // going up 200 from it ends above 40, clear of the limit that could hide a wrong distance.
    ASSERT_GT(bottom, 12 * step) << "the page must be well taller than the view";
    const QString start = QString::fromLatin1(c.start);
    const int startAt = start == "top" ? 0 : start == "bottom" ? bottom : bottom / 2;
    v->setValue(startAt);
    h->setValue(h->maximum() / 2);
    const int left = h->value();
    uitest::press(f, c.key, c.modifiers);
    EXPECT_EQ(viewer.currentPage(), c.expectedPage);
    const QString e = QString::fromLatin1(c.expected);
    // Text not listed falls through to startAt: start itself, and left+1 and left-1, where a
    // sideways key must leave the vertical position alone.
    const int expected = e == "top"        ? 0
                         : e == "bottom"   ? bottom
                         : e == "start-10" ? startAt - 10 * step
                         : e == "start+10" ? startAt + 10 * step
                         : e == "start-1"  ? startAt - step
                         : e == "start+1"  ? startAt + step
                                           : startAt;
    EXPECT_EQ(v->value(), expected);
    if (e == "left+1" || e == "left-1") {
      // A range of more than two steps puts the half-way start at least one step from either end,
      // so the limit cannot cut the move short.
      ASSERT_GT(h->maximum(), 2 * step);
      EXPECT_EQ(h->value(), left + (e == "left+1" ? step : -step));
    } else {
      EXPECT_EQ(h->value(), left);
    }
    EXPECT_EQ(f.NumEdit1->Value(), viewer.currentPage());
  });
}

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

// Rows start on page 2 or 3, which have a neighbour on both sides, except the one for page 4, the
// last. PageDown at the bottom of page 2 must end on page 3 at offset 0; on page 4 it stays there
// and returns to the top.
INSTANTIATE_TEST_SUITE_P(
    Table, PreviewKeysTest,
    ::testing::Values(
        KeyCase{"PageUpScrollsUp", 0, 2, "bottom", Qt::Key_PageUp, kNone, 2, "start-10"},
        KeyCase{"PageUpAtTheTopGoesToTheBottomOfThePreviousPage", 0, 2, "top", Qt::Key_PageUp,
                kNone, 1, "bottom"},
        KeyCase{"PageDownScrollsDown", 0, 2, "top", Qt::Key_PageDown, kNone, 2, "start+10"},
        KeyCase{"PageDownAtTheBottomGoesToTheTopOfTheNextPage", 0, 2, "bottom", Qt::Key_PageDown,
                kNone, 3, "top"},
        KeyCase{"PageDownAtTheBottomOfTheLastPageScrollsToItsTop", 0, 4, "bottom", Qt::Key_PageDown,
                kNone, 4, "top"},
        KeyCase{"CtrlEndGoesToTheLastPage", 0, 2, "middle", Qt::Key_End, kCtrl, 4, "top"},
        KeyCase{"EndGoesToTheBottom", 0, 2, "middle", Qt::Key_End, kNone, 2, "bottom"},
        KeyCase{"CtrlShiftEndGoesToTheBottomOfThePage", 0, 2, "middle", Qt::Key_End,
                Qt::ControlModifier | Qt::ShiftModifier, 2, "bottom"},
        KeyCase{"CtrlHomeGoesToTheFirstPage", 0, 3, "middle", Qt::Key_Home, kCtrl, 1, "top"},
        KeyCase{"HomeGoesToTheTop", 0, 3, "middle", Qt::Key_Home, kNone, 3, "top"},
        KeyCase{"UpScrollsOneStep", 0, 2, "middle", Qt::Key_Up, kNone, 2, "start-1"},
        KeyCase{"DownScrollsOneStep", 0, 2, "middle", Qt::Key_Down, kNone, 2, "start+1"},
        KeyCase{"LeftScrollsOneStepSideways", 150, 2, "middle", Qt::Key_Left, kNone, 2, "left-1"},
        KeyCase{"RightScrollsOneStepSideways", 150, 2, "middle", Qt::Key_Right, kNone, 2, "left+1"},
        KeyCase{"OtherKeysDoNothing", 0, 2, "middle", Qt::Key_F5, kNone, 2, "start"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
