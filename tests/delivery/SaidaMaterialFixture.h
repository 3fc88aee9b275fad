// The delivery screen's test fixture: a copy of the demo server, the library's connection on it,
// the shared warehouse lookup, and the screen created and shown as the library does.
#pragma once

#include "DemoServer.h"
#include "UiTestSupport.h"

#include "delivery/TF_Saida_Material.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

#include <QLineEdit>

namespace deliverytest {

using entrega::TF_Saida_Material;

class SaidaMaterialTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    database = server.openDatabase();
    entrega::F_PesquisaGlobal5 = ui::createForm<entrega::TF_PesquisaGlobal5>().release();
  }

  void TearDown() override {
    form.reset();
    ui::releaseForm(entrega::F_PesquisaGlobal5);
    entrega::F_PesquisaGlobal5 = nullptr;
    database.reset();
    host = {};
    UiTest::TearDown();
  }

  // The screen works in the session of a demo user, as after a host's hand-over, instead of the
  // server owner's. Call before showScreen.
  void workAs(const QString& user) {
    database.reset();
    host = server.attachAs(user);
  }

  // Creates and shows the screen as the library does.
  void showScreen() {
    form = ui::createForm<TF_Saida_Material>();
    uitest::showAndActivate(*form);
  }

  // Types a requisition and leaves the number field, as the storekeeper does.
  void load(const QString& year, const QString& number) {
    form->EdtAno->setText(year);
    form->Edit7->setText(number);
    ui::guarded([&] { form->Edit7Exit(form->Edit7); });
  }

  QStringList column(const QString& field) {
    QStringList values;
    auto* items = form->Q_Item_Requisicao;
    for (int row = 0; row < items->recordCount(); ++row)
      values << items->valueAt(row, items->fieldByName(field).index()).toString();
    return values;
  }

  // What deliveries leave on the server, to compare before and after an action: the
  // requisitions' state, the items' withdrawals, the stock movements and the account entries.
  QList<QVariantList> footprint() const {
    const QStringList statements = {
        QStringLiteral("SELECT ANO_REQUISICAO, NUMERO_REQUISICAO, ATENDIDA, DATA_ATENDIMENTO, "
                       "USUARIO_ATENDIMENTO FROM ORVEX_MAT.REQUISICAO ORDER BY 1, 2"),
        QStringLiteral("SELECT ANO_REQUISICAO, NUMERO_REQUISICAO, CODIGO_MATERIAL, "
                       "QUANTIDADE_RETIRADA, QUANTIDADE_DIGITADA_RET, CODIGO_UNIDADE_DIGITADA_RET, "
                       "DESCONTADO, CODIGO_ALMOXARIFADO, CODIGO_OBJETO_CUSTO, DATA_ATENDIMENTO, "
                       "SEQUENCIAL_MATERIAL FROM ORVEX_MAT.ITEM_REQUISICAO ORDER BY 1, 2, 3"),
        QStringLiteral("SELECT * FROM ORVEX_MAT.MOVIMENTO_ESTOQUE ORDER BY ID_MOVIMENTO"),
        QStringLiteral("SELECT * FROM ORVEX_MAT.CONTA_CORRENTE_ESTOQUE ORDER BY 1")};
    return rowsOf(statements);
  }

  // Rows of owner statements on the server file, each row prefixed by its statement's number.
  QList<QVariantList> rowsOf(const QStringList& statements) const {
    auto check = server.openDatabase(QStringLiteral("Footprint"));
    QList<QVariantList> all;
    for (int i = 0; i < statements.size(); ++i) {
      auto q = db::makeTempQuery(QStringLiteral("Footprint"));
      q->setSql({statements[i]});
      q->open();
      for (q->first(); !q->eof(); q->next()) {
        QVariantList row{i};
        for (int f = 0; f < q->fieldCount(); ++f) row << q->field(f).value();
        all << row;
      }
    }
    return all;
  }

  bool loaded() const {
    return form->Q_Requisicao->active() && form->Q_Item_Requisicao->active() &&
           form->B_Confirma->isEnabled() && form->SpeedButton1->isEnabled() &&
           form->b_LerEtiqueta->isEnabled();
  }

  screentest::DemoServer server;
  std::unique_ptr<db::Database> database;
  screentest::HostConnection host;
  ui::FormPtr<TF_Saida_Material> form;
};

}  // namespace deliverytest
