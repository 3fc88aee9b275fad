// The requisition search's filters: each box turning its edits on and off with their colours,
// the codes checked when their edit is left, and the material, authoriser and warehouse lookups
// opened with F3 or their buttons.
#include "SearchFixture.h"

#include "data/SharedRoutines.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Hooks.h"

#include <QComboBox>

namespace {

using searchtest::SearchTest;

// Backgrounds the filter edits must show, compared exactly through the fixture's background(),
// which reads the palette's Base colour: white while an edit is enabled, grey 240 while its box is
// off.
const QColor kWindow(Qt::white);
const QColor kMenu(240, 240, 240);

TEST_F(SearchTest, ThePeriodBoxFillsBothDatesWithTodayAndEmptiesThem) {
  showDialog();
  // Clicked near the left edge, where the check indicator is drawn. The default point is the
  // widget's centre, which can fall outside the part of a wide check box that reacts to the mouse.
  QTest::mouseClick(dialog->CheckBox1, Qt::LeftButton, {},
                    QPoint(6, dialog->CheckBox1->height() / 2));
  ASSERT_TRUE(dialog->CheckBox1->isChecked());
  const QString today = entrega::localNow().date().toString("dd/MM/yyyy");
  EXPECT_EQ(dialog->MaskEdit1->Text(), today);
  EXPECT_EQ(dialog->MaskEdit2->Text(), today);
  EXPECT_TRUE(dialog->MaskEdit1->isEnabled());
  EXPECT_EQ(background(dialog->MaskEdit2), kWindow);
  EXPECT_EQ(ui::activeControl(dialog.get()), dialog->MaskEdit1);
  // Even with no rows found, the grid's data set tells which list ran: not served is the item
  // selected on opening, and with the period on its _Periodo variant is used.
  search();  // today: no requisition
  EXPECT_EQ(dialog->DBGrid1->dataSet(), dialog->Q_Requisicao_Autorizante_Periodo);

  dialog->MaskEdit1->clearDate();
  search();  // a blank date: nothing changes
  EXPECT_EQ(dialog->DBGrid1->dataSet(), dialog->Q_Requisicao_Autorizante_Periodo);

  dialog->CheckBox1->setChecked(false);
  EXPECT_TRUE(dialog->MaskEdit1->isEmpty());
  EXPECT_TRUE(dialog->MaskEdit2->isEmpty());
  EXPECT_FALSE(dialog->MaskEdit2->isEnabled());
  EXPECT_EQ(background(dialog->MaskEdit1), kMenu);

  // A key on the box only brings the dates' look in line with it.
  dialog->CheckBox1->blockSignals(true);
  // With signals blocked the box becomes checked without its handler running, so the dates stay
  // disabled and empty. That is the mismatch the key press below has to put right.
  dialog->CheckBox1->setChecked(true);
  dialog->CheckBox1->blockSignals(false);
  ui::setFocus(dialog->CheckBox1);
  // The letter A does not toggle a check box, so what changes comes from the key handling alone:
  // the dates are enabled, but not filled with today, and the focus stays on the box.
  QTest::keyClick(dialog->CheckBox1, Qt::Key_A);
  EXPECT_TRUE(dialog->MaskEdit1->isEnabled());
  EXPECT_TRUE(dialog->MaskEdit1->isEmpty());
  EXPECT_EQ(ui::activeControl(dialog.get()), dialog->CheckBox1);
}

TEST_F(SearchTest, AnInvalidDateStopsTheSearchWithAConversionError) {
  showDialog();
  dialog->CheckBox1->setChecked(true);
  // February has no 31st day, so the text has the right shape but cannot be converted. The message
  // is registered before search(), because it comes up while the search runs.
  dialog->MaskEdit1->setText("31/02/2026");
  dialogs.expect("'31/02/2026' is not a valid date");
  search();
  // The grid opened on Q_Requisicao_Autorizante, so this shows that it had already moved to the
  // period list when the conversion failed.
  EXPECT_EQ(dialog->DBGrid1->dataSet(), dialog->Q_Requisicao_Autorizante_Periodo);
}

TEST_F(SearchTest, TheMaterialFilterChecksItsCodeWhenLeft) {
  showDialog();
  dialog->CheckBox2->setChecked(true);
  EXPECT_TRUE(dialog->Edit1->isEnabled());
  EXPECT_TRUE(dialog->b_material->isEnabled());
  EXPECT_EQ(background(dialog->Edit1), kWindow);
  ui::setFocus(dialog->Edit1);
  uitest::type(*dialog, "3");
  // Moving the focus away is what triggers the check of the code; the label then shows the
  // description of material 3.
  ui::setFocus(dialog->CheckBox3);
  EXPECT_EQ(dialog->Label2->text(), "BOTINA DE SEGURANÇA COM BICO DE AÇO");

  ui::setFocus(dialog->Edit1);
  dialog->Edit1->setText("999");
  dialogs.expect({"Material Inexistente !", ui::MsgButton::Ok, ui::MsgKind::Error, {}, {}});
  ui::guarded([&] { ui::setFocus(dialog->CheckBox3); });
  EXPECT_EQ(ui::activeControl(dialog.get()), dialog->Edit1) << "the focus goes back";
  // An unknown material code stays in the edit to be corrected and only the description is
  // cleared. The warehouse filter differs: it empties its edit as well.
  EXPECT_EQ(dialog->Edit1->text(), "999");
  EXPECT_TRUE(dialog->Label2->text().isEmpty());

  // Left empty, the filter is switched off.
  dialog->Edit1->clear();
  ui::setFocus(dialog->CheckBox3);
  EXPECT_FALSE(dialog->CheckBox2->isChecked());
  EXPECT_FALSE(dialog->Edit1->isEnabled());
  EXPECT_EQ(background(dialog->Edit1), kMenu);
}

TEST_F(SearchTest, TheAuthoriserFilterIsTypedInUpperCaseAndSwitchedOffWhenLeftEmpty) {
  showDialog();
  dialog->CheckBox3->setChecked(true);
  EXPECT_EQ(ui::activeControl(dialog.get()), dialog->Edit3);
  EXPECT_TRUE(dialog->b_autorizante->isEnabled());
  // The keys go to whichever control has the focus, so this relies on the box having moved it to
  // Edit3, as checked above.
  uitest::type(*dialog, "ana ferreira");
  EXPECT_EQ(dialog->Edit3->text(), "ANA FERREIRA");
  EXPECT_EQ(dialog->Edit3->maxLength(), 30);
  // Three blanks count as empty: leaving the edit clears them, unticks the box and disables the
  // lookup button.
  dialog->Edit3->setText("   ");
  ui::setFocus(dialog->chbAlmoxarifado);
  EXPECT_FALSE(dialog->CheckBox3->isChecked());
  EXPECT_TRUE(dialog->Edit3->text().isEmpty());
  EXPECT_FALSE(dialog->b_autorizante->isEnabled());
}

TEST_F(SearchTest, TheWarehouseFilterChecksItsCodeWhenLeft) {
  showDialog();
  dialog->chbAlmoxarifado->setChecked(true);
  EXPECT_TRUE(dialog->btnAlmoxarifado->isEnabled());
  ui::setFocus(dialog->edtAlmoxarifado);
  uitest::type(*dialog, "2");
  ui::setFocus(dialog->CheckBox1);
  EXPECT_EQ(dialog->lblAlmoxarifado->text(), "ALMOXARIFADO DE MANUTENÇÃO");

  ui::setFocus(dialog->edtAlmoxarifado);
  dialog->edtAlmoxarifado->setText("77");
  dialogs.expect({"Almoxarifado inválido ou não cadastrado.",
                  ui::MsgButton::Ok,
                  ui::MsgKind::Warning,
                  {},
                  {}});
  // The refused code brings the focus back to the edit and leaves it empty. Leaving a second time
  // therefore meets an empty edit and switches the filter off instead of repeating the warning.
  ui::guarded([&] { ui::setFocus(dialog->CheckBox1); });
  EXPECT_EQ(ui::activeControl(dialog.get()), dialog->edtAlmoxarifado);
  EXPECT_TRUE(dialog->edtAlmoxarifado->text().isEmpty());
  EXPECT_TRUE(dialog->lblAlmoxarifado->text().isEmpty());
  ui::setFocus(dialog->CheckBox1);  // left empty: the filter goes off
  EXPECT_FALSE(dialog->chbAlmoxarifado->isChecked());
  EXPECT_FALSE(dialog->edtAlmoxarifado->isEnabled());
  EXPECT_EQ(background(dialog->edtAlmoxarifado), kMenu);
}

TEST_F(SearchTest, F3AndTheButtonsOpenTheLookupsAndFillTheFilters) {
  showDialog();
  // Both lookups are shared global forms created in the fixture's SetUp and released in TearDown,
  // so these pointers hold for the whole test and the same form serves the material and the
  // warehouse.
  entrega::TF_PesquisaGlobal2* lookup2 = entrega::F_PesquisaGlobal2;
  dialog->CheckBox2->setChecked(true);
  ui::setFocus(dialog->Edit1);
  // The callback is registered before the key press, because the lookup is modal: it is filled in
  // and closed from inside the callback, and only then does keyClick return and the checks below
  // run.
  modals.expect("F_PesquisaGlobal2", [&](QDialog&) {
    EXPECT_EQ(lookup2->ComboBox1->currentText(), "Material");
    EXPECT_EQ(lookup2->ComboBox2->currentText(), "Contendo");
    lookup2->Word_Search->setText("luva");
    QTest::mouseClick(lookup2->B_Pesquisa, Qt::LeftButton);
    ASSERT_EQ(lookup2->Query->recordCount(), 2);
    lookup2->Query->setRecNo(2);  // by name: LUVA NITRÍLICA (2) after LUVA DE VAQUETA (1)
    QTest::mouseClick(lookup2->B_OK, Qt::LeftButton);
  });
  QTest::keyClick(dialog->Edit1, Qt::Key_F3);
  EXPECT_EQ(dialog->Edit1->text(), "2");
  EXPECT_EQ(dialog->Label2->text(), "LUVA NITRÍLICA");
  EXPECT_EQ(ui::activeControl(dialog.get()), dialog->Edit1);

  entrega::TF_PesquisaGlobal* lookup = entrega::F_PesquisaGlobal;
  dialog->CheckBox3->setChecked(true);
  modals.expect("F_PesquisaGlobal", [&](QDialog&) {
    EXPECT_EQ(lookup->Query->recordCount(), 3);  // the distinct authorisers
    // Searched in lower case, yet it finds CARLOS ROCHA. One match is expected, so OK is clicked
    // without choosing a record first.
    lookup->Word_Search->setText("rocha");
    QTest::mouseClick(lookup->B_Pesquisa, Qt::LeftButton);
    QTest::mouseClick(lookup->B_OK, Qt::LeftButton);
  });
  QTest::mouseClick(dialog->b_autorizante, Qt::LeftButton);
  EXPECT_EQ(dialog->Edit3->text(), "CARLOS ROCHA");
  EXPECT_EQ(ui::activeControl(dialog.get()), dialog->Edit3);

  dialog->chbAlmoxarifado->setChecked(true);
  modals.expect("F_PesquisaGlobal2", [&](QDialog&) {
    // The warehouse lookup already lists its four rows on opening, so a record can be chosen
    // without searching for a word.
    EXPECT_EQ(lookup2->Query->recordCount(), 4);
    lookup2->Query->setRecNo(3);
    QTest::mouseClick(lookup2->B_OK, Qt::LeftButton);
  });
  QTest::mouseClick(dialog->btnAlmoxarifado, Qt::LeftButton);
  EXPECT_EQ(dialog->edtAlmoxarifado->text(), "3");
  EXPECT_EQ(dialog->lblAlmoxarifado->text(), "ALMOXARIFADO DE EPI");

  // A cancelled lookup changes nothing.
  modals.expect("F_PesquisaGlobal2",
                [&](QDialog&) { QTest::mouseClick(lookup2->B_Cancela, Qt::LeftButton); });
  QTest::keyClick(dialog->edtAlmoxarifado, Qt::Key_F3);
  EXPECT_EQ(dialog->edtAlmoxarifado->text(), "3");

  // The filters together: served, with that material, from that warehouse.
  dialog->CheckBox3->setChecked(false);
  // Item 0 is the served list. Warehouse 3 alone gives 2025/40, 2025/50 and 2026/3, and material 2
  // narrows that to 2026/3. The authoriser had to be unticked first: CARLOS ROCHA's only served
  // requisition is 2025/1, so the result would be empty.
  dialog->RadioGroup1->setItemIndex(0);
  search();
  EXPECT_EQ(listed(), QStringList{"2026/3"});
}

}  // namespace
