// Confirming a delivery on the delivery screen: the checks before the identity dialogs, the
// password and badge confirmations, and the delivery recorded once and completely, or not at all
// (a refused dialog, a refused re-check, a server error, another counter first, the host's own
// transaction), on a copy of the demo server.
#include "DeliveryMessages.h"
#include "QtPrinters.h"
#include "SaidaMaterialFixture.h"

#include "identity/TF_LoginSaidaMaterial.h"
#include "identity/TF_VerificaSenha.h"
#include "platform/db/Error.h"
#include "platform/db/sqlite/SqliteDriver.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Hooks.h"

#include <QLabel>

namespace {

using namespace deliverytest::messages;

using entrega::TF_Saida_Material;
using Kind = ui::MsgKind;
using Button = ui::MsgButton;

class SaidaMaterialConfirmationTest : public deliverytest::SaidaMaterialTest {
 protected:
  void SetUp() override {
    SaidaMaterialTest::SetUp();
    workAs(QStringLiteral("ENTREGA_APP"));  // the host's session, as after DBSync
  }

  void TearDown() override {
    TF_Saida_Material::QuantidadeInformada = false;
    TF_Saida_Material::SaidaConfirmada = false;
    SaidaMaterialTest::TearDown();
  }

  // Enters the withdrawn quantity of each material, posting each item as leaving its row does
  // (a quantity below the approved one is confirmed with OK).
  void enter(const QList<std::pair<int, QVariant>>& quantities) {
    for (const auto& [material, quantity] : quantities) {
      goTo(material);
      items().edit();
      field("QUANTIDADE_RETIRADA").setValue(quantity);
      if (field("QUANTIDADE_APROVADA").asFloat() > field("QUANTIDADE_RETIRADA").asFloat())
        dialogs.expect(QString::fromUtf8(kBelowApproved), Button::Ok);
      ASSERT_TRUE(ui::guarded([&] { items().post(); }));
    }
  }

  // Requisition 2026/2 (four items, not for an employee) with every approved quantity entered.
  void loadCompleteRequisition() {
    showScreen();
    load("2026", "2");
    enter({{7, 10.0}, {11, 50.0}, {9, 1.0}, {13, 2.0}});
  }

  void confirm() { QTest::mouseClick(form->B_Confirma, Qt::LeftButton); }

  // The password dialog: the connected user is shown and cannot be changed; `password` is
  // typed and confirmed with Enter; `cancelAfterwards` closes it with Cancel after a refusal.
  void passwordDialog(const QString& password, bool cancelAfterwards = false) {
    modals.expect("F_VerificaSenha", [=, this](QDialog& d) {
      auto& dialog = static_cast<entrega::TF_VerificaSenha&>(d);
      EXPECT_EQ(dialog.Usuario->text(), "ENTREGA_APP");
      EXPECT_FALSE(dialog.Usuario->isEnabled());
      uitest::type(dialog, password);
      uitest::press(dialog, Qt::Key_Return);
      if (cancelAfterwards) QTest::mouseClick(dialog.SpeedButton1, Qt::LeftButton);
    });
  }

  static QString passwordOf(const QString& user) {
    return screentest::DemoServer::demoPassword(user);
  }

  QVariant scalar(const QString& sql) const {
    const auto rows = rowsOf({sql});
    return rows.isEmpty() ? QVariant() : rows.first().value(1);
  }

  // Asserts that the screen kept the requisition and what was entered on it.
  void expectRequisitionKept() {
    EXPECT_TRUE(loaded());
    EXPECT_TRUE(items().updatesPending());
    EXPECT_FALSE(form->Edit7->text().isEmpty());
  }
};

using Rows = QList<QVariantList>;

TEST_F(SaidaMaterialConfirmationTest, ThePasswordOfTheConnectedUserDeliversTheRequisition) {
  loadCompleteRequisition();
  passwordDialog(passwordOf("ENTREGA_APP"));
  dialogs.expect({QString::fromUtf8(kDone), Button::Ok, Kind::Plain, QStringLiteral(" Informação "),
                  ui::MsgButtons::Ok});
  confirm();
  EXPECT_EQ(deliveryOf(2), (Rows{{0, 1.0, "ENTREGA_APP"},
                                 {1, 7.0, 10.0, 10.0},
                                 {1, 9.0, 1.0, 1.0},
                                 {1, 11.0, 50.0, 50.0},
                                 {1, 13.0, 2.0, 2.0},
                                 {2, 7.0, 1.0, "S", 10.0},
                                 {2, 9.0, 2.0, "S", 1.0},
                                 {2, 11.0, 1.0, "S", 50.0},
                                 {2, 13.0, 2.0, "S", 2.0}}));
  // The screen is ready for the next requisition; the header stays until then.
  EXPECT_TRUE(TF_Saida_Material::SaidaConfirmada);
  EXPECT_FALSE(items().active());
  EXPECT_TRUE(form->Q_Requisicao->active());
  EXPECT_TRUE(form->Edit7->text().isEmpty());
  EXPECT_TRUE(form->Edit7->isEnabled());
  EXPECT_TRUE(form->b_requisicao->isEnabled());
  EXPECT_EQ(ui::activeControl(form.get()), form->Edit7);
  EXPECT_FALSE(form->B_Confirma->isEnabled());
  EXPECT_FALSE(form->SpeedButton1->isEnabled());
  EXPECT_FALSE(form->b_LerEtiqueta->isEnabled());
}

TEST_F(SaidaMaterialConfirmationTest, AnEmployeeDeliveryOpensAnAccountEntryAndOffersTheReceipt) {
  for (const Button answer : {Button::Cancel, Button::Ok}) {
    showScreen();
    load("2026", answer == Button::Cancel ? "7" : "11");
    const int material = answer == Button::Cancel ? 1 : 4;
    enter({{material, 1.0}});
    passwordDialog(passwordOf("ENTREGA_APP"));
    // OK runs the receipt action of b_Comprovante (company 1 prints the declaration), which
    // leaves the button as it was; the declaration shows the delivery just written.
    dialogs.expect({QString::fromUtf8(kReceipt), answer, Kind::Plain,
                    QStringLiteral(" Confirmação "), ui::MsgButtons::OkCancel});
    if (answer == Button::Ok)
      modals.expect(QStringLiteral("F_Preview"), [this](QDialog& preview) {
        db::Query& declaracao = *form->Q_Declaracao;
        EXPECT_EQ(declaracao.fieldByName("NOME_MATERIAL").asString(),
                  "CAPACETE DE SEGURANÇA ABA FRONTAL");
        EXPECT_EQ(declaracao.fieldByName("QUANTIDADE_RETIRADA").asFloat(), 1.0);
        preview.reject();
      });
    confirm();
    EXPECT_TRUE(form->b_Comprovante->isEnabled());
    form.reset();
  }
  // Maria's gloves, discounted, from the EPI warehouse.
  EXPECT_EQ(deliveryOf(7), (Rows{{0, 1.0, "ENTREGA_APP"},
                                 {1, 1.0, 1.0, 1.0},
                                 {2, 1.0, 3.0, "S", 1.0},
                                 {3, 2.0, 1.0, 3.0, 1.0, "S"}}));
  EXPECT_EQ(deliveryOf(11).value(0), (QVariantList{0, 1.0, "ENTREGA_APP"}));
}

TEST_F(SaidaMaterialConfirmationTest, ABadgeNamesTheUserWhoConfirms) {
  server.exec(
      "UPDATE ORVEX_MAT.PARAMETRO_MATERIAIS SET UTILIZA_LEITURA_CRACHA = 1 WHERE CODIGO_EMPRESA = "
      "1");
  loadCompleteRequisition();
  modals.expect("F_LoginSaidaMaterial", [](QDialog& d) {
    auto& dialog = static_cast<entrega::TF_LoginSaidaMaterial&>(d);
    uitest::type(dialog, "1005");  // Carlos Eduardo Rocha
    uitest::press(dialog, Qt::Key_Tab);
    EXPECT_EQ(dialog.Usuario->text(), "ALMOX2");
    ui::setFocus(dialog.Senha);
    uitest::type(dialog, passwordOf("ALMOX2"));
    uitest::press(dialog, Qt::Key_Return);
  });
  dialogs.expect(QString::fromUtf8(kDone));
  confirm();
  EXPECT_EQ(deliveryOf(2).value(0), (QVariantList{0, 1.0, "ALMOX2"}));
}

// Each check before the identity dialog ends the action with its message; nothing is written.
TEST_F(SaidaMaterialConfirmationTest, TheChecksBeforeTheDialogWriteNothing) {
  struct Case {
    const char* name;
    const char* number;
    QList<std::pair<int, QVariant>> quantities;
    int changedMaterial;  // 0: none
    const char* changedField;
    double changedValue;
    const char* message;
    Kind kind;
    int stopsAt;  // material the item list stays on; 0: not checked
  };
  const QList<Case> cases = {
      {"workflow",
       "4",
       {},
       0,
       "",
       0,
       "Atenção! A requisição 2026 / 4 ainda não foi Aprovada no WorkFlow!  Por favor verifique!",
       Kind::Warning,
       0},
      {"warehouse",
       "2",
       {{7, 10.0}, {11, 50.0}, {9, 1.0}, {13, 2.0}},
       9,
       "CODIGO_ALMOXARIFADO",
       0,
       "É necessário informar o Almoxarifado! ",
       Kind::Error,
       9},
      {"above approved",
       "2",
       {{7, 10.0}, {11, 50.0}, {9, 1.0}, {13, 2.0}},
       11,
       "QUANTIDADE_RETIRADA",
       51,
       "A quantidade retirada não pode ser maior que a quantidade aprovada!",
       Kind::Warning,
       11},
      {"empty quantity",
       "2",
       {{7, 10.0}, {11, 50.0}, {13, 2.0}},
       0,
       "",
       0,
       "ATENÇÃO! É necessário informar a Quantidade Retirada para o produto. Caso não tenha "
       "retirado nenhum produto informar 0 (Zero). ",
       Kind::Error,
       9},
  };
  const Rows before = footprint();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    showScreen();
    load("2026", c.number);
    enter(c.quantities);
    if (c.changedMaterial) {
      goTo(c.changedMaterial);
      items().edit();
      field(c.changedField).setAsFloat(c.changedValue);
    }
    dialogs.expect({QString::fromUtf8(c.message), Button::Ok, c.kind, {}, {}});
    confirm();
    if (c.stopsAt) {
      EXPECT_EQ(field("CODIGO_MATERIAL").asInteger(), c.stopsAt);
    }
    EXPECT_TRUE(form->B_Confirma->isEnabled());
    form.reset();
  }
  EXPECT_EQ(footprint(), before);
}

TEST_F(SaidaMaterialConfirmationTest, ItemsLeftAtZeroAreAskedFor) {
  showScreen();
  load("2026", "2");
  enter({{7, 10.0}, {11, 0.0}, {9, 1.0}, {13, 2.0}});
  const Rows before = footprint();
  dialogs.expect({QString::fromUtf8(kItemsLeft), Button::No, Kind::Plain,
                  QStringLiteral(" Confirmação "), ui::MsgButtons::YesNo});
  confirm();
  EXPECT_EQ(ui::activeControl(form.get()), form->DBGrid2);
  EXPECT_EQ(footprint(), before);
  // Yes goes on to the password and the delivery; the last item is checked once more.
  dialogs.expect(QString::fromUtf8(kItemsLeft), Button::Yes);
  passwordDialog(passwordOf("ENTREGA_APP"));
  items().last();
  if (field("QUANTIDADE_APROVADA").asFloat() > field("QUANTIDADE_RETIRADA").asFloat())
    dialogs.expect(QString::fromUtf8(kBelowApproved), Button::Ok);
  dialogs.expect(QString::fromUtf8(kDone));
  confirm();
  EXPECT_EQ(deliveryOf(2).value(0), (QVariantList{0, 1.0, "ENTREGA_APP"}));
}

TEST_F(SaidaMaterialConfirmationTest, ARefusedOrCancelledDialogWritesNothing) {
  loadCompleteRequisition();
  const Rows before = footprint();
  // Cancel at once; then a wrong password (typed in capitals: sent in lower case) and Cancel.
  modals.expect("F_VerificaSenha", [](QDialog& d) {
    QTest::mouseClick(static_cast<entrega::TF_VerificaSenha&>(d).SpeedButton1, Qt::LeftButton);
  });
  confirm();
  passwordDialog(passwordOf("ENTREGA_APP").toUpper() + "X", true);
  dialogs.expect(
      {QStringLiteral("Senha e usuário não combinam !"), Button::Ok, Kind::Error, {}, {}});
  confirm();
  EXPECT_EQ(footprint(), before);
  expectRequisitionKept();
  EXPECT_TRUE(form->B_Confirma->isEnabled());
}

// The last item is checked once more before anything is written: Cancel to its question leaves
// the screen as it was before the confirmation (the requisition entry still locked by the
// quantities, the confirmation still owed), nothing delivered, ready to be confirmed again.
TEST_F(SaidaMaterialConfirmationTest, ARefusedRecheckOfTheLastItemWritesNothing) {
  showScreen();
  load("2026", "2");
  ASSERT_EQ(column("CODIGO_MATERIAL").last(), "13");
  enter({{7, 10.0}, {11, 50.0}, {9, 1.0}, {13, 1.0}});  // the last item below its approval
  form->DBGrid2Exit(form->DBGrid2);                     // leaving the grid locks the entry
  ASSERT_TRUE(TF_Saida_Material::QuantidadeInformada);
  ASSERT_FALSE(form->Edit7->isEnabled());
  const Rows before = footprint();
  passwordDialog(passwordOf("ENTREGA_APP"));
  dialogs.expect(QString::fromUtf8(kBelowApproved), Button::Cancel);
  confirm();
  EXPECT_EQ(footprint(), before);
  expectRequisitionKept();
  EXPECT_EQ(items().state(), db::DataSet::State::Browse);
  EXPECT_EQ(field("QUANTIDADE_RETIRADA").asFloat(), 1.0);
  EXPECT_FALSE(form->Edit7->isEnabled());
  EXPECT_FALSE(form->b_requisicao->isEnabled());
  EXPECT_TRUE(TF_Saida_Material::QuantidadeInformada);
  EXPECT_FALSE(TF_Saida_Material::SaidaConfirmada);
  // The screen still refuses to be left with the entries unconfirmed.
  dialogs.expect({QStringLiteral("Deve ser efetuada a confirmação da saída !"),
                  Button::Ok,
                  Kind::Information,
                  {},
                  {}});
  QTest::mouseClick(form->b_sair2, Qt::LeftButton);
  EXPECT_TRUE(form->isVisible());
  // Confirmed again, the last item is checked once more and the requisition delivered once.
  passwordDialog(passwordOf("ENTREGA_APP"));
  dialogs.expect(QString::fromUtf8(kBelowApproved), Button::Ok);
  dialogs.expect(QString::fromUtf8(kDone));
  confirm();
  EXPECT_EQ(deliveryOf(2).value(0), (QVariantList{0, 1.0, "ENTREGA_APP"}));
  EXPECT_EQ(deliveryOf(2).value(4), (QVariantList{1, 13.0, 1.0, 1.0}));
}

// Only a delivered requisition put equipment in the employee's hands: two requisitions of João's
// boots waiting side by side are delivered one after the other, and the second is then refused.
TEST_F(SaidaMaterialConfirmationTest, PendingRequisitionsOfTheSameEquipmentDoNotBlockEachOther) {
  server.exec(
      "UPDATE ORVEX_MAT.REQUISICAO SET DATA = DATE '2025-06-01' WHERE ANO_REQUISICAO = 2025 AND "
      "NUMERO_REQUISICAO = 50");                   // the boots he had then have worn out
  addJoaoRequisition(14, "DATE '2026-01-10'", 3);  // dated after 2026/9, also pending
  for (const char* number : {"14", "9"}) {
    SCOPED_TRACE(number);
    showScreen();
    load("2026", number);
    enter({{3, 1.0}});
    form.reset();
  }
  EXPECT_EQ(deliveryOf(9).value(0), (QVariantList{0, QVariant(), QVariant()}));

  showScreen();
  load("2026", "9");
  enter({{3, 1.0}});
  passwordDialog(passwordOf("ENTREGA_APP"));
  dialogs.expect(QString::fromUtf8(kReceipt), Button::Cancel);
  confirm();
  EXPECT_EQ(deliveryOf(9), (Rows{{0, 1.0, "ENTREGA_APP"},
                                 {1, 3.0, 1.0, 1.0},
                                 {2, 3.0, 3.0, "S", 1.0},
                                 {3, 1.0, 3.0, 3.0, 1.0, "N"}}));
  form.reset();

  // Two days after the boots of 2026/9 were handed out, 2026/14 is refused.
  const Rows before = footprint();
  showScreen();
  load("2026", "14");
  goTo(3);
  items().edit();
  field("QUANTIDADE_RETIRADA").setAsFloat(1);
  dialogs.expect({QString::fromUtf8(kDurability), Button::Ok, Kind::Warning, {}, {}});
  EXPECT_FALSE(ui::guarded([&] { items().post(); }));
  items().cancel();
  EXPECT_EQ(footprint(), before);
}

// An item left at 0 hands nothing out: João's gloves and apron, still within their durability,
// stay behind while his goggles are delivered.
TEST_F(SaidaMaterialConfirmationTest, EquipmentLeftAtZeroIsNotCheckedForDurability) {
  showScreen();
  load("2026", "1");
  enter({{1, 0.0}, {15, 0.0}, {5, 1.0}});
  dialogs.expect(QString::fromUtf8(kItemsLeft), Button::Yes);
  passwordDialog(passwordOf("ENTREGA_APP"));
  items().last();
  if (field("QUANTIDADE_APROVADA").asFloat() > field("QUANTIDADE_RETIRADA").asFloat())
    dialogs.expect(QString::fromUtf8(kBelowApproved), Button::Ok);
  dialogs.expect(QString::fromUtf8(kReceipt), Button::Cancel);
  confirm();
  EXPECT_EQ(deliveryOf(1), (Rows{{0, 1.0, "ENTREGA_APP"},
                                 {1, 1.0, 0.0, 0.0},
                                 {1, 5.0, 1.0, 1.0},
                                 {1, 15.0, 0.0, 0.0},
                                 {2, 5.0, 3.0, "S", 1.0},
                                 {3, 1.0, 5.0, 3.0, 1.0, "N"}}));
}

// A server error between the procedure and the item writes undoes the procedure too.
TEST_F(SaidaMaterialConfirmationTest, AFailingItemWriteLeavesTheRequisitionNotDelivered) {
  loadCompleteRequisition();
  auto& native = dynamic_cast<db::sqlite::SqliteConnection&>(host.database->connection());
  // The failure is planted into the session as the server's own work: the session's user may
  // change no schema.
  auto plant = [&](const QString& sql) {
    db::sqlite::InternalWork own(native.state());
    native.execNative(sql);
  };
  plant(
      "CREATE TEMP TRIGGER FALHA_ITEM BEFORE UPDATE OF QUANTIDADE_RETIRADA ON "
      "\"ORVEX_MAT.ITEM_REQUISICAO\" BEGIN SELECT RAISE(ABORT, 'ORA-20999: falha de teste'); END");
  const Rows before = footprint();
  passwordDialog(passwordOf("ENTREGA_APP"));
  dialogs.expect("ORA-20999: falha de teste");
  confirm();
  EXPECT_EQ(footprint(), before);
  EXPECT_TRUE(scalar("SELECT ATENDIDA FROM ORVEX_MAT.REQUISICAO WHERE ANO_REQUISICAO = 2026 AND "
                     "NUMERO_REQUISICAO = 2")
                  .isNull());
  EXPECT_FALSE(host.database->inTransaction());
  // The screen stays usable: the entries are kept, it can be left, and confirming works.
  expectRequisitionKept();
  EXPECT_TRUE(TF_Saida_Material::SaidaConfirmada);
  EXPECT_TRUE(form->Edit7->isEnabled());
  EXPECT_TRUE(form->b_requisicao->isEnabled());
  plant("DROP TRIGGER FALHA_ITEM");
  passwordDialog(passwordOf("ENTREGA_APP"));
  dialogs.expect(QString::fromUtf8(kDone));
  confirm();
  EXPECT_EQ(deliveryOf(2).size(), 9);
}

TEST_F(SaidaMaterialConfirmationTest, ARequisitionAnotherCounterDeliveredFirstIsNotDeliveredAgain) {
  loadCompleteRequisition();
  {
    auto other = server.openDatabase(QStringLiteral("OtherCounter"));
    auto q = db::makeTempQuery(QStringLiteral("OtherCounter"));
    q->setSql({"BEGIN ORVEX_MAT.CONFIRMAR_SAIDA_MATERIAL(2026, 2, 'ALMOX2'); END;"});
    q->execSql();
  }
  const Rows before = footprint();
  passwordDialog(passwordOf("ENTREGA_APP"));
  dialogs.expect(QString::fromUtf8("ORA-20001: Requisição 2026/2 já foi atendida."));
  confirm();
  EXPECT_EQ(footprint(), before);
  EXPECT_EQ(deliveryOf(2).value(0), (QVariantList{0, 1.0, "ALMOX2"}));
}

TEST_F(SaidaMaterialConfirmationTest,
       ARequisitionDeliveredSinceItWasShownIsRefusedBeforeTheDialog) {
  loadCompleteRequisition();
  server.exec("BEGIN ORVEX_MAT.CONFIRMAR_SAIDA_MATERIAL(2026, 2, 'ALMOX2'); END;");
  // The header and items as the requisition search shows them again.
  form->Q_Requisicao->close();
  form->Q_Requisicao->open();
  items().close();
  items().open();
  const QString servedOn = field("DATA_ATENDIMENTO").asString();
  ASSERT_FALSE(servedOn.isEmpty());
  dialogs.expect({QStringLiteral("Requisição já foi atendida na data ") + servedOn + "! ",
                  Button::Ok,
                  Kind::Warning,
                  {},
                  {}});
  confirm();
}

// Inside a transaction of the host, the delivery is part of it: nothing is committed on its own.
TEST_F(SaidaMaterialConfirmationTest, TheHostsOwnTransactionIsLeftToTheHost) {
  loadCompleteRequisition();
  const Rows before = footprint();
  host.database->startTransaction();
  passwordDialog(passwordOf("ENTREGA_APP"));
  dialogs.expect(QString::fromUtf8(kDone));
  confirm();
  EXPECT_TRUE(host.database->inTransaction());
  host.database->rollback();
  EXPECT_EQ(footprint(), before);
}

}  // namespace
