// The delivery screen's requisition search: the dialog tied to the screen's warehouse, a chosen
// requisition loaded as if its number had been typed, and a cancelled search that writes nothing
// into the screen.
#include "DeliveryFixture.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/TNumEdit.h"
#include "search/TF_Pesquisa_Requisicao_Saida.h"

#include <QCheckBox>
#include <QLabel>

namespace {

using deliverytest::DeliveryTest;
using entrega::TF_Pesquisa_Requisicao_Saida;

class SearchFromTheScreen : public DeliveryTest {
 protected:
  // Queues a driver for the search dialog.
  void drive(std::function<void(TF_Pesquisa_Requisicao_Saida&)> act) {
    modals.expect("F_Pesquisa_Requisicao_Saida", [act](QDialog& d) {
      auto& dialog = static_cast<TF_Pesquisa_Requisicao_Saida&>(d);
      act(dialog);
      if (dialog.isVisible()) QTest::mouseClick(dialog.B_Cancela, Qt::LeftButton);
    });
  }
  // Moves the dialog's list to requisition `numero` of `ano`.
  static void pick(TF_Pesquisa_Requisicao_Saida& dialog, int ano, int numero) {
    db::DataSet* list = dialog.DBGrid1->dataSet();
    for (int row = 0; row < list->recordCount(); ++row)
      if (list->valueAt(row, 0).toInt() == numero && list->valueAt(row, 1).toInt() == ano) {
        list->setRecNo(row + 1);
        return;
      }
    ADD_FAILURE() << "requisition " << ano << "/" << numero << " not listed";
  }
};

TEST_F(SearchFromTheScreen, AWarehouseChosenOnTheScreenTiesTheSearchAndOkLoadsTheChoice) {
  showScreen();
  form->edtAlmoxarifado->setValue(3);
  ui::guarded([&] { form->edtAlmoxarifadoExit(form->edtAlmoxarifado); });
  QStringList listed;
  drive([&](TF_Pesquisa_Requisicao_Saida& dialog) {
    EXPECT_TRUE(dialog.chbAlmoxarifado->isChecked());
    EXPECT_FALSE(dialog.chbAlmoxarifado->isEnabled());
    EXPECT_FALSE(dialog.edtAlmoxarifado->isEnabled());
    EXPECT_FALSE(dialog.btnAlmoxarifado->isEnabled());
    EXPECT_EQ(dialog.edtAlmoxarifado->text(), "3");
    EXPECT_EQ(dialog.lblAlmoxarifado->text(), "ALMOXARIFADO DE EPI");
    EXPECT_EQ(dialog.edtAlmoxarifado->palette().color(QPalette::Base),
              dialog.edtAlmoxarifado->palette().color(QPalette::Button));
    db::DataSet* list = dialog.DBGrid1->dataSet();
    for (int row = 0; row < list->recordCount(); ++row)
      listed << QString::number(list->valueAt(row, 0).toInt());
    pick(dialog, 2026, 7);
    QTest::mouseClick(dialog.B_OK, Qt::LeftButton);
  });
  ui::setFocus(form->Edit7);
  uitest::press(*form, Qt::Key_F3);
  // The not served requisitions with items in warehouse 3 or going there.
  EXPECT_EQ(listed, (QStringList{"1", "4", "9", "7", "11"}));
  EXPECT_EQ(form->EdtAno->text(), "2026");
  EXPECT_EQ(form->Edit7->text(), "7");
  EXPECT_EQ(form->TipoRequisicao(), "F");
  ASSERT_TRUE(form->Q_Item_Requisicao->active());
  EXPECT_EQ(texts(*form->Q_Item_Requisicao, "CODIGO_MATERIAL"), QStringList{"1"});
  EXPECT_TRUE(form->B_Confirma->isEnabled());
  EXPECT_EQ(ui::activeControl(form.get()), form->Edit7);
  // As the screen has always done: the returns list waits until the number is typed again.
  EXPECT_TRUE(form->Panel2->isVisible());
  EXPECT_FALSE(form->qryMaterialDevolver->active());
}

TEST_F(SearchFromTheScreen, CancelWritesNothingIntoTheScreenAndClosesOnlyTheItems) {
  showScreen();
  load("2026", "2");
  ASSERT_TRUE(form->Q_Item_Requisicao->active());
  entrega::TF_Saida_Material::QuantidadeInformada = true;
  drive([&](TF_Pesquisa_Requisicao_Saida& dialog) {
    EXPECT_TRUE(dialog.chbAlmoxarifado->isEnabled()) << "no warehouse on the screen";
    EXPECT_FALSE(dialog.chbAlmoxarifado->isChecked());
    dialog.RadioGroup1->setItemIndex(0);
    QTest::mouseClick(dialog.SpeedButton1, Qt::LeftButton);
    pick(dialog, 2025, 40);
    QTest::mouseClick(dialog.B_Cancela, Qt::LeftButton);
  });
  QTest::mouseClick(form->b_requisicao, Qt::LeftButton);
  EXPECT_EQ(form->EdtAno->text(), "2026");
  EXPECT_EQ(form->Edit7->text(), "2");
  ASSERT_TRUE(form->Q_Requisicao->active());
  EXPECT_EQ(form->Q_Requisicao->fieldByName("NUMERO_REQUISICAO").asInteger(), 2);
  EXPECT_EQ(form->TipoRequisicao(), "A");
  EXPECT_FALSE(form->Q_Item_Requisicao->active());
  EXPECT_FALSE(entrega::TF_Saida_Material::QuantidadeInformada);
  EXPECT_EQ(ui::activeControl(form.get()), form->Edit7);
}

// The items closed by a cancelled search leave nothing to confirm: the buttons follow the list,
// and pressing Confirma does nothing (no error about a closed list, nothing written).
TEST_F(SearchFromTheScreen, ConfirmaAfterACancelledSearchHasNothingToConfirm) {
  showScreen();
  load("2026", "2");
  ASSERT_TRUE(form->B_Confirma->isEnabled());
  QList<QVariantList> before;
  for (const QString& sql : screentest::deliveryFootprintSql()) before += rows(sql);
  drive([](TF_Pesquisa_Requisicao_Saida& dialog) {
    QTest::mouseClick(dialog.B_Cancela, Qt::LeftButton);
  });
  QTest::mouseClick(form->b_requisicao, Qt::LeftButton);
  ASSERT_FALSE(form->Q_Item_Requisicao->active());
  EXPECT_FALSE(form->B_Confirma->isEnabled());
  EXPECT_FALSE(form->SpeedButton1->isEnabled());
  EXPECT_FALSE(form->b_LerEtiqueta->isEnabled());
  QTest::mouseClick(form->B_Confirma, Qt::LeftButton);
  uitest::press(*form, Qt::Key_C, Qt::AltModifier);  // its shortcut
  QList<QVariantList> after;
  for (const QString& sql : screentest::deliveryFootprintSql()) after += rows(sql);
  EXPECT_EQ(after, before);
  // Loading the requisition again brings them back.
  load("2026", "2");
  EXPECT_TRUE(form->B_Confirma->isEnabled());
  EXPECT_TRUE(form->SpeedButton1->isEnabled());
}

TEST_F(SearchFromTheScreen, TheCloseBoxReloadsTheRequisitionTheHeaderHolds) {
  showScreen();
  load("2026", "1");
  ui::setFocus(form->Edit7);
  form->Edit7->setText("99");
  drive([&](TF_Pesquisa_Requisicao_Saida& dialog) { dialog.close(); });
  uitest::press(*form, Qt::Key_F3);
  EXPECT_EQ(form->Edit7->text(), "1");
  EXPECT_TRUE(form->Q_Item_Requisicao->active());

  // With no header open, reading its number fails and the error is shown.
  load("2026", "");
  form->Q_Requisicao->close();
  drive([&](TF_Pesquisa_Requisicao_Saida& dialog) { dialog.close(); });
  dialogs.expect("Field 'NUMERO_REQUISICAO' not found");
  uitest::press(*form, Qt::Key_F3);
  EXPECT_FALSE(form->Q_Item_Requisicao->active());
}

}  // namespace
