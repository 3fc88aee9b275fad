// The voucher form's fields: the layout of each mode, the rules that enable and check them, the
// employee and document look-ups and the refresh of the expenses and the items.
#include "ValeFuncionarioFixture.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Hooks.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace vouchertest {
namespace {

TEST_F(ValeFuncionarioTest, OpensInTheDocumentModeWithItsFields) {
  showForm();
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Emissão Vale para Funcionários (Materiais)"));
  EXPECT_EQ(form->objectName(), "F_Vale_Funcionario");
  EXPECT_EQ(form->height(), 300);
  EXPECT_FALSE(form->GroupBox1->isVisible());
  EXPECT_EQ(form->RadioGroup1Index(), 0);
  EXPECT_EQ(form->RadioGroup2Index(), 0);
  EXPECT_EQ(form->RadioGroup2->title(), QString::fromUtf8("Tipos de Impressão"));
  EXPECT_EQ(form->Label4->text(), "-");
  EXPECT_EQ(form->Edit3->Value(), 1);
  EXPECT_FALSE(form->CheckBox1->isChecked());
  // Without "Documento" nothing is stored and the document fields rest.
  EXPECT_FALSE(form->CheckBox2->isChecked());
  EXPECT_FALSE(form->RadioGroup1->isEnabled());
  EXPECT_FALSE(form->Edit5->isEnabled());
  EXPECT_FALSE(form->CheckBox3->isEnabled());
  EXPECT_FALSE(form->CheckBox3->isChecked());
  // The document mode's layout opens the three money fields.
  for (auto* e : {form->Edit2, form->Edit3, form->Edit4}) EXPECT_TRUE(e->isEnabled());
  EXPECT_TRUE(form->B_Imprime->isEnabled());
  EXPECT_TRUE(form->B_Visualiza->isEnabled());
}

TEST_F(ValeFuncionarioTest, TheItemsModeShowsTheGridAndLocksTheMoneyFields) {
  showForm();
  fillJoao(1, false);
  form->RadioGroup2PorItens->click();
  EXPECT_EQ(form->height(), 462);
  EXPECT_TRUE(form->GroupBox1->isVisible());
  for (auto* e : {form->Edit2, form->Edit3, form->Edit4}) EXPECT_FALSE(e->isEnabled());
  // Without a document the items still keep to the kind chosen: requisitions.
  auto& items = *form->Q_Item_Vale_Funcionario;
  ASSERT_TRUE(items.active());
  EXPECT_EQ(items.recordCount(), 2);
  EXPECT_EQ(items.fieldByName("MATERIAL").asString(),
            QString::fromUtf8("BOTINA DE SEGURANÇA COM BICO DE AÇO"));
  EXPECT_EQ(items.fieldByName("PARCELAS").asInteger(), 1);
  EXPECT_EQ(items.fieldByName("VALOR_VALE").displayText(), "89,90");
  EXPECT_EQ(items.fieldByName("Total_Funcionario").displayText(), "89,90");
  EXPECT_EQ(form->DBGrid1->column(2).title(), "Parcelas");
  EXPECT_EQ(form->DBGrid1->column(2).color(), QColor(198, 255, 198));
  form->setRadioGroup1Index(1);
  form->RadioGroup2PorItens->click();
  EXPECT_EQ(items.recordCount(), 0);

  form->RadioGroup2PorDocumento->click();
  EXPECT_EQ(form->height(), 300);
  EXPECT_FALSE(form->GroupBox1->isVisible());
  EXPECT_EQ(form->Edit2->Value(), 116.9);  // the period's total, all kinds
}

TEST_F(ValeFuncionarioTest, DocumentReturnAndStoreFollowEachOther) {
  showForm();
  form->CheckBox2->setChecked(true);
  EXPECT_TRUE(form->RadioGroup1->isEnabled());
  EXPECT_TRUE(form->Edit5->isEnabled());
  EXPECT_TRUE(form->CheckBox3->isEnabled());
  EXPECT_TRUE(form->CheckBox3->isChecked());
  // "Devolução": returns are printed, never stored.
  form->RadioGroup1Devolucao->click();
  EXPECT_FALSE(form->CheckBox3->isChecked());
  EXPECT_FALSE(form->CheckBox3->isEnabled());
  form->RadioGroup1Requisicao->click();
  EXPECT_TRUE(form->CheckBox3->isChecked());
  EXPECT_TRUE(form->CheckBox3->isEnabled());
  // Unchecking "Documento" unchecks "Gravar Vales" too.
  form->CheckBox2->setChecked(false);
  EXPECT_FALSE(form->CheckBox3->isChecked());
  EXPECT_FALSE(form->CheckBox3->isEnabled());
  // Checking it again while "Devolução" is chosen does not offer to store a return.
  form->CheckBox2->setChecked(true);
  form->RadioGroup1Devolucao->click();
  form->CheckBox2->setChecked(false);
  form->CheckBox2->setChecked(true);
  EXPECT_FALSE(form->CheckBox3->isChecked());
  EXPECT_FALSE(form->CheckBox3->isEnabled());
}

TEST_F(ValeFuncionarioTest, DefinirValorOpensTheExpensesAndKeepsATypedAmount) {
  showForm();
  fillJoao(3);
  form->RadioGroup2PorItens->click();
  EXPECT_FALSE(form->Edit2->isEnabled());
  // The box rules the field, whatever the mode.
  form->CheckBox1->setChecked(true);
  EXPECT_TRUE(form->Edit2->isEnabled());
  form->CheckBox1->setChecked(false);
  EXPECT_FALSE(form->Edit2->isEnabled());
  form->RadioGroup2PorDocumento->click();
  EXPECT_EQ(form->Edit2->Value(), 116.9);
  form->CheckBox1->setChecked(true);
  EXPECT_TRUE(form->Edit2->isEnabled());
  form->Edit2->setValue(500);
  ui::setFocus(form->CheckBox1);
  ui::setFocus(form->Edit3);  // leaving "Definir Valor" refreshes, the typed amount stays
  EXPECT_EQ(form->Edit2->Value(), 500);
  EXPECT_EQ(form->Edit4->Value(), 0);
  // Without the box the refresh brings the period's total back.
  form->CheckBox1->setChecked(false);
  form->AtualizaTela();
  EXPECT_EQ(form->Edit2->Value(), 116.9);
}

// "Definir Valor": a typed amount survives refreshes of the same employee and document; another
// document or employee loads its own total.
TEST_F(ValeFuncionarioTest, ATypedAmountStaysForItsEmployeeAndDocumentOnly) {
  showForm();
  fillJoao(3);
  form->DateEdit1->setDate(QDate(2025, 12, 1));
  form->DateEdit2->setDate(QDate(2026, 1, 31));
  form->CheckBox1->setChecked(true);
  form->AtualizaTela();
  EXPECT_EQ(form->Edit2->Value(), 116.9);
  form->Edit2->setValue(300);
  form->AtualizaTela();
  EXPECT_EQ(form->Edit2->Value(), 300);
  // Maria's requisition 2026/3: her own total.
  form->Edit5->setValue(3);
  form->Edit5Exit(form->Edit5);
  ASSERT_EQ(form->Edit1->Value(), 2);
  form->AtualizaTela();
  EXPECT_EQ(form->Edit2->Value(), 17.8);
  // Back to João's document: his total again, not what was typed for it before.
  form->Edit5->setValue(50);
  form->Edit5Exit(form->Edit5);
  form->AtualizaTela();
  EXPECT_EQ(form->Edit2->Value(), 116.9);
  // Without a document: the employee's total of the period, and a typed amount kept for him
  // until another employee brings his own.
  form->Edit2->setValue(250);
  form->CheckBox2->setChecked(false);
  form->AtualizaTela();
  EXPECT_EQ(form->Edit2->Value(), 116.9);
  form->Edit2->setValue(250);
  form->AtualizaTela();
  EXPECT_EQ(form->Edit2->Value(), 250);
  form->Edit1->setValue(2);
  form->AtualizaTela();
  EXPECT_EQ(form->Edit2->Value(), 17.8);
}

TEST_F(ValeFuncionarioTest, TheEmployeeNameFollowsTheCode) {
  showForm();
  form->Edit1Exit(form->Edit1);
  EXPECT_EQ(form->Label4->text(), "<Todos>");
  form->Edit1->setValue(1);
  form->Edit1Exit(form->Edit1);
  EXPECT_EQ(form->Label4->text(), QString::fromUtf8("JOÃO DA SILVA"));
  form->Edit1->setValue(999);
  form->Edit1Exit(form->Edit1);
  EXPECT_EQ(form->Label4->text(), QString::fromUtf8("JOÃO DA SILVA"));  // kept
}

TEST_F(ValeFuncionarioTest, F3OpensTheEmployeeLookup) {
  showForm();
  modals.expect("F_PesquisaGlobal2", [](QDialog& d) {
    auto& lookup = static_cast<entrega::TF_PesquisaGlobal2&>(d);
    EXPECT_EQ(lookup.ComboBox1->currentText(), "Nome");
    EXPECT_EQ(lookup.ComboBox2->currentText(), "Contendo");
    lookup.Word_Search->setText("MARIA");
    lookup.B_PesquisaClick(lookup.B_Pesquisa);
    lookup.B_OKClick(lookup.B_OK);
  });
  ui::setFocus(form->Edit1);
  uitest::press(*form, Qt::Key_F3);
  EXPECT_EQ(form->Edit1->Value(), 2);
  EXPECT_EQ(form->Label4->text(), "MARIA APARECIDA SOUZA");
}

struct DocumentCase {
  const char* name;
  double document;
  int kind;
  const char* message;  // empty: accepted
  double employee;
};

class DocumentExit : public ValeFuncionarioTest,
                     public ::testing::WithParamInterface<DocumentCase> {};

TEST_P(DocumentExit, ChecksTheNumberAndTakesItsEmployee) {
  const DocumentCase& c = GetParam();
  showForm();
  form->CheckBox2->setChecked(true);
  form->setRadioGroup1Index(c.kind);
  form->Edit1->setValue(7);
  form->Label4->setText("FERNANDA");
  form->Edit5->setValue(c.document);
  if (*c.message) {
    ui::ScriptedDialogs::Expectation e;
    e.text = QString::fromUtf8(c.message);
    e.kind = ui::MsgKind::Plain;
    dialogs.expect(e);
  }
  ui::setFocus(form->Edit5);
  ui::setFocus(form->DateEdit2);
  EXPECT_EQ(form->Edit1->Value(), c.employee);
  EXPECT_EQ(form->Label4->text(), "FERNANDA");  // the name is not refreshed
  EXPECT_EQ(ui::activeControl(form.get()), *c.message ? static_cast<QWidget*>(form->Edit5)
                                                      : static_cast<QWidget*>(form->DateEdit2));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentExit,
    ::testing::Values(DocumentCase{"Zero", 0, 0, "É necessário digitar o Número do Documento!!!",
                                   7},
                      DocumentCase{"Unknown", 999, 0, "Número de Documento Inválido!!!", 7},
                      DocumentCase{"OtherKind", 50, 1, "Número de Documento Inválido!!!", 7},
                      DocumentCase{"Found", 3, 0, "", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ValeFuncionarioTest, InstallmentsSplitTheExpensesToTheCent) {
  showForm();
  form->Edit2->setValue(100);
  form->Edit3->setValue(3);
  form->Edit3Exit(form->Edit3);
  EXPECT_EQ(form->Edit4->Value(), 33.33);
  EXPECT_EQ(form->Edit4->text(), "33,33");
  ui::ScriptedDialogs::Expectation e;
  e.text = QString::fromUtf8("É necessário digitar um valor diferente de zero !");
  e.kind = ui::MsgKind::Plain;
  dialogs.expect(e);
  form->Edit3->setValue(0);
  ui::setFocus(form->Edit3);
  ui::setFocus(form->Edit1);
  EXPECT_EQ(ui::activeControl(form.get()), form->Edit3);
  EXPECT_EQ(form->Edit4->Value(), 33.33);
}

TEST_F(ValeFuncionarioTest, EnteringTheStartDateSetsBothDatesToToday) {
  showForm();
  fillJoao(1);
  ui::setFocus(form->DateEdit1);
  EXPECT_EQ(form->DateEdit1->Date(), kToday);
  EXPECT_EQ(form->DateEdit2->Date(), kToday);
}

TEST_F(ValeFuncionarioTest, GridInstallmentsRecomputeTheVoucherAndRefuseZero) {
  showForm();
  fillJoao(1, false);
  form->RadioGroup2PorItens->click();
  auto& items = *form->Q_Item_Vale_Funcionario;
  ui::setFocus(form->DBGrid1);
  EXPECT_EQ(form->DBGrid1->selectedIndex(), 2);  // entering selects "Parcelas"
  uitest::type(*form, "2");
  uitest::press(*form, Qt::Key_Return);  // on to the next column, as Tab
  EXPECT_EQ(form->DBGrid1->selectedIndex(), 3);
  EXPECT_EQ(items.fieldByName("PARCELAS").asInteger(), 2);
  EXPECT_DOUBLE_EQ(items.fieldByName("VALOR_VALE").asFloat(), 89.9 / 2);
  EXPECT_EQ(items.fieldByName("VALOR_VALE").displayText(), "44,95");

  form->DBGrid1->setSelectedIndex(2);
  dialogs.expect(QString::fromUtf8("É necessário informar a quantidade de parcelas! "));
  uitest::type(*form, "0");
  uitest::press(*form, Qt::Key_Return);
  EXPECT_EQ(form->DBGrid1->selectedIndex(), 2);  // the column change is refused
  EXPECT_EQ(items.fieldByName("PARCELAS").asInteger(), 0);
}

}  // namespace
}  // namespace vouchertest
