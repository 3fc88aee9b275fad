// The receipt's voucher road: the employee voucher opened for the loaded requisition, prepared as
// the delivery screen hands it over, printed from there, and released also when a step fails.
#include "DemoServer.h"
#include "QtPrinters.h"
#include "UiTestSupport.h"

#include "data/SharedRoutines.h"
#include "delivery/TF_Saida_Material.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "platform/db/Query.h"
#include "platform/textprint/RawOutput.h"
#include "platform/textprint/TextPrintSetup.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Hooks.h"
#include "voucher/TF_Vale_Funcionario.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using entrega::F_Vale_Funcionario;
using entrega::TF_Saida_Material;
using entrega::TF_Vale_Funcionario;

namespace {

// Opens the employee voucher from the delivery screen, works in it while it is modal, and checks
// that it is gone afterwards. showEmployeeVoucher returns only once the voucher closes, so a test
// registers a callback with modals.expect first, and that callback does its checks and presses
// B_Sair. The global F_Vale_Funcionario points to the voucher while it is open and must be null
// again afterwards, also when a step fails. Printed output goes to a file, and the stored rows are
// read through a connection of their own.
class SaidaMaterialVoucherTest : public uitest::UiTest {
 protected:
  // The order matters: the database is opened and the clock fixed before the forms are created.
  // release hands the lookup form to a global raw pointer, so no smart pointer frees it and
  // TearDown has to do so.
  void SetUp() override {
    UiTest::SetUp();
    database = server.openDatabase();
    entrega::setLocalClock([] { return QDateTime(QDate(2026, 1, 12), QTime(10, 0)); });
    entrega::F_PesquisaGlobal5 = ui::createForm<entrega::TF_PesquisaGlobal5>().release();
    screen = ui::createForm<TF_Saida_Material>();
    uitest::showAndActivate(*screen);
  }

  // Undoes SetUp from the end: the screen goes before the lookup form, and both go before the
  // database. The clock and the print selection are global and would otherwise leak into the next
  // test.
  void TearDown() override {
    screen.reset();
    ui::releaseForm(entrega::F_PesquisaGlobal5);
    entrega::F_PesquisaGlobal5 = nullptr;
    entrega::setLocalClock({});
    textprint::clearSelection();
    database.reset();
    UiTest::TearDown();
  }

  // Fills both fields and calls the number field's exit handler directly, so the result does not
  // depend on where the focus is.
  void load(const QString& year, const QString& number) {
    screen->EdtAno->setText(year);
    screen->Edit7->setText(number);
    ui::guarded([&] { screen->Edit7Exit(screen->Edit7); });
  }

  // Counts the voucher forms that still exist, including hidden ones. Deferred deletions are
  // flushed first, or a form already closed and waiting to be deleted would be counted as a leak.
  static int vouchersAlive() {
    uitest::flushDeletes();
    int alive = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TF_Vale_Funcionario*>(w)) ++alive;
    return alive;
  }

  // Declared first so that it is destroyed last, after the screen and the database that use it.
  screentest::DemoServer server;
  std::unique_ptr<db::Database> database;
  ui::FormPtr<TF_Saida_Material> screen;
};

TEST_F(SaidaMaterialVoucherTest, OpensTheVoucherForTheRequisitionsEmployeeAndDate) {
  load("2026", "1");
  modals.expect("F_Vale_Funcionario", [&](QDialog& d) {
    // The cast is unchecked and relies on the expected form name to deliver the right class.
    auto& voucher = static_cast<TF_Vale_Funcionario&>(d);
    EXPECT_EQ(F_Vale_Funcionario, &voucher);
    EXPECT_TRUE(voucher.CheckBox2->isChecked());
    EXPECT_FALSE(voucher.CheckBox2->isEnabled());
    // Showing the form enables the kind again, and the document fields with it.
    EXPECT_TRUE(voucher.RadioGroup1->isEnabled());
    EXPECT_TRUE(voucher.Edit5->isEnabled());
    EXPECT_TRUE(voucher.CheckBox3->isChecked());
    // The employee comes from the requisition and is locked, so the voucher cannot be switched to
    // somebody else.
    EXPECT_EQ(voucher.Edit1->Value(), 1);
    EXPECT_FALSE(voucher.Edit1->isEnabled());
    // Both ends of the period are the requisition's date, 7 January, and not the fixed clock's 12
    // January.
    EXPECT_EQ(voucher.DateEdit1->Date(), QDate(2026, 1, 7));
    EXPECT_EQ(voucher.DateEdit2->Date(), QDate(2026, 1, 7));
    EXPECT_EQ(voucher.Label4->text(), QString::fromUtf8("JOÃO DA SILVA"));
    EXPECT_EQ(ui::activeControl(&voucher), voucher.CheckBox1);
    // The voucher has to be closed here, because showEmployeeVoucher waits for it.
    ui::performClick(voucher.B_Sair);
  });
  screen->showEmployeeVoucher();
  EXPECT_EQ(F_Vale_Funcionario, nullptr);
  EXPECT_EQ(vouchersAlive(), 0);
}

TEST_F(SaidaMaterialVoucherTest, PrintsTheDocumentsVouchersFromThere) {
  load("2026", "1");
  const QString output = server.filePath("vale.prn");
  printers.expectFile(output);
  modals.expect("F_Vale_Funcionario", [&](QDialog& d) {
    auto& voucher = static_cast<TF_Vale_Funcionario&>(d);
    voucher.Edit5->setValue(50);  // João's delivery of December
    voucher.DateEdit1->setDate(QDate(2025, 12, 1));
    voucher.DateEdit2->setDate(QDate(2025, 12, 31));
    // Two sets are asked for, which is why the checks below expect two form feeds, the total
    // printed twice and two stored rows.
    voucher.Edit3->setValue(2);
    // The print setup opens inside the click on B_Imprime, so it has to be expected before that
    // click, from within the outer callback.
    modals.expect("TextPrintSetup",
                  [](QDialog& s) { static_cast<textprint::TextPrintSetup&>(s).btnOK->click(); });
    voucher.B_Imprime->click();
    // The field holds the number 58.45; on paper the same total appears with a decimal comma, as
    // 58,45.
    EXPECT_EQ(voucher.Edit4->Value(), 58.45);
    ui::performClick(voucher.B_Sair);
  });
  screen->showEmployeeVoucher();
  QFile printed(output);
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
  const QByteArray bytes = printed.readAll();
  // A form feed ends a page, so two of them mean two pages.
  EXPECT_EQ(bytes.count('\x0C'), 2);
  EXPECT_EQ(bytes.count("58,45"), 2);
  auto check = server.openDatabase("Check");
  auto q = db::makeTempQuery("Check");
  q->setSql({"SELECT COUNT(*) N FROM ORVEX_MAT.VALE_FUNCIONARIOS WHERE NUMERO_DOCUMENTO = 50"});
  q->open();
  EXPECT_EQ(q->fieldByName("N").asInteger(), 2);
}

// The voucher opens with "Documento" ticked and no number: printing from there stores no set for
// document 0 and asks for the number, and prints nothing.
TEST_F(SaidaMaterialVoucherTest, PrintingWithoutADocumentChargesNothing) {
  load("2026", "1");
  const QString output = server.filePath("vale.prn");
  // The path is registered although nothing should be printed, so that the check for a missing
  // file looks at the place where output would have gone.
  printers.expectFile(output);
  modals.expect("F_Vale_Funcionario", [&](QDialog& d) {
    auto& voucher = static_cast<TF_Vale_Funcionario&>(d);
    EXPECT_EQ(voucher.Edit5->Value(), 0);
    ui::ScriptedDialogs::Expectation e;
    e.text = QString::fromUtf8("É necessário digitar o Número do Documento!!!");
    e.kind = ui::MsgKind::Plain;
    dialogs.expect(e);
    voucher.B_Imprime->click();
    EXPECT_EQ(ui::activeControl(&voucher), voucher.Edit5);
    ui::performClick(voucher.B_Sair);
  });
  screen->showEmployeeVoucher();
  EXPECT_FALSE(QFile::exists(output));
  auto check = server.openDatabase("Check");
  auto q = db::makeTempQuery("Check");
  q->setSql({"SELECT COUNT(*) N FROM ORVEX_MAT.VALE_FUNCIONARIOS"});
  q->open();
  // Counts the whole table, not just document 0, so a set stored under another number would be
  // noticed too.
  EXPECT_EQ(q->fieldByName("N").asInteger(), 0);
}

TEST_F(SaidaMaterialVoucherTest, AFailingStepStillReleasesTheVoucher) {
  // No requisition loaded: its employee cannot be read.
  dialogs.expect("Field 'CODIGO_FUNCIONARIO' not found");
  ui::guarded([&] { screen->showEmployeeVoucher(); });
  // The global being null is not enough, since it could be cleared while the form lives on;
  // vouchersAlive therefore looks for the form itself.
  EXPECT_EQ(F_Vale_Funcionario, nullptr);
  EXPECT_EQ(vouchersAlive(), 0);
}

}  // namespace
