// The delivery screen: showing it and loading requisitions, with every message and state of the
// requisition entry, on a copy of the demo server.
#include "QtPrinters.h"
#include "SaidaMaterialFixture.h"

#include "data/SharedRoutines.h"
#include "platform/db/Error.h"
#include "platform/db/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/TNumEdit.h"

#include <QLabel>
#include <QPointer>

namespace {

using deliverytest::SaidaMaterialTest;
using entrega::TF_Saida_Material;

// Drives the delivery form through its real handlers and reads its controls, datasets and static
// flags directly. A test first puts the demo server's rows in the state it needs, then calls
// showScreen, which fills the defaults, and load, which enters a year and a number. A dialog has
// to be announced with dialogs.expect before the step that raises it, because the step waits for
// the scripted answer. The flags QuantidadeInformada and SaidaConfirmada belong to the class, not
// to a form, so a value left in them reaches the next test.
TEST_F(SaidaMaterialTest, ShowsTheScreenReadyForARequisition) {
  showScreen();
  EXPECT_EQ(form->windowTitle(), "Entrega de Materiais");
  EXPECT_EQ(form->objectName(), "F_Saida_Material");
  EXPECT_EQ(form->pos(), QPoint(10, 10));
  // The year comes from the local clock, while the withdrawal date on the next line comes from the
  // server.
  EXPECT_EQ(form->EdtAno->text(), QString::number(entrega::localNow().date().year()));
  EXPECT_EQ(form->eDataRetirada->text(), db::dateToStr(entrega::DataHoraServidor().date()));
  EXPECT_FALSE(form->eDataRetirada->isEnabled());
  EXPECT_FALSE(form->B_Confirma->isEnabled());
  EXPECT_FALSE(form->SpeedButton1->isEnabled());
  EXPECT_FALSE(form->b_Comprovante->isEnabled());
  // On showing, the item query is open but has no rows. A refused load leaves it closed instead,
  // so the two states must not be confused.
  EXPECT_TRUE(form->Q_Item_Requisicao->active());
  EXPECT_TRUE(form->Q_Item_Requisicao->isEmpty());
  EXPECT_FALSE(form->Panel2->isVisible());
  EXPECT_EQ(ui::activeControl(form.get()), form->edtAlmoxarifado);
  // Company 1 does not read badges: no label button, the withdrawn quantity is typed.
  EXPECT_FALSE(form->b_LerEtiqueta->isVisible());
  EXPECT_FALSE(form->DBGrid2->column(6).readOnly());
  // Compared as a double because the setting is converted to one when read; a NULL there makes the
  // conversion fail, as AMissingPlanSettingFailsAfterTheEarlierSteps shows.
  EXPECT_EQ(form->Plano_Contas_Unificado, 1.0);
}

TEST_F(SaidaMaterialTest, ACompanyThatReadsBadgesGetsTheLabelButtonAndAReadOnlyQuantity) {
  // The setting has to change before showScreen, since the button and the read-only column are
  // checked right after showing, with no requisition loaded.
  server.exec(
      "UPDATE ORVEX_MAT.PARAMETRO_MATERIAIS SET UTILIZA_LEITURA_CRACHA = 1 WHERE CODIGO_EMPRESA = "
      "1");
  showScreen();
  EXPECT_TRUE(form->b_LerEtiqueta->isVisible());
  EXPECT_TRUE(form->DBGrid2->column(6).readOnly());
}

TEST_F(SaidaMaterialTest, AMissingPlanSettingFailsAfterTheEarlierSteps) {
  server.exec("UPDATE ORVEX.CONFIG_ORVEX SET PLANO_CONTAS_UNIFICADO = NULL");
  dialogs.expect("Could not convert variant of type (Null) into type (Double)");
  showScreen();
  // The parameter query is still open, which shows that the failure came after that step and did
  // not undo it.
  EXPECT_TRUE(form->Q_Parametros->active());
}

TEST_F(SaidaMaterialTest, LoadsAnEmployeeRequisitionWithItsItemsAndStock) {
  showScreen();
  load("2026", "1");
  EXPECT_TRUE(loaded());
  EXPECT_EQ(form->windowTitle(), "Saída de Material para Funcionário");
  EXPECT_TRUE(form->Label7->isVisible());
  EXPECT_TRUE(form->DBText5->isVisible());
  EXPECT_EQ(form->DBText5->text(), "JOÃO DA SILVA");
  EXPECT_TRUE(form->b_Comprovante->isEnabled());
  EXPECT_TRUE(form->DBGrid2->column(8).visible());
  // Column 1 gives up width while column 8 is shown: 150 here, against 215 for a requisition of
  // another type, where column 8 is hidden.
  EXPECT_EQ(form->DBGrid2->column(1).width(), 150);
  EXPECT_FALSE(form->Q_Item_Requisicao->fieldByName("DESCONTADO").readOnly);
  EXPECT_TRUE(form->Panel2->isVisible());
  EXPECT_EQ(form->TipoRequisicao(), "F");
  // The codes come in numeric order. Sorted as text, 15 would stand before 5.
  EXPECT_EQ(column("CODIGO_MATERIAL"), (QStringList{"1", "5", "15"}));
  // Stock as the server counts it, shown with four decimals; nothing withdrawn shows empty.
  auto& items = *form->Q_Item_Requisicao;
  EXPECT_EQ(items.fieldByName("ESTOQUE_ATUAL").displayText(), "58,0000");
  // An item with nothing withdrawn holds null, not zero, so code that reads this field has to cope
  // with null.
  EXPECT_TRUE(items.fieldByName("QUANTIDADE_RETIRADA").isNull());
  EXPECT_TRUE(items.fieldByName("CODIGO_MATERIAL").readOnly);
  // The withdrawn quantity is open for typing while the material code beside it is locked.
  EXPECT_FALSE(items.fieldByName("QUANTIDADE_RETIRADA").readOnly);
}

TEST_F(SaidaMaterialTest, LoadsAnotherTypeWithoutTheEmployee) {
  showScreen();
  load("2026", "2");
  EXPECT_TRUE(loaded());
  EXPECT_EQ(form->windowTitle(), "Saída de Material");
  EXPECT_FALSE(form->Label7->isVisible());
  EXPECT_FALSE(form->b_Comprovante->isEnabled());
  EXPECT_FALSE(form->DBGrid2->column(8).visible());
  EXPECT_EQ(form->DBGrid2->column(1).width(), 215);
  // DESCONTADO can be edited only on the employee requisition; here its column is hidden and the
  // field is locked as well.
  EXPECT_TRUE(form->Q_Item_Requisicao->fieldByName("DESCONTADO").readOnly);
  EXPECT_FALSE(form->Panel2->isVisible());
}

// One refused load: what is typed and the message it must give. The name becomes part of the
// test's name, so it must be unique and made of letters, digits or underscores. A warehouse of 0
// means no filter. The message is UTF-8 and is converted before it is compared.
struct RefusedCase {
  const char* name;
  const char* year;
  const char* number;
  double warehouse;
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RefusedCase. Without it a failing case would be reported as a dump of the struct's bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << c.name;
}

class RefusedRequisition : public SaidaMaterialTest,
                           public ::testing::WithParamInterface<RefusedCase> {};

// Runs once for each RefusedCase. The warehouse is set before load because the filter takes effect
// only when a requisition is loaded.
TEST_P(RefusedRequisition, IsNeverLeftLoaded) {
  const RefusedCase& c = GetParam();
  showScreen();
  form->edtAlmoxarifado->setValue(c.warehouse);
  dialogs.expect({QString::fromUtf8(c.message),
                  ui::MsgButton::Ok,
                  ui::MsgKind::Error,
                  {},
                  ui::MsgButtons::Ok});
  load(c.year, c.number);
  // A refusal must leave no half-loaded state: both queries closed, the number cleared and the
  // three buttons disabled, so that nothing can be confirmed for a requisition that was turned
  // down.
  EXPECT_FALSE(form->Q_Requisicao->active());
  EXPECT_FALSE(form->Q_Item_Requisicao->active());
  EXPECT_TRUE(form->Edit7->text().isEmpty());
  EXPECT_FALSE(form->B_Confirma->isEnabled());
  EXPECT_FALSE(form->SpeedButton1->isEnabled());
  EXPECT_FALSE(form->b_LerEtiqueta->isEnabled());
}

// The lambda takes the suffix from the case's name, giving for instance
// Cases/RefusedRequisition.IsNeverLeftLoaded/Absent instead of an index. Requisition 2 loads
// without a filter in other tests, so in the last case warehouse 3 alone causes the refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRequisition,
    ::testing::Values(
        RefusedCase{"Absent", "2026", "777", 0, "Requisição de material inexistente !"},
        RefusedCase{"NoApprovedItems", "2026", "5", 0, "Não há itens aprovados nesta requisição !"},
        RefusedCase{"NoItemsAtAll", "2026", "10", 0, "Não há itens aprovados nesta requisição !"},
        // Its items lie in warehouses 1 and 2 only.
        RefusedCase{"ItemsInOtherWarehouses", "2026", "2", 3,
                    "Não há itens aprovados nesta requisição !"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaidaMaterialTest, AllApprovedQuantitiesZeroGiveNoItems) {
  // Requisition 1 normally loads three items, so this update is the only reason for the refusal:
  // an approved quantity of zero counts as not approved.
  server.exec(
      "UPDATE ORVEX_MAT.ITEM_REQUISICAO SET QUANTIDADE_APROVADA = 0 WHERE ANO_REQUISICAO = 2026 "
      "AND NUMERO_REQUISICAO = 1");
  showScreen();
  dialogs.expect("Não há itens aprovados nesta requisição !");
  load("2026", "1");
  EXPECT_FALSE(form->Q_Item_Requisicao->active());
}

TEST_F(SaidaMaterialTest, TheWarehouseFiltersTheItemsOfTheNextLoad) {
  showScreen();
  load("2026", "2");
  // Without a filter the list holds items of both warehouses; otherwise the filtered load below
  // would prove nothing.
  const QStringList all = column("CODIGO_ALMOXARIFADO");
  EXPECT_TRUE(all.contains("1"));
  EXPECT_TRUE(all.contains("2"));
  form->edtAlmoxarifado->setValue(1);
  EXPECT_EQ(column("CODIGO_ALMOXARIFADO"), all);  // the loaded list stays until the next load
  load("2026", "2");
  // Guards the loop that follows, which would pass without checking anything if the list were
  // empty.
  EXPECT_FALSE(column("CODIGO_ALMOXARIFADO").isEmpty());
  for (const QString& w : column("CODIGO_ALMOXARIFADO")) EXPECT_EQ(w, "1");
}

TEST_F(SaidaMaterialTest, AnItemWithoutAStockRecordIsNotListed) {
  // Runs a query and returns the first column of its first row, which suits the single number of a
  // COUNT.
  auto count = [&](const QString& sql) {
    auto q = db::makeTempQuery();
    q->setSql({sql});
    q->open();
    return q->field(0).asInteger();
  };
  // The expected number is taken from the server instead of being written here. If it counted 4
  // approved items, the screen would have to list 3, because one of them has no stock record.
  const qint64 approved = count(
      "SELECT COUNT(*) FROM ORVEX_MAT.ITEM_REQUISICAO WHERE ANO_REQUISICAO = 2026 AND "
      "NUMERO_REQUISICAO = 6 AND "
      "QUANTIDADE_APROVADA > 0");
  showScreen();
  load("2026", "6");
  // Stops here if the load was refused, so that the count below is not taken from a closed query.
  ASSERT_TRUE(form->Q_Item_Requisicao->active());
  EXPECT_EQ(form->Q_Item_Requisicao->recordCount(), approved - 1);
}

TEST_F(SaidaMaterialTest, ADeliveredRequisitionOffersTheCheckListAndIsNotKept) {
  showScreen();
  auto q = db::makeTempQuery();
  // Reads the delivery date from the server, because the dialog's text contains it. Several items
  // may carry a date; the one with the lowest material code is used.
  q->setSql(
      {"SELECT DATA_ATENDIMENTO FROM ORVEX_MAT.ITEM_REQUISICAO WHERE ANO_REQUISICAO = 2026 AND "
       "NUMERO_REQUISICAO = 3 "
       "ORDER BY CODIGO_MATERIAL"});
  q->open();
  const QString when = q->field(0).asString();
  // With an empty date the expected text would have a gap in it, and the mismatch would point at
  // the dialog instead of at the data.
  ASSERT_FALSE(when.isEmpty());
  // The answer is No, so nothing is printed here. The checks after load show that the requisition
  // is dropped after that answer and the receipt button stays disabled.
  dialogs.expect({"Requisição já foi atendida na data " + when +
                      ". Deseja emitir o Check List e/ou o Comprovante ?",
                  ui::MsgButton::No,
                  ui::MsgKind::Confirmation,
                  {},
                  ui::MsgButtons::YesNo});
  load("2026", "3");
  EXPECT_FALSE(form->Q_Requisicao->active());
  EXPECT_FALSE(form->Q_Item_Requisicao->active());
  EXPECT_TRUE(form->Edit7->text().isEmpty());
  EXPECT_FALSE(form->B_Confirma->isEnabled());
  EXPECT_FALSE(form->b_Comprovante->isEnabled());
}

TEST_F(SaidaMaterialTest, AMissingYearIsAskedForAndNothingLoads) {
  showScreen();
  dialogs.expect(
      {"Ano não informado!", ui::MsgButton::Ok, {}, QStringLiteral("Atenção"), ui::MsgButtons::Ok});
  // The year is two blanks, not an empty string, so blanks alone must count as missing. The focus
  // then goes back to the year.
  load("  ", "1");
  EXPECT_FALSE(form->Q_Requisicao->active());
  EXPECT_EQ(ui::activeControl(form.get()), form->EdtAno);
}

TEST_F(SaidaMaterialTest, AnEmptyNumberClosesTheItemsQuietly) {
  showScreen();
  load("2026", "1");
  ASSERT_TRUE(loaded());
  // Requisition 1 is loaded first so that there is something to close. No dialog is announced,
  // since an empty number is not an error.
  load("2026", "");
  EXPECT_FALSE(form->Q_Item_Requisicao->active());
  EXPECT_FALSE(form->B_Confirma->isEnabled());
  EXPECT_FALSE(form->b_LerEtiqueta->isEnabled());
}

TEST_F(SaidaMaterialTest, AYearWithBlanksIsAcceptedAndANumberThatIsNoNumberReachesTheErrorHandler) {
  showScreen();
  load(" 2026 ", "1");
  EXPECT_TRUE(loaded());
  // The blanks around the year were accepted, but the number goes through a numeric conversion
  // whose exception ends in the error handler.
  dialogs.expect("'1a' is not a valid floating point value");
  load("2026", "1a");
  // Requisition 1 was still loaded when 1a was tried, so the closed query shows that a failed load
  // does not keep the previous requisition.
  EXPECT_FALSE(form->Q_Requisicao->active());
}

TEST_F(SaidaMaterialTest, LoadingClearsTheSharedFlags) {
  showScreen();
  // Both flags are raised by hand to stand for an earlier withdrawal; load must lower them, or the
  // new requisition would start with the state of the old one.
  TF_Saida_Material::QuantidadeInformada = true;
  TF_Saida_Material::SaidaConfirmada = true;
  load("2026", "1");
  EXPECT_FALSE(TF_Saida_Material::QuantidadeInformada);
  EXPECT_FALSE(TF_Saida_Material::SaidaConfirmada);
}

TEST_F(SaidaMaterialTest, ApprovedQuantitiesWithAFractionShowFiveDecimals) {
  server.exec(
      "UPDATE ORVEX_MAT.ITEM_REQUISICAO SET QUANTIDADE_APROVADA = 2.5 WHERE ANO_REQUISICAO = 2026 "
      "AND NUMERO_REQUISICAO = 1 AND CODIGO_MATERIAL = 5");
  showScreen();
  load("2026", "1");
  // valueAt wants the field's position in the dataset, which is separate from the grid column 2
  // used below.
  const int index = form->Q_Item_Requisicao->fieldByName("QUANTIDADE_APROVADA").index();
  EXPECT_EQ(form->DBGrid2->model()->index(0, 2).data().toString(), "2");
  // Row 1 is material 5, since the items come as 1, 5, 15. A whole quantity is shown bare as 2,
  // while 2.5 is shown as 2,50000; only the display changes, and the dataset still holds 2.5.
  EXPECT_EQ(form->DBGrid2->model()->index(1, 2).data().toString(), "2,50000");
  EXPECT_EQ(form->Q_Item_Requisicao->valueAt(1, index).toDouble(), 2.5);
}

TEST_F(SaidaMaterialTest, TheWarehouseCodeIsCheckedWhenLeft) {
  showScreen();
  form->edtAlmoxarifado->setValue(3);
  // The exit handler is called directly under guarded, so an exception goes where it would go in
  // the running program and not into the test.
  ui::guarded([&] { form->edtAlmoxarifadoExit(form->edtAlmoxarifado); });
  EXPECT_EQ(form->lblAlmoxarifado->text(), "ALMOXARIFADO DE EPI");
  form->edtAlmoxarifado->setValue(0);
  ui::guarded([&] { form->edtAlmoxarifadoExit(form->edtAlmoxarifado); });
  EXPECT_EQ(form->lblAlmoxarifado->text(), "<Todos>");

  form->edtAlmoxarifado->setValue(99);
  dialogs.expect(
      {"Almoxarifado não Cadastrado no Sistema!", ui::MsgButton::Ok, ui::MsgKind::Warning, {}, {}});
  // guarded returns false because the handler aborted. The unknown code 99 does not stay in the
  // field: it falls back to 0, which stands for all warehouses.
  EXPECT_FALSE(ui::guarded([&] { form->edtAlmoxarifadoExit(form->edtAlmoxarifado); }));  // aborted
  EXPECT_EQ(form->lblAlmoxarifado->text(), "<Todos>");
  EXPECT_EQ(form->edtAlmoxarifado->Value(), 0);
}

TEST_F(SaidaMaterialTest, LeavingTheNumberFieldLoadsTheRequisition) {
  showScreen();
  ui::setFocus(form->Edit7);
  form->Edit7->setText("1");
  // Only the number is typed; the year is the one showScreen filled in. Tab moves the focus away,
  // and that runs the same load as the direct calls elsewhere.
  uitest::press(*form, Qt::Key_Tab);
  EXPECT_TRUE(loaded());
  EXPECT_EQ(form->Q_Requisicao->fieldByName("NUMERO_REQUISICAO").asString(), "1");
}

TEST_F(SaidaMaterialTest, AnUnconfirmedWithdrawalKeepsTheScreenOpen) {
  showScreen();
  load("2026", "1");
  // The two flags together mean that quantities were entered but not confirmed. Setting them
  // directly avoids a real withdrawal; both Escape and the exit button must then refuse to close.
  TF_Saida_Material::QuantidadeInformada = true;
  TF_Saida_Material::SaidaConfirmada = false;
  dialogs.expect({"Deve ser efetuada a confirmação da saída !",
                  ui::MsgButton::Ok,
                  ui::MsgKind::Information,
                  {},
                  {}});
  uitest::press(*form, Qt::Key_Escape);
  EXPECT_TRUE(form->isVisible());
  dialogs.expect("Deve ser efetuada a confirmação da saída !");
  ui::guarded([&] { form->b_sair2Click(form->b_sair2); });
  EXPECT_TRUE(form->isVisible());
  TF_Saida_Material::SaidaConfirmada = true;
  // The fixture has to give up ownership before the close succeeds, or the form would be deleted
  // twice: once by itself and once by the smart pointer. QPointer turns null when the form is
  // destroyed.
  QPointer<TF_Saida_Material> screen = form.release();  // a modeless screen frees itself
  ui::guarded([&] { screen->b_sair2Click(screen->b_sair2); });
  // The form's deletion is deferred, so it has to be flushed before the pointer is checked.
  uitest::flushDeletes();
  EXPECT_TRUE(screen.isNull());
  // The flag is static and outlives this form; left true, it would carry over into later tests.
  TF_Saida_Material::QuantidadeInformada = false;
}

TEST_F(SaidaMaterialTest, ATitleClickReordersTheItems) {
  showScreen();
  load("2026", "1");
  ASSERT_EQ(column("CODIGO_MATERIAL"), (QStringList{"1", "5", "15"}));
  form->DBGrid2TitleClick(form->DBGrid2->column(1));  // by name
  const QStringList names = column("NOME");
  // The expected order is built with QString's own comparison, which goes by character code and
  // not by language rules, so accented names would sort after plain ones.
  QStringList sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(names, sorted);
  EXPECT_EQ(form->Q_Item_Requisicao->recordCount(), 3);
}

TEST_F(SaidaMaterialTest, NoRowCanBeAddedToTheItems) {
  showScreen();
  load("2026", "1");
  // append is called without guarded so that the exception itself can be checked. SilentAbort
  // cancels the insertion and needs no dialog here.
  EXPECT_THROW(form->Q_Item_Requisicao->append(), db::SilentAbort);
  EXPECT_EQ(form->Q_Item_Requisicao->recordCount(), 3);
}

TEST_F(SaidaMaterialTest, NomeFuncionarioReadsTheName) {
  showScreen();
  EXPECT_EQ(form->NomeFuncionario(1), "JOÃO DA SILVA");
  // An unknown code gives an empty name and no error, so callers cannot rely on an exception to
  // notice it.
  EXPECT_EQ(form->NomeFuncionario(999), "");
}

}  // namespace
