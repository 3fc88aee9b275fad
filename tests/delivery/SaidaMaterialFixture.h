// The delivery screen's test fixture: a copy of the demo server, the library's connection on it,
// the shared warehouse lookup, and the screen created and shown as the library does.
#pragma once

#include "DeliveryFootprint.h"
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

  // A new requisition 2026/`number` for João (as 2026/9) dated `date` (an Oracle date literal)
  // with one unit of `material` approved from the EPI warehouse; with `delivered` the server's
  // own confirmation records it as delivered by ALMOX1.
  void addJoaoRequisition(int number, const char* date, int material, bool delivered = false) {
    server.exec(
        QStringLiteral(
            "INSERT INTO ORVEX_MAT.REQUISICAO (ANO_REQUISICAO, NUMERO_REQUISICAO, "
            "ID_REQUISICAO, DATA, RETIRANTE, AUTORIZANTE, SOLICITANTE, DOCUMENTO, "
            "TIPO_REQUISICAO, CODIGO_FUNCIONARIO, CODIGO_EMPRESA, "
            "CODIGO_TIPO_MOVIMENTACAO, CODIGO_ALMOXARIFADO_DESTINO, SITUACAO) "
            "SELECT 2026, %1, 1000 + %1, %2, RETIRANTE, AUTORIZANTE, SOLICITANTE, 'RM-%1/2026', "
            "TIPO_REQUISICAO, CODIGO_FUNCIONARIO, CODIGO_EMPRESA, "
            "CODIGO_TIPO_MOVIMENTACAO, CODIGO_ALMOXARIFADO_DESTINO, SITUACAO "
            "FROM ORVEX_MAT.REQUISICAO WHERE ANO_REQUISICAO = 2026 AND "
            "NUMERO_REQUISICAO = 9")
            .arg(number)
            .arg(QString::fromLatin1(date)));
    server.exec(
        QStringLiteral("INSERT INTO ORVEX_MAT.ITEM_REQUISICAO (ANO_REQUISICAO, NUMERO_REQUISICAO, "
                       "CODIGO_MATERIAL, QUANTIDADE_REQUISITADA, QUANTIDADE_APROVADA, "
                       "QUANTIDADE_RETIRADA, CODIGO_ALMOXARIFADO, DESCONTADO, CODIGO_OBJETO_CUSTO) "
                       "VALUES (2026, %1, %2, 1, 1, %3, 3, 'N', 3102)")
            .arg(number)
            .arg(material)
            .arg(delivered ? 1 : 0));
    if (delivered)
      server.exec(
          QStringLiteral("BEGIN ORVEX_MAT.CONFIRMAR_SAIDA_MATERIAL(2026, %1, 'ALMOX1'); END;")
              .arg(number));
  }

  QStringList column(const QString& field) {
    QStringList values;
    auto* items = form->Q_Item_Requisicao;
    for (int row = 0; row < items->recordCount(); ++row)
      values << items->valueAt(row, items->fieldByName(field).index()).toString();
    return values;
  }

  // The whole server as deliveries leave it, to compare before and after an action.
  QList<QVariantList> footprint() const { return rowsOf(screentest::deliveryFootprintSql()); }
  // What the delivery of requisition 2026/`number` wrote (see deliveryOfSql).
  QList<QVariantList> deliveryOf(int number) const {
    return rowsOf(screentest::deliveryOfSql(), {{QStringLiteral("N"), number}});
  }

  // Rows of owner statements on the server file (see screentest::rowsOf).
  QList<QVariantList> rowsOf(const QStringList& statements, const QVariantMap& binds = {}) const {
    auto check = server.openDatabase(QStringLiteral("Footprint"));
    return screentest::rowsOf(check->databaseName(), statements, binds);
  }

  db::Query& items() { return *form->Q_Item_Requisicao; }
  db::Field& field(const char* name) { return items().fieldByName(QString::fromLatin1(name)); }

  // Moves to the item of `material`.
  void goTo(int material) {
    for (items().first(); !items().eof(); items().next())
      if (field("CODIGO_MATERIAL").asInteger() == material) return;
    FAIL() << "no item of material " << material;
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
