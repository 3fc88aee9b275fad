// The withdrawal entry on the delivery screen: the stock shown against the server's, the lock of
// the requisition entry, and the checks before an item is posted (durability of protective
// equipment, a quantity below the approved one, the time limit), on a copy of the demo server.
#include "DeliveryMessages.h"
#include "QtPrinters.h"
#include "SaidaMaterialFixture.h"

#include "platform/db/Error.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Hooks.h"

namespace {

using namespace deliverytest::messages;

using entrega::TF_Saida_Material;
using Kind = ui::MsgKind;
using Button = ui::MsgButton;

class SaidaMaterialItemsTest : public deliverytest::SaidaMaterialTest {
 protected:
  void TearDown() override {
    TF_Saida_Material::QuantidadeInformada = false;
    TF_Saida_Material::SaidaConfirmada = false;
    SaidaMaterialTest::TearDown();
  }

  // The storekeeper types a quantity into the grid's quantity column of the current item.
  void enterQuantity(const QVariant& quantity) {
    form->DBGrid2->setSelectedIndex(6);
    items().edit();
    field("QUANTIDADE_RETIRADA").setValue(quantity);
  }

  // Posts the current item as leaving the row does; false when the checks refused it.
  bool post() {
    return ui::guarded([&] { items().post(); });
  }

  void expect(const char* text, Kind kind, Button answer = Button::Ok) {
    dialogs.expect({QString::fromUtf8(text), answer, kind, {}, {}});
  }
};

TEST_F(SaidaMaterialItemsTest, TheStockShownFollowsTheQuantityTyped) {
  showScreen();
  load("2026", "2");
  goTo(9);  // 12 in warehouse 2
  struct Case {
    QVariant typed;
    bool noStock;
    double quantity, stock;
  };
  const Case cases[] = {{12.0, false, 12, 0},
                        {5.0, false, 5, 7},
                        {13.0, true, 0, 12},
                        {0.0, false, 0, 12},
                        {QVariant(), false, 0, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toString().toStdString());
    enterQuantity(c.typed);
    if (c.noStock) expect(kNoStock, Kind::Warning);
    form->DBGrid2Exit(form->DBGrid2);
    EXPECT_FALSE(field("QUANTIDADE_RETIRADA").isNull());
    EXPECT_EQ(field("QUANTIDADE_RETIRADA").asFloat(), c.quantity);
    EXPECT_EQ(field("ESTOQUE_ATUAL").asFloat(), c.stock);
    EXPECT_TRUE(field("ESTOQUE_ATUAL").readOnly);
    EXPECT_EQ(form->DBGrid2->selectedIndex(), 6);
    items().cancel();
  }
  // The stock is recalculated only from the quantity column, and only while editing.
  form->DBGrid2->setSelectedIndex(5);
  items().edit();
  field("QUANTIDADE_RETIRADA").setAsFloat(13);
  form->DBGrid2Exit(form->DBGrid2);
  EXPECT_EQ(field("QUANTIDADE_RETIRADA").asFloat(), 13);
  items().cancel();
  form->DBGrid2->setSelectedIndex(6);
  form->DBGrid2Exit(form->DBGrid2);  // browsing: nothing to recalculate
  EXPECT_EQ(field("ESTOQUE_ATUAL").asFloat(), 12);
}

TEST_F(SaidaMaterialItemsTest, LeavingTheQuantityColumnWithTheKeyboardChecksTheStock) {
  showScreen();
  load("2026", "2");
  goTo(9);
  ui::setFocus(form->DBGrid2);
  form->DBGrid2->setSelectedIndex(6);
  uitest::type(*form, QStringLiteral("13"));
  expect(kNoStock, Kind::Warning);
  uitest::press(*form, Qt::Key_Return);  // Enter moves to the next column
  EXPECT_EQ(field("QUANTIDADE_RETIRADA").asFloat(), 0);
  EXPECT_EQ(field("ESTOQUE_ATUAL").asFloat(), 12);
}

TEST_F(SaidaMaterialItemsTest, AQuantityLocksTheRequisitionEntryForTheCurrentItemOnly) {
  showScreen();
  load("2026", "2");
  goTo(7);
  enterQuantity(10.0);
  form->DBGrid2Exit(form->DBGrid2);
  EXPECT_TRUE(TF_Saida_Material::QuantidadeInformada);
  EXPECT_FALSE(form->Edit7->isEnabled());
  EXPECT_FALSE(form->b_requisicao->isEnabled());
  ASSERT_TRUE(post());
  // Another item at 0 describes the current item: the entry is free again.
  goTo(11);
  form->DBGrid2Exit(form->DBGrid2);
  EXPECT_FALSE(TF_Saida_Material::QuantidadeInformada);
  EXPECT_TRUE(form->Edit7->isEnabled());
  EXPECT_TRUE(form->b_requisicao->isEnabled());
}

TEST_F(SaidaMaterialItemsTest, AMissingWarehouseIsReportedButNotRefused) {
  showScreen();
  load("2026", "2");
  goTo(7);
  items().edit();
  field("CODIGO_ALMOXARIFADO").setAsFloat(0);
  expect("É necessário informar o Almoxarifado! ", Kind::Error);
  form->DBGrid2Exit(form->DBGrid2);
  EXPECT_EQ(ui::activeControl(form.get()), form->DBGrid2);
  EXPECT_EQ(items().state(), db::DataSet::State::Edit);
  // An empty list has nothing to check.
  form->Q_Item_Requisicao->close();
  form->DBGrid2Exit(form->DBGrid2);
}

TEST_F(SaidaMaterialItemsTest, APostSetsTheWithdrawalUnitAndAsksAboutLessThanApproved) {
  showScreen();
  load("2026", "2");
  goTo(7);  // 10 approved
  enterQuantity(4.0);
  expect(kBelowApproved, Kind::Warning, Button::Cancel);
  EXPECT_FALSE(post());
  EXPECT_EQ(items().state(), db::DataSet::State::Edit);
  EXPECT_EQ(field("QUANTIDADE_RETIRADA").asFloat(), 4);
  expect(kBelowApproved, Kind::Warning, Button::Ok);
  EXPECT_TRUE(post());
  EXPECT_EQ(field("CODIGO_UNIDADE_DIGITADA_RET").asString(), "UN");
  // The approved quantity itself asks nothing.
  goTo(13);
  enterQuantity(2.0);
  EXPECT_TRUE(post());
}

TEST_F(SaidaMaterialItemsTest, OnlyARealChangeAsksForTheConfirmationAgain) {
  server.exec(
      "UPDATE ORVEX_MAT.ITEM_REQUISICAO SET CODIGO_UNIDADE_DIGITADA_RET = 'UN', "
      "QUANTIDADE_RETIRADA = 1 WHERE ANO_REQUISICAO = 2026 AND NUMERO_REQUISICAO = 2 AND "
      "CODIGO_MATERIAL = 9");
  showScreen();
  load("2026", "2");
  goTo(9);
  TF_Saida_Material::SaidaConfirmada = true;
  form->DBGrid2->setSelectedIndex(5);
  items().edit();
  field("CODIGO_ALMOXARIFADO").setAsFloat(2);  // typed, but as it was
  ASSERT_TRUE(post());
  EXPECT_TRUE(TF_Saida_Material::SaidaConfirmada);
  items().edit();
  field("CODIGO_ALMOXARIFADO").setAsFloat(1);
  ASSERT_TRUE(post());
  EXPECT_FALSE(TF_Saida_Material::SaidaConfirmada);
}

// The employee's last requisition of the material, not the one being delivered, decides.
TEST_F(SaidaMaterialItemsTest, ProtectiveEquipmentIssuedBeforeItsDurabilityIsRefused) {
  showScreen();
  load("2026", "9");  // João's boots again, 27 days after 2025/50 (durability 180)
  enterQuantity(1.0);
  expect(kDurability, Kind::Warning);
  EXPECT_FALSE(post());
  EXPECT_EQ(items().state(), db::DataSet::State::Edit);
  // Refused this way, the requisition may be left without a confirmation.
  EXPECT_TRUE(TF_Saida_Material::SaidaConfirmada);
}

TEST_F(SaidaMaterialItemsTest, EquipmentWithoutAnEarlierDeliveryPasses) {
  showScreen();
  load("2026", "7");  // Maria's first pair of leather gloves
  enterQuantity(1.0);
  EXPECT_TRUE(post());
  EXPECT_EQ(items().state(), db::DataSet::State::Browse);
}

TEST_F(SaidaMaterialItemsTest, EquipmentWhoseDurabilityRanOutPasses) {
  server.exec(
      "UPDATE ORVEX_MAT.REQUISICAO SET DATA = DATE '2025-06-01' WHERE ANO_REQUISICAO = 2025 AND "
      "NUMERO_REQUISICAO = 50");
  showScreen();
  load("2026", "9");
  enterQuantity(1.0);
  EXPECT_TRUE(post());
}

TEST_F(SaidaMaterialItemsTest, WithoutEmployeeAccountsTheDurabilityIsNotChecked) {
  server.exec(
      "UPDATE ORVEX_MAT.PARAMETRO_MATERIAIS SET UTILIZA_DEVOLUCAO_FUNCIONARIO = 0 WHERE "
      "CODIGO_EMPRESA = 1");
  showScreen();
  load("2026", "9");
  enterQuantity(1.0);
  EXPECT_TRUE(post());
}

TEST_F(SaidaMaterialItemsTest, AUserWhoMayReleaseEquipmentIsAsked) {
  workAs("ALMOX1");
  showScreen();
  load("2026", "9");
  enterQuantity(1.0);
  expect((std::string(kDurability) + "Deseja Continuar?").c_str(), Kind::Confirmation, Button::No);
  EXPECT_FALSE(post());
  EXPECT_TRUE(TF_Saida_Material::SaidaConfirmada);
  TF_Saida_Material::SaidaConfirmada = false;
  expect((std::string(kDurability) + "Deseja Continuar?").c_str(), Kind::Confirmation, Button::Yes);
  EXPECT_TRUE(post());
}

// João's boots of 2025/50 are within their durability, but an item left at 0 or empty hands
// nothing out: it is not checked.
TEST_F(SaidaMaterialItemsTest, AnItemLeftAtZeroOrEmptyIsNotCheckedForDurability) {
  showScreen();
  load("2026", "9");
  for (const QVariant& typed : {QVariant(0.0), QVariant()}) {
    SCOPED_TRACE(typed.toString().toStdString());
    enterQuantity(typed);
    expect(kBelowApproved, Kind::Warning);
    EXPECT_TRUE(post());
    EXPECT_EQ(items().state(), db::DataSet::State::Browse);
  }
  EXPECT_FALSE(TF_Saida_Material::SaidaConfirmada);
}

// By group, the latest delivered requisition of any material of the group decides: João's
// nitrile gloves of 2026/15 (15 days' durability, 19 days ago), not the apron of 2025/50 still
// within its 90 days, nor the pending 2026/1.
TEST_F(SaidaMaterialItemsTest, ByGroupTheLatestDeliveryDecides) {
  addJoaoRequisition(15, "DATE '2026-01-01'", 2, true);
  addJoaoRequisition(16, "DATE '2026-01-20'", 2);
  showScreen();
  load("2026", "16");
  enterQuantity(1.0);
  EXPECT_TRUE(post());
  // Had the gloves been handed out on 10 January, they would still be within their durability.
  server.exec(
      "UPDATE ORVEX_MAT.REQUISICAO SET DATA = DATE '2026-01-10' WHERE ANO_REQUISICAO = 2026 AND "
      "NUMERO_REQUISICAO = 15");
  form.reset();
  showScreen();
  load("2026", "16");
  enterQuantity(1.0);
  expect(kDurability, Kind::Warning);
  EXPECT_FALSE(post());
}

TEST_F(SaidaMaterialItemsTest, AnEmployeeMaterialBeforeItsTimeLimitIsAsked) {
  // Maria's gloves (15 days' limit) on 2026/7, dated 9 Jan 2026.
  const char* served =
      "UPDATE ORVEX_MAT.ITEM_REQUISICAO SET DATA_ATENDIMENTO = %1 WHERE ANO_REQUISICAO = 2026 AND "
      "NUMERO_REQUISICAO = 7";
  struct Case {
    const char* name;
    const char* servedOn;
    const char* timeLimit;  // of material 1
    bool asked;
  };
  const Case cases[] = {
      {"after the limit", "DATE '2026-01-25'", "15", true},
      {"on the limit", "DATE '2026-01-24'", "15", false},
      {"no limit: the requisition's date", "DATE '2026-01-09' + 0.5", "NULL", true},
      {"never served", "NULL", "15", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.exec(QString::fromLatin1(served).arg(QString::fromLatin1(c.servedOn)));
    server.exec(QStringLiteral("UPDATE ORVEX_MAT.MATERIAL SET TEMPO_REQUISICAO_MATERIAL = %1 "
                               "WHERE CODIGO_MATERIAL = 1")
                    .arg(QString::fromLatin1(c.timeLimit)));
    showScreen();
    load("2026", "7");
    enterQuantity(1.0);
    if (c.asked) {
      expect(kTimeLimit, Kind::Confirmation, Button::No);
      EXPECT_FALSE(post());
      expect(kTimeLimit, Kind::Confirmation, Button::Yes);
    }
    EXPECT_TRUE(post());
    form.reset();
  }
}

TEST_F(SaidaMaterialItemsTest, ARequisitionNotForAnEmployeeHasNoTimeLimitQuestion) {
  server.exec(
      "UPDATE ORVEX_MAT.ITEM_REQUISICAO SET DATA_ATENDIMENTO = DATE '2026-03-01' WHERE "
      "ANO_REQUISICAO = 2026 AND NUMERO_REQUISICAO = 2");
  showScreen();
  load("2026", "2");
  goTo(9);
  enterQuantity(1.0);
  EXPECT_TRUE(post());
}

}  // namespace
