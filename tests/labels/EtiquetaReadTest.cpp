// Reads applied by hand (a keyboard-wedge scanner types the code and Enter): the name shown
// while typing, the withdrawn quantity written at once, the refusals with their numbers, the
// reversal applied once, the reset for the next label and the delivery screen refreshed after.
#include "EtiquetaFixture.h"

#include "platform/serial/ConnectionLamp.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/RadioGroup.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace labelstest {
namespace {

using ui::MsgButton;
using ui::MsgButtons;
using ui::MsgKind;

// Drives the dialog with keystrokes and looks at the outcome in three places: the quantity on the
// server, the marks in delivery.log and the entry left on the screen. Rows are shaped before
// showDialog, because that call loads the requisition, and an expected message is queued before
// the key that raises it. Enter in the material field leaves it, and leaving it is what runs the
// read. This list is the log of exactly one refresh; comparing the whole list also catches a
// second refresh or a wrong order, while a refused read leaves the log empty.
const QStringList kRefreshed = {QStringLiteral("itens"), QStringLiteral("valida")};

// Material 1 of 2026/1: approved 2, nothing withdrawn; 5 and 15: approved 1.
TEST_F(EtiquetaTest, OpensReadyForALabel) {
  showDialog();
  EXPECT_EQ(dialog->objectName(), "F_Etiqueta");
  EXPECT_EQ(dialog->windowTitle(), "Etiqueta");
  EXPECT_EQ(dialog->B_Sair->text(), "&Sair");
  EXPECT_EQ(dialog->SpeedButton1->text(), "&Leitor");
  EXPECT_EQ(dialog->GroupBox2->title(), "Operação");
  EXPECT_EQ(dialog->rgOperacao->items(), (QStringList{"Saída", "Estorno"}));
  EXPECT_EQ(dialog->rgOperacao->itemIndex(), 0);
  EXPECT_EQ(dialog->Label2->text(), "Quantidade");
  EXPECT_EQ(dialog->Label3->text(), "Material");
  EXPECT_EQ(dialog->EdQuantidade->text(), "1");
  EXPECT_TRUE(dialog->EdMaterial->text().isEmpty());
  EXPECT_TRUE(dialog->plMaterial->text().isEmpty());
  EXPECT_EQ(focused(), dialog->EdMaterial);
  // The casts give the list a single element type, QWidget*, which the loop needs because labels
  // and edits have different pointer types.
  for (QWidget* w :
       {static_cast<QWidget*>(dialog->Label2), static_cast<QWidget*>(dialog->Label3),
        static_cast<QWidget*>(dialog->EdQuantidade), static_cast<QWidget*>(dialog->EdMaterial),
        static_cast<QWidget*>(dialog->plMaterial)})
    EXPECT_EQ(w->font().pixelSize(), 19) << w->objectName().toStdString();
  EXPECT_TRUE(dialog->plMaterial->font().bold());
  EXPECT_EQ(dialog->rgOperacao->font().pixelSize(), 13);
  EXPECT_FALSE(dialog->ComLed1->lit()) << "no reader at this workstation";
  // Active says that the settings query ran, not that it found a row: this station has no reader
  // and the query is open all the same.
  EXPECT_TRUE(dialog->Q_ParametroPerifericos->active());
}

TEST_F(EtiquetaTest, TabOrderIsQuantityMaterialOperation) {
  showDialog();
  ui::setFocus(dialog->EdQuantidade);
  dialog->selectNext();
  EXPECT_EQ(focused(), dialog->EdMaterial);
  dialog->selectNext();  // the material field is empty: nothing is applied, the focus moves on
  EXPECT_EQ(focused(), dialog->rgOperacao->button(0));
  // The radio buttons count as one stop: from button 0 the next step wraps round to the quantity
  // and does not visit button 1.
  dialog->selectNext();
  EXPECT_EQ(focused(), dialog->EdQuantidade);
}

TEST_F(EtiquetaTest, TheNameShowsWhileTheCodeIsTyped) {
  showDialog();
  // Each keystroke looks up the whole text so far, so the codes tried are 1, 15 and 150, and the
  // name must follow each of them.
  type("1");
  EXPECT_EQ(dialog->plMaterial->text(), "LUVA DE VAQUETA");
  type("5");  // 15 is an item too
  const QString fifteen = dialog->plMaterial->text();
  EXPECT_FALSE(fifteen.isEmpty());
  EXPECT_NE(fifteen, "LUVA DE VAQUETA");
  type("0");  // 150 is not
  EXPECT_TRUE(dialog->plMaterial->text().isEmpty());
  dialog->EdMaterial->setText(QStringLiteral("5"));
  EXPECT_FALSE(dialog->plMaterial->text().isEmpty());
  dialog->EdMaterial->clear();
  EXPECT_FALSE(dialog->plMaterial->text().isEmpty()) << "an empty field leaves the line alone";
  EXPECT_TRUE(delivery.log.isEmpty()) << "typing writes nothing";
  // The stored value must be 0.0 and not null, which also shows that the item's row exists.
  EXPECT_EQ(withdrawn(2026, 1, 1), 0.0);
}

TEST_F(EtiquetaTest, AKeyboardWedgeScannersCodeAndEnterApplyOneReadAndResetTheEntry) {
  showDialog();
  type("5");
  pressEnter();
  // The approved quantity of material 5 is 1, so 0 + 1 = 1 just reaches the limit and is accepted.
  EXPECT_EQ(withdrawn(2026, 1, 5), 1.0);
  EXPECT_EQ(delivery.log, kRefreshed) << "items read again, then the re-check";
  EXPECT_EQ(dialog->rgOperacao->itemIndex(), 0);
  EXPECT_EQ(dialog->EdQuantidade->text(), "1");
  EXPECT_TRUE(dialog->EdMaterial->text().isEmpty());
  EXPECT_TRUE(dialog->plMaterial->text().isEmpty());
  EXPECT_EQ(focused(), dialog->EdMaterial) << "ready for the next label";
}

TEST_F(EtiquetaTest, TheQuantityOfTheEntryIsAddedAndTheExactApprovedQuantityIsAccepted) {
  showDialog();
  ui::setFocus(dialog->EdQuantidade);
  dialog->EdQuantidade->setText(QStringLiteral("2"));
  // The focus goes back to the material field before typing, since type() sends its keys to the
  // focused control.
  ui::setFocus(dialog->EdMaterial);
  type("1");
  pressEnter();
  // 0 + 2 = 2 equals the approved 2: only a sum above the limit is refused.
  EXPECT_EQ(withdrawn(2026, 1, 1), 2.0);
  EXPECT_EQ(dialog->EdQuantidade->text(), "1") << "back to one per label";
}

TEST_F(EtiquetaTest, OneUnitAboveTheApprovedQuantityIsRefusedWithBothNumbers) {
  // The item starts at its limit, so a single unit makes 2 + 1 = 3 against an approved 2, the two
  // numbers the message quotes.
  setWithdrawn(2026, 1, 1, QStringLiteral("2"));
  showDialog();
  type("1");
  dialogs.expect({QStringLiteral("A quantidade retirada (3) não pode ser maior que a quantidade "
                                 "aprovada (2)!"),
                  MsgButton::Ok,
                  MsgKind::Information,
                  {},
                  MsgButtons::Ok});
  pressEnter();
  EXPECT_EQ(dialogs.shown().size(), 1) << "one read, one message";
  EXPECT_EQ(withdrawn(2026, 1, 1), 2.0);
  EXPECT_TRUE(delivery.log.isEmpty()) << "the delivery screen is not refreshed";
  EXPECT_EQ(focused(), dialog->EdQuantidade);
  EXPECT_EQ(dialog->EdMaterial->text(), "1") << "kept, so the read can be repeated";
  EXPECT_EQ(dialog->plMaterial->text(), "LUVA DE VAQUETA");

  // The quantity corrected, leaving the material field again repeats the read.
  dialog->EdQuantidade->setText(QStringLiteral("0"));
  // With 0 the sum is 2 + 0 = 2, which is within the limit. The read is therefore accepted and
  // refreshes the delivery screen although the stored quantity does not change.
  ui::setFocus(dialog->EdMaterial);
  pressEnter();
  EXPECT_EQ(withdrawn(2026, 1, 1), 2.0);
  EXPECT_EQ(delivery.log, kRefreshed);
  EXPECT_TRUE(dialog->EdMaterial->text().isEmpty());
}

TEST_F(EtiquetaTest, AReversalIsAppliedOnceAndTheOperationGoesBackToSaida) {
  setWithdrawn(2026, 1, 1, QStringLiteral("2"));
  showDialog();
  QTest::mouseClick(dialog->rgOperacao->button(1), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
  ASSERT_EQ(dialog->rgOperacao->itemIndex(), 1);
  // The click on the radio button can take the focus, so it is given back before the code is
  // typed.
  ui::setFocus(dialog->EdMaterial);
  type("1");
  pressEnter();
  EXPECT_EQ(withdrawn(2026, 1, 1), 1.0);
  EXPECT_EQ(dialog->rgOperacao->itemIndex(), 0);
  // No focus or operation is set for this second read: it relies on the reset after the first. The
  // item goes 2 - 1 = 1 and then 1 + 1 = 2.
  type("1");
  pressEnter();
  EXPECT_EQ(withdrawn(2026, 1, 1), 2.0) << "the next read adds again";
}

TEST_F(EtiquetaTest, AReversalBelowZeroIsRefusedQuotingMinusOne) {
  showDialog();
  // Setting the index in code leaves the focus in the material field, so the code can be typed
  // straight away. The reversal then gives 0 - 1 = -1, the number in the message.
  dialog->rgOperacao->setItemIndex(1);
  type("5");
  dialogs.expect({QStringLiteral("A quantidade retirada (-1) não pode ser menor que zero!"),
                  MsgButton::Ok,
                  MsgKind::Information,
                  {},
                  MsgButtons::Ok});
  pressEnter();
  EXPECT_EQ(withdrawn(2026, 1, 5), 0.0);
  EXPECT_EQ(focused(), dialog->EdQuantidade);
  EXPECT_EQ(dialog->rgOperacao->itemIndex(), 1) << "nothing was reset";
  EXPECT_TRUE(delivery.log.isEmpty());
}

// Another counter's read of the same item lands between this read's check and its write: the
// write itself keeps the limits, and the read is refused with the quantity as it then stands.
TEST_F(EtiquetaTest, AReadThatAnotherCounterOvertookIsRefusedAsTheItemNowStands) {
  struct Case {
    const char* name;
    int material;
    bool reversal;
    int otherRead;  // what the other counter adds meanwhile
    QString message;
    double withdrawnAfter;
  };
  // Both cases start from 1. In the first the check sees 1 + 1 = 2 and passes, the other counter
  // makes the item 2, and the write would give 3 against an approved 2. In the second the check
  // sees 1 - 1 = 0 and passes, the other counter makes the item 0, and the write would give -1.
  // The stored quantity is then the other counter's result, 2 or 0.
  const Case cases[] = {
      {"above the approved quantity", 1, false, 1,
       QStringLiteral(
           "A quantidade retirada (3) não pode ser maior que a quantidade aprovada (2)!"),
       2.0},
      {"a reversal below zero", 5, true, -1,
       QStringLiteral("A quantidade retirada (-1) não pode ser menor que zero!"), 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setWithdrawn(2026, 1, c.material, QStringLiteral("1"));
    showDialog();
    dialog->rgOperacao->setItemIndex(c.reversal ? 1 : 0);
    ui::setFocus(dialog->EdMaterial);
    type(QString::number(c.material));
    bool overtaken = false;
    // The hook is set after the code is typed, so an opening during typing cannot use up the one
    // update. The flag keeps later openings within the same read from moving the quantity again.
    dialog->Q_Item_Requisicao->afterOpen = [&](db::DataSet&) {
      if (overtaken) return;
      overtaken = true;  // the first reading of the item is this read's check
      server.exec(QStringLiteral("UPDATE ORVEX_MAT.ITEM_REQUISICAO SET QUANTIDADE_RETIRADA = "
                                 "QUANTIDADE_RETIRADA + %1 WHERE ANO_REQUISICAO = 2026 AND "
                                 "NUMERO_REQUISICAO = 1 AND CODIGO_MATERIAL = %2")
                      .arg(c.otherRead)
                      .arg(c.material));
    };
    // The shown messages add up over both cases, so the count is taken relative to this point.
    const qsizetype shownBefore = dialogs.shown().size();
    dialogs.expect({c.message, MsgButton::Ok, MsgKind::Information, {}, MsgButtons::Ok});
    pressEnter();
    EXPECT_TRUE(overtaken);
    EXPECT_EQ(dialogs.shown().size(), shownBefore + 1) << "one read, one message";
    EXPECT_EQ(withdrawn(2026, 1, c.material), c.withdrawnAfter);
    EXPECT_EQ(focused(), dialog->EdQuantidade);
    EXPECT_EQ(dialog->EdMaterial->text(), QString::number(c.material)) << "kept for a retry";
    EXPECT_TRUE(delivery.log.isEmpty()) << "the delivery screen is not refreshed";
    // The hook holds references to locals of this pass, so the dialog that owns it is destroyed
    // before they go out of scope.
    dialog.reset();
    delivery.items.close();  // loaded again, after the next case has shaped its data
    delivery.header.close();
  }
}

TEST_F(EtiquetaTest, AnEmptyQuantityAddsNothingButTheReadRuns) {
  setWithdrawn(2026, 1, 15, QStringLiteral("NULL"));  // an empty withdrawn quantity
  showDialog();
  // An empty quantity field counts as 0 and is not an error, unlike a text that is no number.
  dialog->EdQuantidade->clear();
  type("15");
  pressEnter();
  // The column was NULL, which withdrawn() would return as null; 0.0 therefore proves that the
  // write took place and treated the empty column as 0.
  EXPECT_EQ(withdrawn(2026, 1, 15), 0.0) << "the increment ran with 0";
  EXPECT_EQ(delivery.log, kRefreshed);
  EXPECT_EQ(dialog->EdQuantidade->text(), "1");
  EXPECT_TRUE(dialog->EdMaterial->text().isEmpty());
}

TEST_F(EtiquetaTest, AReadOnAnEmptyWithdrawnQuantityCounts) {
  setWithdrawn(2026, 1, 1, QStringLiteral("NULL"));
  showDialog();
  type("1");
  pressEnter();
  // The empty column counts as 0 in the sum: 0 + 1 = 1. Plain SQL addition on NULL would have left
  // it NULL.
  EXPECT_EQ(withdrawn(2026, 1, 1), 1.0);
}

TEST_F(EtiquetaTest, LeavingAnEmptyMaterialFieldStillRefreshesTheDeliveryScreen) {
  showDialog();
  pressEnter();
  // With no code there is nothing to write, yet the refresh runs as after an accepted read. The
  // focus moves on to the operation and is not put back in the material field.
  EXPECT_EQ(delivery.log, kRefreshed);
  EXPECT_EQ(focused(), dialog->rgOperacao->button(0));
}

TEST_F(EtiquetaTest, AMaterialThatIsNoItemIsIgnoredSilently) {
  showDialog();
  type("7");
  pressEnter();
  EXPECT_TRUE(dialog->plMaterial->text().isEmpty());
  EXPECT_EQ(dialog->EdMaterial->text(), "7");
  // An unknown code raises no message and is not cleared, but the refresh still runs, so these
  // marks alone do not prove that a quantity was written.
  EXPECT_EQ(delivery.log, kRefreshed);
  EXPECT_EQ(withdrawn(2026, 2, 7), 0.0) << "the item of another requisition";
}

TEST_F(EtiquetaTest, TheSameNumberInAnotherYearIsUntouched) {
  // The new row shares requisition number 1 and material 1 with the row of 2026, so only the year
  // in the condition of the write tells them apart.
  server.exec(QStringLiteral(
      "INSERT INTO ORVEX_MAT.ITEM_REQUISICAO (ANO_REQUISICAO, NUMERO_REQUISICAO, "
      "CODIGO_MATERIAL, QUANTIDADE_APROVADA, QUANTIDADE_RETIRADA, CODIGO_ALMOXARIFADO) VALUES "
      "(2025, 1, 1, 5, 0, 1)"));
  showDialog();
  type("1");
  pressEnter();
  EXPECT_EQ(withdrawn(2026, 1, 1), 1.0);
  EXPECT_EQ(withdrawn(2025, 1, 1), 0.0);
  // The requisition changes under the open dialog, so the next read must take year and number from
  // the delivery screen as it stands then, not from values kept at opening.
  delivery.load(2025, 1);
  type("1");
  pressEnter();
  EXPECT_EQ(withdrawn(2025, 1, 1), 1.0);
  EXPECT_EQ(withdrawn(2026, 1, 1), 1.0);
}

TEST_F(EtiquetaTest, ACodeThatIsNoNumberReachesTheErrorDialogAndWritesNothing) {
  showDialog();
  dialogs.expect("'1x' is not a valid integer value");
  type("1x");  // the name lookup of "1" ran; "1x" fails at once
  // A second message is queued because the same text fails twice: once in the lookup while typing
  // and again in the read that Enter starts.
  dialogs.expect("'1x' is not a valid integer value");
  pressEnter();
  EXPECT_FALSE(dialog->Q_Item_Requisicao->active()) << "left closed after a bad code";
  EXPECT_TRUE(delivery.log.isEmpty());
  EXPECT_EQ(withdrawn(2026, 1, 1), 0.0);
}

TEST_F(EtiquetaTest, AQuantityThatIsNoNumberReachesTheErrorDialogAndWritesNothing) {
  showDialog();
  dialog->EdQuantidade->setText(QStringLiteral("um"));
  type("1");
  // The message is queued only after typing: the name lookup does not touch the quantity, which is
  // converted when the read runs.
  dialogs.expect("'um' is not a valid integer value");
  pressEnter();
  EXPECT_TRUE(delivery.log.isEmpty());
  EXPECT_EQ(withdrawn(2026, 1, 1), 0.0);
}

TEST_F(EtiquetaTest, EscClosesTheDialog) {
  showDialog();
  uitest::press(*dialog, Qt::Key_Escape);
  // Pending deletions run before the dialog is used again, so the check relies on a form that is
  // hidden by closing and not destroyed.
  uitest::flushDeletes();
  EXPECT_FALSE(dialog->isVisible());
}

}  // namespace
}  // namespace labelstest
