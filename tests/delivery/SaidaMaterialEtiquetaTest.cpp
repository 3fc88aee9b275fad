// The delivery screen's label reading: "Ler Etiqueta" opens the dialog on the loaded
// requisition, each accepted read is on the server at once and in the screen's item list after,
// and a refused one leaves both as they were.
#include "DemoServer.h"
#include "UiTestSupport.h"

#include "delivery/TF_Saida_Material.h"
#include "labels/TF_Etiqueta.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"

#include <QLineEdit>

using entrega::TF_Etiqueta;
using entrega::TF_Saida_Material;

namespace {

class SaidaMaterialEtiquetaTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Company 1 reads labels for these tests; no reader at this workstation.
    server.exec(
        QStringLiteral("UPDATE ORVEX_MAT.PARAMETRO_MATERIAIS SET UTILIZA_LEITURA_CRACHA = 1 WHERE "
                       "CODIGO_EMPRESA = 1"));
    qputenv("ClientName", "SEMLEITOR");
    database = server.openDatabase();
    entrega::F_PesquisaGlobal5 = ui::createForm<entrega::TF_PesquisaGlobal5>().release();
    form = ui::createForm<TF_Saida_Material>();
    uitest::showAndActivate(*form);
    form->EdtAno->setText(QStringLiteral("2026"));
    form->Edit7->setText(QStringLiteral("1"));
    ui::guarded([&] { form->Edit7Exit(form->Edit7); });
  }

  void TearDown() override {
    form.reset();
    ui::releaseForm(entrega::F_PesquisaGlobal5);
    entrega::F_PesquisaGlobal5 = nullptr;
    database.reset();
    qunsetenv("ClientName");
    UiTest::TearDown();
  }

  // The withdrawn quantity as the server has it.
  double onServer(int material) const {
    auto q = db::makeTempQuery();
    q->setSql(
        {QStringLiteral("SELECT QUANTIDADE_RETIRADA FROM ORVEX_MAT.ITEM_REQUISICAO WHERE "
                        "ANO_REQUISICAO = 2026 AND NUMERO_REQUISICAO = 1 AND "
                        "CODIGO_MATERIAL = :M")});
    q->paramByName(QStringLiteral("M")).setAsInteger(material);
    q->open();
    return q->field(0).asFloat();
  }

  // The withdrawn quantity as the screen's grid shows it.
  QString onScreen(int material) const {
    auto* grid = form->DBGrid2;
    auto* items = form->Q_Item_Requisicao;
    const int code = items->fieldByName(QStringLiteral("CODIGO_MATERIAL")).index();
    for (int row = 0; row < items->recordCount(); ++row)
      if (items->valueAt(row, code).toInt() == material)
        return grid->model()->index(row, 6).data().toString();
    return QStringLiteral("(not listed)");
  }

  // Reads one label typed into the dialog, as a keyboard-wedge scanner types it.
  static void scan(TF_Etiqueta& dialog, const QString& code) {
    uitest::type(dialog, code);
    uitest::press(dialog, Qt::Key_Return);
  }

  screentest::DemoServer server;
  std::unique_ptr<db::Database> database;
  ui::FormPtr<TF_Saida_Material> form;
};

TEST_F(SaidaMaterialEtiquetaTest, EachAcceptedReadIsOnTheServerAtOnceAndOnTheScreenAfter) {
  ASSERT_TRUE(form->b_LerEtiqueta->isVisible());
  ASSERT_TRUE(form->b_LerEtiqueta->isEnabled());
  EXPECT_TRUE(form->DBGrid2->column(6).readOnly()) << "labels are the only way in";
  bool opened = false;
  modals.expect("F_Etiqueta", [&](QDialog& d) {
    auto& dialog = static_cast<TF_Etiqueta&>(d);
    opened = true;
    EXPECT_EQ(entrega::F_Etiqueta, &dialog);
    scan(dialog, QStringLiteral("1"));
    EXPECT_EQ(onServer(1), 1.0);
    EXPECT_EQ(onScreen(1), "1");
    scan(dialog, QStringLiteral("1"));
    EXPECT_EQ(onServer(1), 2.0);
    EXPECT_EQ(onScreen(1), "2");
    // One more than approved: refused, nothing written, the list as it was.
    dialogs.expect(QStringLiteral(
        "A quantidade retirada (3) não pode ser maior que a quantidade aprovada (2)!"));
    scan(dialog, QStringLiteral("1"));
    EXPECT_EQ(onServer(1), 2.0);
    EXPECT_EQ(onScreen(1), "2");
    dialog.B_Sair->click();
  });
  form->b_LerEtiqueta->click();
  EXPECT_TRUE(opened);
  EXPECT_EQ(entrega::F_Etiqueta, nullptr);
  EXPECT_EQ(onScreen(1), "2");
  EXPECT_EQ(onScreen(5), "") << "an item not read shows nothing withdrawn";
}

}  // namespace
