// Printing vouchers: the checks and their messages in order, the installments stored on the
// server (due dates, cents, one set whole or not at all) and the pages sent to the printer.
#include "ValeFuncionarioFixture.h"

#include "platform/textprint/TextPreview.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/PrintDialogs.h"

#include <QLabel>
#include <QRadioButton>

namespace vouchertest {
namespace {

QString row(const char* text) {
  return QString::fromUtf8(text);
}

TEST_F(ValeFuncionarioTest, PrintsOneVoucherPerInstallmentAndStoresThem) {
  showForm();
  fillJoao(3);
  expectPrintToFile();
  form->B_Imprime->click();
  EXPECT_EQ(form->Edit2->Value(), 116.9);
  EXPECT_EQ(form->Edit4->Value(), 38.97);
  EXPECT_EQ(printedPages(), 3);
  EXPECT_TRUE(printed().contains("38,97"));
  EXPECT_TRUE(printed().contains("1 - JOAO DA SILVA"));
  EXPECT_TRUE(printed().contains("400 - SEGURANCA DO TRABALHO"));
  EXPECT_TRUE(printed().contains("TRINTA E OITO REAIS E NOVENTA E SETE CENTAVOS"));
  EXPECT_EQ(storedInstallments(), (QStringList{row("2026|50|38.97|1|P|12/01/2026|05/01/2026|"),
                                               row("2026|50|38.97|2|P|12/01/2026|05/02/2026|"),
                                               row("2026|50|38.97|3|P|12/01/2026|05/03/2026|")}));
  EXPECT_FALSE(form->BotaoClicado);
}

TEST_F(ValeFuncionarioTest, HundredInThreeIsThirtyThreeThirtyThreeEach) {
  server.exec(
      "UPDATE ORVEX_MAT.CONTA_CORRENTE_ESTOQUE SET VALOR_TOTAL = 73 "
      "WHERE SEQUENCIAL_MATERIAL = 4");
  showForm();
  fillJoao(3);
  expectPrintToFile();
  form->B_Imprime->click();
  EXPECT_EQ(form->Edit2->Value(), 100);
  EXPECT_EQ(printed().count("33,33"), 3);
  const QStringList rows = storedInstallments();
  ASSERT_EQ(rows.size(), 3);
  double total = 0;
  for (const QString& r : rows) total += r.section('|', 2, 2).toDouble();
  EXPECT_DOUBLE_EQ(total, 99.99);  // kept as it always was
}

TEST_F(ValeFuncionarioTest, ATypedAmountIsWhatTheVouchersCharge) {
  showForm();
  fillJoao(3);
  form->CheckBox1->setChecked(true);
  form->Edit2->setValue(300);
  expectPrintToFile();
  form->B_Imprime->click();
  EXPECT_EQ(form->Edit4->Value(), 100);
  EXPECT_EQ(printed().count("100,00"), 3);
  EXPECT_TRUE(printed().contains("CEM REAIS"));
  EXPECT_EQ(storedInstallments().size(), 3);
  EXPECT_TRUE(storedInstallments().first().startsWith("2026|50|100|1|P|"));
}

// Due dates fall on day 5 of the months after the period's end, across the year's end; the
// year written is the year of issue.
TEST_F(ValeFuncionarioTest, DueDatesRunIntoTheNextYear) {
  showForm();
  form->DateEdit2->setDate(QDate(2025, 11, 20));
  form->Grava_Vale(77, 10.5, 3, 3);
  form->Grava_Vale(78, 1, 0, 0);  // no installments: nothing
  EXPECT_EQ(storedInstallments(), (QStringList{row("2026|77|10.5|1|P|12/01/2026|05/12/2025|3"),
                                               row("2026|77|10.5|2|P|12/01/2026|05/01/2026|3"),
                                               row("2026|77|10.5|3|P|12/01/2026|05/02/2026|3")}));
}

// The second installment fails on the server: none of the set stays, and the next print stores
// its set whole.
TEST_F(ValeFuncionarioTest, AFailedInstallmentLeavesNoRowOfItsSet) {
  auto check = server.openDatabase(QStringLiteral("Setup"));
  auto next = db::makeTempQuery(QStringLiteral("Setup"));
  next->setSql({"SELECT ORVEX_MAT.SQ_VALE_FUNCIONARIO.NEXTVAL N FROM DUAL"});
  next->open();
  const qint64 taken = next->fieldByName("N").asInteger() + 2;
  server.exec(QStringLiteral("INSERT INTO ORVEX_MAT.VALE_FUNCIONARIOS (ID_VALE_FUNCIONARIO, "
                             "ANO_DOCUMENTO, SITUACAO) VALUES (%1, '1999', 'X')")
                  .arg(taken));
  showForm();
  fillJoao(3);
  printers.expectFile(output);
  dialogs.expect(
      "ORA-00001: unique constraint (ORVEX_MAT.VALE_FUNCIONARIOS.ID_VALE_FUNCIONARIO) violated");
  form->B_Imprime->click();
  EXPECT_EQ(storedInstallments(), QStringList{"1999||||X|||"});
  EXPECT_TRUE(printed().isEmpty());
  EXPECT_FALSE(form->RDprint1.isOpen());
  EXPECT_FALSE(form->BotaoClicado);

  // Once the row in the way is gone, the set is stored whole.
  server.exec(
      QStringLiteral("DELETE FROM ORVEX_MAT.VALE_FUNCIONARIOS WHERE ID_VALE_FUNCIONARIO = %1")
          .arg(taken));
  expectPrintToFile();
  form->B_Imprime->click();
  EXPECT_EQ(storedInstallments().size(), 3);
  EXPECT_EQ(printedPages(), 3);
}

// The installments field's own check comes first, then (when printing) the print dialog, then
// the print's check; nothing is stored or printed.
TEST_F(ValeFuncionarioTest, ZeroInstallmentsByDocumentWarnsTwiceInOrder) {
  showForm();
  fillJoao(0);
  struct Recorder : ui::PrintDialogService {
    uitest::UiTest* test = nullptr;
    const ui::ScriptedDialogs* dialogs = nullptr;
    qsizetype messagesBefore = -1;
    ui::PrintTarget target;
    ui::PrintTarget choose(const ui::PrintRequest&) override {
      messagesBefore = dialogs->shown().size();
      return target;
    }
  } recorder;
  recorder.dialogs = &dialogs;
  recorder.target = ui::PrintTarget::toFile(output);
  ui::ScopedPrintDialogService scoped(&recorder);
  ui::ScriptedDialogs::Expectation plain;
  plain.text = QString::fromUtf8("É necessário digitar um valor diferente de zero !");
  plain.kind = ui::MsgKind::Plain;
  dialogs.expect(plain);
  ui::ScriptedDialogs::Expectation error;
  error.text = QString::fromUtf8("É necessário digitar um Valor para as Parcelas !");
  error.kind = ui::MsgKind::Error;
  dialogs.expect(error);
  form->B_Imprime->click();
  EXPECT_EQ(recorder.messagesBefore, 1);
  EXPECT_EQ(ui::activeControl(form.get()), form->Edit3);
  EXPECT_TRUE(storedInstallments().isEmpty());
  EXPECT_TRUE(printed().isEmpty());

  // Previewing skips the print dialog: the two messages follow each other. (The focus leaves
  // the installments field first, with a value its exit step lets go.)
  form->Edit3->setValue(1);
  ui::setFocus(form->Edit1);
  form->Edit3->setValue(0);
  dialogs.expect(plain);
  dialogs.expect(error);
  recorder.messagesBefore = -1;
  form->B_Visualiza->click();
  EXPECT_EQ(recorder.messagesBefore, -1);
}

struct CheckCase {
  const char* name;
  std::function<void(TF_Vale_Funcionario&)> change;
  const char* message;
  const char* field;
};

class PrintChecks : public ValeFuncionarioTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(PrintChecks, RefuseInOrderAndFocusTheField) {
  const CheckCase& c = GetParam();
  showForm();
  fillJoao(3);
  c.change(*form);
  printers.expectFile(output);
  ui::ScriptedDialogs::Expectation e;
  e.text = QString::fromUtf8(c.message);
  e.kind = ui::MsgKind::Error;
  e.buttons = ui::MsgButtons::Ok;
  dialogs.expect(e);
  form->B_Imprime->click();
  EXPECT_EQ(ui::activeControl(form.get())->objectName(), c.field);
  EXPECT_TRUE(storedInstallments().isEmpty());
  EXPECT_TRUE(printed().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintChecks,
    ::testing::Values(CheckCase{"EmptyEndDate",
                                [](TF_Vale_Funcionario& f) {
                                  f.DateEdit2->clearDate();
                                  f.Edit1->setValue(0);  // the dates come first
                                },
                                "Data Inicial e/ou Final não pode ficar em branco !", "DateEdit1"},
                      CheckCase{"NoEmployee", [](TF_Vale_Funcionario& f) { f.Edit1->setValue(0); },
                                "É necessário digitar o Funcionário !", "Edit1"},
                      CheckCase{"NoValueWhileDefining",
                                [](TF_Vale_Funcionario& f) {
                                  f.CheckBox1->setChecked(true);
                                  f.Edit5->setValue(999);  // no such document: no expenses
                                },
                                "É necessário digitar um Valor !", "Edit2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ValeFuncionarioTest, ACancelledPrintDialogDoesNothing) {
  showForm();
  fillJoao(2);
  printers.expectCancel();
  form->B_Imprime->click();
  EXPECT_TRUE(storedInstallments().isEmpty());
  EXPECT_TRUE(printed().isEmpty());
}

// The installments are stored while the pages are composed: cancelling the setup keeps them.
TEST_F(ValeFuncionarioTest, ACancelledSetupPrintsNothingButKeepsTheInstallments) {
  showForm();
  fillJoao(2);
  printers.expectFile(output);
  expectSetup(false);
  form->B_Imprime->click();
  EXPECT_EQ(storedInstallments().size(), 2);
  EXPECT_TRUE(printed().isEmpty());
}

TEST_F(ValeFuncionarioTest, ReturnsArePrintedButNeverStored) {
  showForm();
  fillJoao(1);
  form->RadioGroup1Devolucao->click();
  form->Edit5->setValue(50);
  expectPrintToFile();
  form->B_Imprime->click();
  EXPECT_EQ(printedPages(), 1);
  // No return entries: the employee line has no row behind it.
  EXPECT_TRUE(printed().contains("0 - "));
  EXPECT_TRUE(storedInstallments().isEmpty());
}

TEST_F(ValeFuncionarioTest, PreviewSkipsThePrintDialogAndShowsThePages) {
  showForm();
  fillJoao(2);
  textprint::selectFile(output);
  modals.expect("TextPrintSetup", [](QDialog& d) {
    auto& setup = static_cast<textprint::TextPrintSetup&>(d);
    setup.cbVisualizar->setChecked(true);
    setup.btnOK->click();
  });
  modals.expect("TextPreview", [](QDialog& d) {
    auto& preview = static_cast<textprint::TextPreview&>(d);
    EXPECT_EQ(preview.lblPagina->text(), QString::fromUtf8("Página 1 de 2"));
    preview.btnFechar->click();
  });
  form->B_Visualiza->click();
  EXPECT_EQ(storedInstallments().size(), 2);  // stored while composing, as when printing
  EXPECT_TRUE(printed().isEmpty());
}

TEST_F(ValeFuncionarioTest, ByItemsEachMaterialHasItsOwnSet) {
  showForm();
  fillJoao(1);
  form->RadioGroup2PorItens->click();
  auto& items = *form->Q_Item_Vale_Funcionario;
  ASSERT_EQ(items.recordCount(), 2);
  // Two installments for the boots.
  items.first();
  items.edit();
  items.fieldByName("PARCELAS").setAsFloat(2);
  form->DBGrid1->setSelectedIndex(2);
  form->DBGrid1ColExit(form->DBGrid1);
  items.post();
  expectPrintToFile();
  form->B_Imprime->click();
  EXPECT_EQ(printedPages(), 3);
  EXPECT_EQ(printed().count("44,95"), 2);
  EXPECT_EQ(printed().count("27,00"), 1);
  EXPECT_EQ(storedInstallments(), (QStringList{row("2026|50|44.95|1|P|12/01/2026|05/01/2026|3"),
                                               row("2026|50|44.95|2|P|12/01/2026|05/02/2026|3"),
                                               row("2026|50|27|1|P|12/01/2026|05/01/2026|15")}));
}

TEST_F(ValeFuncionarioTest, ByItemsChecksDatesAndEmployeeBeforeThePrintDialog) {
  showForm();
  fillJoao(1);
  form->RadioGroup2PorItens->click();
  form->Edit1->setValue(0);
  dialogs.expect(QString::fromUtf8("É necessário digitar o Funcionário !"));
  form->B_Imprime->click();
  EXPECT_EQ(ui::activeControl(form.get()), form->Edit1);
  EXPECT_TRUE(printed().isEmpty());
}

}  // namespace
}  // namespace vouchertest
