// The OK/Cancel dialog bases: Enter rules of TFilter and TFilter5 (memos, grids, no focused
// control, a failing move), their OK and Cancel results, a descendant that records which
// button closed it, an exit handler that keeps a TFilter5 open, and the tool bar.
#include "MemoryDataSet.h"
#include "UiTestSupport.h"
#include "forms/TFilter.h"
#include "forms/TFilter5.h"
#include "platform/db/Error.h"
#include "platform/ui/Components.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Hooks.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Runs two OK/Cancel dialog bases with the same sample controls: two edits, a memo and a grid over
// an in-memory data set. The Enter tests walk one table of cases, with a separate expected focus
// for TFilter and TFilter5. The button tests run the dialog through ShowModal with a callback
// queued beforehand, which clicks or closes from inside the modal run; the result is read when
// ShowModal returns. Exit handlers that throw or abort show what happens when the focus cannot
// leave a field.
template <class Base>
class SampleFilter : public Base {
 public:
  SampleFilter() {
    this->setObjectName(QStringLiteral("F_Filtro"));
    this->setClientSize(420, 330);
    edit1 = new QLineEdit(this);
    edit1->setGeometry(10, 50, 100, 22);
    memo = new QPlainTextEdit(this);
    memo->setGeometry(10, 80, 100, 60);
    edit2 = new QLineEdit(this);
    edit2->setGeometry(10, 150, 100, 22);
    grid = new ui::DataGrid(this);
    grid->setGeometry(10, 180, 300, 100);
    data.setData({{"A", db::FieldType::Float}, {"B", db::FieldType::String}},
                 {{1.0, QStringLiteral("x")}, {2.0, QStringLiteral("y")}});
    grid->setDataSet(&data);
    data.open();
  }
  QLineEdit* edit1;
  QPlainTextEdit* memo;
  QLineEdit* edit2;
  ui::DataGrid* grid;
  db::MemoryDataSet data;
};

using Filter = SampleFilter<entrega::TFilter>;
using Filter5 = SampleFilter<entrega::TFilter5>;

enum class FilterStart { Edit, Memo, GridLastColumn, Nothing };

struct FilterEnterCase {
  const char* name;
  FilterStart start;
  const char* focus;   // control focused afterwards, TFilter
  const char* focus5;  // TFilter5
  bool newline;        // TFilter's memo keeps Enter
};

// The grid has columns A and B, so index 1 is the last and Enter wraps to 0. TFilter keeps the
// memo focused and adds a line break, while TFilter5 moves on to edit2. Without a focused control
// TFilter goes to edit1 and TFilter5 stays at none.
const QList<FilterEnterCase> kFilterCases = {
    {"edit", FilterStart::Edit, "memo", "memo", false},
    {"memo", FilterStart::Memo, "memo", "edit2", true},
    {"grid, last column", FilterStart::GridLastColumn, "grid", "grid", false},
    {"no focused control", FilterStart::Nothing, "edit1", "none", false},
};

// A null widget gives "none", which is the expected result for TFilter5 when nothing had the
// focus.
template <class Form>
QString nameOf(Form& f, QWidget* w) {
  if (w == f.edit1) return "edit1";
  if (w == f.memo) return "memo";
  if (w == f.edit2) return "edit2";
  if (w == f.grid) return "grid";
  return w ? w->metaObject()->className() : QStringLiteral("none");
}

template <class Form>
void checkFilterEnter(const FilterEnterCase& c, bool five) {
  SCOPED_TRACE(c.name);
  auto form = ui::createForm<Form>();
  uitest::showAndActivate(*form);
  switch (c.start) {
    case FilterStart::Edit:
      form->edit1->setFocus();
      break;
    case FilterStart::Memo:
      form->memo->setFocus();
      break;
    case FilterStart::GridLastColumn:
      form->grid->setFocus();
      form->grid->setSelectedIndex(1);
      break;
    case FilterStart::Nothing:
      form->setFocus();
      break;
  }
  uitest::press(*form, Qt::Key_Return);
  EXPECT_EQ(nameOf(*form, form->activeControl()), QString(five ? c.focus5 : c.focus));
  // Only TFilter's memo case expects text. In the edit case the focus arrives in the memo, and the
  // Enter that moved it must not leave a line break there.
  EXPECT_EQ(form->memo->toPlainText(), QString(!five && c.newline ? "\n" : ""));
  if (c.start == FilterStart::GridLastColumn) {
    EXPECT_EQ(form->grid->selectedIndex(), 0) << "wraps to the first column";
    EXPECT_EQ(form->grid->currentIndex().row(), 0);
    EXPECT_TRUE(form->grid->editorMode()) << "the grid got the key too";
  }
}

class FilterTest : public uitest::UiTest {};

TEST_F(FilterTest, EnterInTFilter) {
  for (const FilterEnterCase& c : kFilterCases) checkFilterEnter<Filter>(c, false);
}

TEST_F(FilterTest, EnterInTFilter5) {
  for (const FilterEnterCase& c : kFilterCases) checkFilterEnter<Filter5>(c, true);
}

TEST_F(FilterTest, AFailingMoveIsReportedByTFilterAndIgnoredByTFilter5) {
  {
    auto form = ui::createForm<Filter>();
    // The exception comes from the exit handler of edit1, so the move to the memo fails and the
    // focus has to remain where it was.
    ui::onExit(form->edit1, [] { throw db::DatabaseError(QStringLiteral("ORA-01722")); });
    uitest::showAndActivate(*form);
    form->edit1->setFocus();
    dialogs.expect(QStringLiteral("ORA-01722"));
    uitest::press(*form, Qt::Key_Return);
    EXPECT_TRUE(form->edit1->hasFocus());
  }
  {
    auto form = ui::createForm<Filter5>();
    ui::onExit(form->edit1, [] { throw db::DatabaseError(QStringLiteral("ORA-01722")); });
    uitest::showAndActivate(*form);
    form->edit1->setFocus();
    uitest::press(*form, Qt::Key_Return);  // no message expected
    EXPECT_TRUE(form->edit1->hasFocus());
  }
}

TEST_F(FilterTest, TFilterOkAndCancelBothEndWithCancel) {
  for (const char* button : {"B_OK", "B_Cancela"}) {
    auto form = ui::createForm<Filter>();
    modals.expect("F_Filtro", [&](QDialog& d) {
      QTest::mouseClick(ui::findComponent<ui::SpeedButton>(&d, button), Qt::LeftButton);
    });
    // Accepted is set first so that Rejected cannot be a leftover start value: in TFilter even OK
    // ends with Rejected.
    form->setResult(QDialog::Accepted);
    EXPECT_EQ(form->ShowModal(), QDialog::Rejected) << button;
  }
}

// Keeps its own record of the button, because the modal result is Rejected for both. Each handler
// writes cancelou before it calls the base handler, so the value is already in place when the base
// code closes the form.
class TF_Pesquisa : public Filter {
 public:
  bool cancelou = false;
  int closes = 0;
  void B_OKClick(QObject* sender) override {
    cancelou = false;
    Filter::B_OKClick(sender);
  }
  void B_CancelaClick(QObject* sender) override {
    cancelou = true;
    Filter::B_CancelaClick(sender);
  }
  void FormClose(QObject* sender, ui::CloseAction& action) override {
    Filter::FormClose(sender, action);
    ++closes;
  }
};

TEST_F(FilterTest, ADescendantRecordsWhichButtonClosedIt) {
  struct Case {
    std::function<void(TF_Pesquisa&)> act;
    bool before, after;
  };
  // For the buttons, before is the opposite of after, so the handler must have written the flag.
  // Closing the window is tried from both values, since one alone could not tell unchanged from
  // overwritten.
  const QList<Case> cases = {
      {[](TF_Pesquisa& f) { QTest::mouseClick(f.B_OK, Qt::LeftButton); }, true, false},
      {[](TF_Pesquisa& f) { QTest::mouseClick(f.B_Cancela, Qt::LeftButton); }, false, true},
      {[](TF_Pesquisa& f) { f.close(); }, true, true},  // the frame leaves it as it was
      {[](TF_Pesquisa& f) { f.close(); }, false, false},
  };
  for (const Case& c : cases) {
    auto form = ui::createForm<TF_Pesquisa>();
    form->cancelou = c.before;
    modals.expect("F_Filtro", [&](QDialog&) { c.act(*form); });
    EXPECT_EQ(form->ShowModal(), QDialog::Rejected);
    EXPECT_EQ(form->cancelou, c.after);
    EXPECT_EQ(form->closes, 1);
  }
}

TEST_F(FilterTest, TFilter5EndsWithOkOrCancel) {
  for (const char* button : {"SpeedButton2", "SpeedButton1"}) {
    auto form = ui::createForm<Filter5>();
    modals.expect("F_Filtro", [&](QDialog& d) {
      form->edit1->setFocus();
      QTest::mouseClick(ui::findComponent<ui::SpeedButton>(&d, button), Qt::LeftButton);
    });
    // SpeedButton2 is OK and SpeedButton1 is Cancel, whatever the numbers suggest. Going through
    // QString compares the text of the names, not the pointers.
    EXPECT_EQ(form->ShowModal(),
              QString(button) == "SpeedButton2" ? QDialog::Accepted : QDialog::Rejected);
  }
}

TEST_F(FilterTest, TFilter5StaysOpenWhenTheFocusedFieldRejectsItsValue) {
  auto form = ui::createForm<Filter5>();
  QStringList log;
  // While edit1 is empty the handler shows the message and then aborts, which keeps the dialog
  // open. With "ana" entered it returns normally and the second click on OK is accepted. Each
  // click runs it once, hence two log entries.
  ui::onExit(form->edit1, [&] {
    log << "exit";
    if (form->edit1->text().isEmpty()) {
      ui::messageDlg(QStringLiteral("Usuário não informado!"), ui::MsgKind::Warning,
                     ui::MsgButtons::Ok);
      db::abortSilently();
    }
  });
  modals.expect("F_Filtro", [&](QDialog& d) {
    form->edit1->setFocus();
    dialogs.expect(QStringLiteral("Usuário não informado!"));
    QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(form->edit1->hasFocus());
    form->edit1->setText(QStringLiteral("ana"));
    QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
  });
  EXPECT_EQ(form->ShowModal(), QDialog::Accepted);
  EXPECT_EQ(log, (QStringList{"exit", "exit"}));
}

TEST_F(FilterTest, ToolBarsAndWindows) {
  Filter f;
  Filter5 f5;
  EXPECT_EQ(f.B_OK->text(), QStringLiteral("&OK"));
  EXPECT_EQ(f.B_Cancela->text(), QStringLiteral("&Cancela"));
  EXPECT_EQ(f5.SpeedButton2->text(), QStringLiteral("&OK"));
  EXPECT_EQ(f5.SpeedButton1->text(), QStringLiteral("&Cancela"));
  // The casts give the initializer list one element type, so one loop body serves both bases.
  for (ui::Form* form : {static_cast<ui::Form*>(&f), static_cast<ui::Form*>(&f5)}) {
    EXPECT_TRUE(form->keyPreview());
    auto* strip = ui::findComponent<ui::Panel>(form, "Panel_ToolBar");
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->height(), 37);
    EXPECT_EQ(strip->color(), QColor(Qt::white));
    EXPECT_TRUE(ui::findComponent<ui::Panel>(form, "Panel_TopToolBar"));
    EXPECT_TRUE(ui::findComponent<ui::Bevel>(form, "Bevel_Panel"));
    EXPECT_TRUE(ui::findComponent<ui::ToolBar>(form, "ToolBar1"));
  }
  EXPECT_EQ(f.B_OK->height(), 25);
  EXPECT_EQ(f5.SpeedButton1->height(), 25);
  EXPECT_EQ(f.borderStyle(), ui::BorderStyle::Single);
  EXPECT_EQ(f.position(), ui::FormPosition::ScreenCenter);
  EXPECT_EQ(f5.borderStyle(), ui::BorderStyle::Sizeable);
  EXPECT_EQ(f5.position(), ui::FormPosition::Designed);
  // The button order is compared on a shown form, unlike the checks above, which read forms not
  // yet shown.
  f.show();
  EXPECT_LT(f.B_OK->x(), f.B_Cancela->x());
}

}  // namespace
