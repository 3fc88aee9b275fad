// Printing vouchers: the checks and their messages in order, the installments stored on the
// server (only when the pages go out, once per document and material, to the cent, every set of
// a print whole or not at all) and the pages sent to the printer.
#include "ValeFuncionarioFixture.h"

#include "CaseNames.h"

#include "platform/db/sqlite/SqliteDriver.h"
#include "platform/textprint/TextPreview.h"
#include "platform/textprint/TextPrintProgress.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/PrintDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>

namespace vouchertest {
namespace {

QString row(const char* text) {
  return QString::fromUtf8(text);
}

// "Por Itens" for João's document 50: the boots (material 3) in two installments of half their
// value, the apron (material 15) in one.
const QStringList kBootsInTwoApronInOne{row("2026|50|44.95|1|P|12/01/2026|05/01/2026|3"),
                                        row("2026|50|44.95|2|P|12/01/2026|05/02/2026|3"),
                                        row("2026|50|27|1|P|12/01/2026|05/01/2026|15")};

// 116,90 in 3: 38,97 rounded, three of which would be 116,91; the last takes the difference.
TEST_F(ValeFuncionarioTest, PrintsOneVoucherPerInstallmentAndStoresThem) {
  showForm();
  fillJoao(3);
  expectPrintToFile();
  form->B_Imprime->click();
  EXPECT_EQ(form->Edit2->Value(), 116.9);
  EXPECT_EQ(form->Edit4->Value(), 38.97);
  EXPECT_EQ(printedPages(), 3);
  EXPECT_EQ(printed().count("38,97"), 2);
  EXPECT_EQ(printed().count("38,96"), 1);
  EXPECT_TRUE(printed().contains("1 - JOAO DA SILVA"));
  EXPECT_TRUE(printed().contains("400 - SEGURANCA DO TRABALHO"));
  EXPECT_EQ(printed().count("TRINTA E OITO REAIS E NOVENTA E SETE CENTAVOS"), 2);
  EXPECT_EQ(printed().count("TRINTA E OITO REAIS E NOVENTA E SEIS CENTAVOS"), 1);
  EXPECT_EQ(storedInstallments(), (QStringList{row("2026|50|38.97|1|P|12/01/2026|05/01/2026|"),
                                               row("2026|50|38.97|2|P|12/01/2026|05/02/2026|"),
                                               row("2026|50|38.96|3|P|12/01/2026|05/03/2026|")}));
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
  fillJoao(3);
  form->DateEdit1->setDate(QDate(2025, 11, 1));
  form->DateEdit2->setDate(QDate(2025, 11, 20));
  form->CheckBox1->setChecked(true);
  form->Edit2->setValue(31.5);
  expectPrintToFile();
  form->B_Imprime->click();
  EXPECT_EQ(storedInstallments(), (QStringList{row("2026|50|10.5|1|P|12/01/2026|05/12/2025|"),
                                               row("2026|50|10.5|2|P|12/01/2026|05/01/2026|"),
                                               row("2026|50|10.5|3|P|12/01/2026|05/02/2026|")}));
}

// The second installment fails on the server: none of the set stays, nothing is sent, and the
// next print stores its set whole.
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
  expectPrintToFile();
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

// Nothing is charged without a signed voucher: cancelling the setup stores nothing.
TEST_F(ValeFuncionarioTest, ACancelledSetupStoresAndPrintsNothing) {
  showForm();
  fillJoao(2);
  printers.expectFile(output);
  expectSetup(false);
  form->B_Imprime->click();
  EXPECT_TRUE(storedInstallments().isEmpty());
  EXPECT_TRUE(printed().isEmpty());
  // The print that follows charges the set once.
  expectPrintToFile();
  form->B_Imprime->click();
  EXPECT_EQ(storedInstallments(), (QStringList{row("2026|50|58.45|1|P|12/01/2026|05/01/2026|"),
                                               row("2026|50|58.45|2|P|12/01/2026|05/02/2026|")}));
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

// A preview charges nothing, from "&Visualiza" or chosen in the setup of "&Imprime"; the pages
// are charged when the preview's print button sends them.
TEST_F(ValeFuncionarioTest, APreviewStoresNothingUntilItsPagesArePrinted) {
  showForm();
  fillJoao(2);
  textprint::selectFile(output);
  auto previewInSetup = [this] {
    modals.expect("TextPrintSetup", [](QDialog& d) {
      auto& setup = static_cast<textprint::TextPrintSetup&>(d);
      setup.cbVisualizar->setChecked(true);
      setup.btnOK->click();
    });
  };
  previewInSetup();
  modals.expect("TextPreview", [](QDialog& d) {
    auto& preview = static_cast<textprint::TextPreview&>(d);
    EXPECT_EQ(preview.lblPagina->text(), QString::fromUtf8("Página 1 de 2"));
    preview.btnFechar->click();
  });
  form->B_Visualiza->click();
  EXPECT_TRUE(storedInstallments().isEmpty());
  EXPECT_TRUE(printed().isEmpty());

  printers.expectFile(output);
  previewInSetup();
  modals.expect("TextPreview",
                [](QDialog& d) { static_cast<textprint::TextPreview&>(d).btnFechar->click(); });
  form->B_Imprime->click();
  EXPECT_TRUE(storedInstallments().isEmpty());
  EXPECT_TRUE(printed().isEmpty());

  printers.expectFile(output);
  previewInSetup();
  modals.expect("TextPreview", [this](QDialog& d) {
    auto& preview = static_cast<textprint::TextPreview&>(d);
    EXPECT_TRUE(storedInstallments().isEmpty());
    preview.btnImprimir->click();
  });
  form->B_Imprime->click();
  EXPECT_EQ(printedPages(), 2);
  EXPECT_EQ(storedInstallments().size(), 2);
}

// "&Visualiza" whose setup is confirmed without the preview sends the pages to the printer: those
// vouchers are signed, so they are charged.
TEST_F(ValeFuncionarioTest, PagesPrintedFromVisualizaAreCharged) {
  showForm();
  fillJoao(2);
  textprint::selectFile(output);
  expectSetup();
  form->B_Visualiza->click();
  EXPECT_EQ(printedPages(), 2);
  EXPECT_EQ(storedInstallments(), (QStringList{row("2026|50|58.45|1|P|12/01/2026|05/01/2026|"),
                                               row("2026|50|58.45|2|P|12/01/2026|05/02/2026|")}));
}

// A send that fails after the store leaves the set stored: printing again prints that set and
// stores nothing new.
TEST_F(ValeFuncionarioTest, ASendThatFailsLeavesTheSetToBePrintedAgain) {
  struct RefusingSpooler : textprint::Spooler {
    void submitRaw(const QString&, const QString&, const QByteArray&) override {
      throw std::runtime_error("A impressora MATRICIAL recusou o trabalho: parada");
    }
  } spooler;
  textprint::Spooler* previous = textprint::setSpooler(&spooler);
  showForm();
  fillJoao(2);
  printers.expectPrinter("MATRICIAL");
  expectSetup();
  dialogs.expect("A impressora MATRICIAL recusou o trabalho: parada");
  form->B_Imprime->click();
  textprint::setSpooler(previous);
  const QStringList stored = storedInstallments();
  EXPECT_EQ(stored.size(), 2);
  form->Edit3->setValue(3);
  expectPrintToFile();
  form->B_Imprime->click();
  EXPECT_EQ(printedPages(), 2);
  EXPECT_EQ(storedInstallments(), stored);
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
  EXPECT_EQ(storedInstallments(), kBootsInTwoApronInOne);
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

// A torn page printed again, with another count of installments on the screen: the set stored
// the first time is printed again as it was, and nothing new is stored or said.
TEST_F(ValeFuncionarioTest, PrintingAgainPrintsTheStoredSetAndChargesNothingNew) {
  showForm();
  fillJoao(3);
  expectPrintToFile();
  form->B_Imprime->click();
  const QStringList stored = storedInstallments();
  const QByteArray pages = printed();
  ASSERT_EQ(stored.size(), 3);
  form->Edit3->setValue(2);
  expectPrintToFile();
  form->B_Imprime->click();
  EXPECT_EQ(storedInstallments(), stored);
  EXPECT_EQ(printed(), pages);
  EXPECT_EQ(printedPages(), 3);
}

struct SplitCase {
  const char* name;
  double amount;
  int parcelas;
  QStringList valores;  // as stored, in order
  QStringList printed;  // as the pages show them, in order
};

void PrintTo(const SplitCase& c, std::ostream* os) {
  *os << c.name;
}

class InstallmentSplit : public ValeFuncionarioTest,
                         public ::testing::WithParamInterface<SplitCase> {};

// Installments never add up to more than the amount: rounding up leaves the difference to the
// last one; rounding down stays as it is.
TEST_P(InstallmentSplit, NeverAddsUpToMoreThanTheAmount) {
  const SplitCase& c = GetParam();
  showForm();
  fillJoao(c.parcelas);
  form->CheckBox1->setChecked(true);
  form->Edit2->setValue(c.amount);
  expectPrintToFile();
  form->B_Imprime->click();
  QStringList valores;
  for (const QString& r : storedInstallments()) valores << r.section('|', 2, 2);
  EXPECT_EQ(valores, c.valores);
  // The value each page shows, page by page.
  QStringList values = c.printed;
  values.removeDuplicates();
  QStringList shown;
  for (const QByteArray& page : printed().split('\x0C'))
    for (const QString& v : values)
      if (page.contains(v.toLatin1())) shown << v;
  EXPECT_EQ(shown, c.printed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstallmentSplit,
    ::testing::Values(
        SplitCase{"TwentyInThree", 20, 3, {"6.67", "6.67", "6.66"}, {"6,67", "6,67", "6,66"}},
        SplitCase{
            "HundredInThree", 100, 3, {"33.33", "33.33", "33.33"}, {"33,33", "33,33", "33,33"}},
        SplitCase{"TenOhThreeInTwo", 10.03, 2, {"5.02", "5.01"}, {"5,02", "5,01"}},
        SplitCase{"EvenSplit", 300, 3, {"100", "100", "100"}, {"100,00", "100,00", "100,00"}}),
    casenames::ByName());

// "Por Itens": installments typed into the grid count at once; the print that follows charges
// the boots in two vouchers of half their value, not two of the whole.
TEST_F(ValeFuncionarioTest, ByItemsTypedInstallmentsCountWithoutLeavingTheColumn) {
  showForm();
  fillJoao(1);
  form->RadioGroup2PorItens->click();
  auto& items = *form->Q_Item_Vale_Funcionario;
  ui::setFocus(form->DBGrid1);
  ASSERT_EQ(form->DBGrid1->selectedIndex(), 2);
  uitest::type(*form, "2");
  expectPrintToFile();
  form->B_Imprime->click();
  items.first();
  EXPECT_EQ(items.fieldByName("PARCELAS").asInteger(), 2);
  EXPECT_EQ(items.fieldByName("VALOR_VALE").displayText(), "44,95");
  EXPECT_EQ(printedPages(), 3);
  EXPECT_EQ(printed().count("44,95"), 2);
  EXPECT_FALSE(printed().contains("89,90"));
  EXPECT_EQ(storedInstallments(), kBootsInTwoApronInOne);
}

// "Por Itens": the value per voucher is rounded to cents as it changes, and each page's words say
// the value that page prints and stores.
TEST_F(ValeFuncionarioTest, ByItemsTheWordsSayTheValuePrinted) {
  showForm();
  fillJoao(1);
  form->RadioGroup2PorItens->click();
  auto& items = *form->Q_Item_Vale_Funcionario;
  items.first();
  items.edit();
  items.fieldByName("Total_Funcionario").setAsFloat(10.03);
  items.fieldByName("PARCELAS").setAsFloat(2);
  EXPECT_EQ(items.fieldByName("VALOR_VALE").asFloat(), 5.02);
  items.post();
  expectPrintToFile();
  form->B_Imprime->click();
  const QList<QByteArray> pages = printed().split('\x0C');
  ASSERT_EQ(pages.size(), 4);  // three pages and what follows the last form feed
  EXPECT_TRUE(pages[0].contains("5,02"));
  EXPECT_TRUE(pages[0].contains("CINCO REAIS E DOIS CENTAVOS"));
  EXPECT_TRUE(pages[1].contains("5,01"));
  EXPECT_TRUE(pages[1].contains("CINCO REAIS E UM CENTAVO"));
  EXPECT_TRUE(pages[2].contains("VINTE E SETE REAIS"));
  EXPECT_EQ(storedInstallments(), (QStringList{row("2026|50|5.02|1|P|12/01/2026|05/01/2026|3"),
                                               row("2026|50|5.01|2|P|12/01/2026|05/02/2026|3"),
                                               row("2026|50|27|1|P|12/01/2026|05/01/2026|15")}));
}

// Storing needs a document: without one the user is told, in either mode, and nothing is
// printed or stored.
TEST_F(ValeFuncionarioTest, WithoutADocumentNothingIsStoredAndTheUserIsTold) {
  showForm();
  fillJoao(2);
  form->Edit5->setValue(0);
  ui::ScriptedDialogs::Expectation e;
  e.text = QString::fromUtf8("É necessário digitar o Número do Documento!!!");
  e.kind = ui::MsgKind::Plain;
  printers.expectFile(output);
  dialogs.expect(e);
  form->B_Imprime->click();
  EXPECT_EQ(ui::activeControl(form.get()), form->Edit5);
  // The number's own exit check speaks first as the focus leaves it, then the print's check,
  // before the print dialog as the dates and the employee are.
  form->RadioGroup2PorItens->click();
  dialogs.expect(e);
  dialogs.expect(e);
  form->B_Imprime->click();
  EXPECT_EQ(ui::activeControl(form.get()), form->Edit5);
  EXPECT_TRUE(storedInstallments().isEmpty());
  EXPECT_TRUE(printed().isEmpty());
}

// A set worth nothing is printed but not stored: the document's real set can still be charged.
TEST_F(ValeFuncionarioTest, ASetWorthNothingIsNotStored) {
  showForm();
  fillJoao(1);
  form->DateEdit1->setDate(QDate(2025, 11, 1));
  form->DateEdit2->setDate(QDate(2025, 11, 30));  // before the delivery: nothing owed
  expectPrintToFile();
  form->B_Imprime->click();
  EXPECT_EQ(printedPages(), 1);
  EXPECT_TRUE(printed().contains("0,00"));
  EXPECT_TRUE(storedInstallments().isEmpty());
}

// "Por Itens": one print stores the sets of all its materials in one savepoint. The apron's
// installment fails on the server: the boots' set is not left behind, nothing is sent, and the
// print repeated once the fault is gone stores both sets once.
TEST_F(ValeFuncionarioTest, ByItemsAFailureOnTheSecondMaterialLeavesNoRowOfThePrint) {
  auto& native = dynamic_cast<db::sqlite::SqliteConnection&>(database->connection());
  native.execNative(
      "CREATE TEMP TRIGGER FALHA_VALE BEFORE INSERT ON \"ORVEX_MAT.VALE_FUNCIONARIOS\" "
      "WHEN NEW.CODIGO_MATERIAL = 15 "
      "BEGIN SELECT RAISE(ABORT, 'ORA-20999: falha de teste'); END");
  showForm();
  fillJoao(1);
  form->RadioGroup2PorItens->click();
  auto& items = *form->Q_Item_Vale_Funcionario;
  items.first();
  items.edit();
  items.fieldByName("PARCELAS").setAsFloat(2);
  items.post();
  expectPrintToFile();
  dialogs.expect("ORA-20999: falha de teste");
  form->B_Imprime->click();
  EXPECT_TRUE(storedInstallments().isEmpty());
  EXPECT_TRUE(printed().isEmpty());
  EXPECT_FALSE(database->inTransaction());

  native.execNative("DROP TRIGGER FALHA_VALE");
  expectPrintToFile();
  form->B_Imprime->click();
  EXPECT_EQ(storedInstallments(), kBootsInTwoApronInOne);
  EXPECT_EQ(printedPages(), 3);
  expectPrintToFile();
  form->B_Imprime->click();
  EXPECT_EQ(storedInstallments(), kBootsInTwoApronInOne);
}

// The pages go to the printer under the progress window, which is gone afterwards.
TEST_F(ValeFuncionarioTest, ThePagesGoOutUnderTheProgressWindow) {
  struct WatchingSpooler : textprint::Spooler {
    QString status;
    int pages = -1;
    QByteArray job;
    void submitRaw(const QString&, const QString&, const QByteArray& data) override {
      job = data;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<textprint::TextPrintProgress*>(w); p && p->isVisible()) {
          status = p->lblStatus->text();
          pages = p->pbPaginas->maximum();
        }
    }
  } spooler;
  textprint::Spooler* previous = textprint::setSpooler(&spooler);
  showForm();
  fillJoao(2);
  printers.expectPrinter("MATRICIAL");
  expectSetup();
  form->B_Imprime->click();
  textprint::setSpooler(previous);
  EXPECT_EQ(spooler.status, "Enviando: Impressora MATRICIAL");
  EXPECT_EQ(spooler.pages, 2);
  EXPECT_EQ(spooler.job.count('\x0C'), 2);
  EXPECT_EQ(storedInstallments().size(), 2);
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<textprint::TextPrintProgress*>(w) && w->isVisible());
}

}  // namespace
}  // namespace vouchertest
