// Fixture of the delivery screen's returns and search tests: a demo server copy, the shared
// lookups the screen opens, the screen shown as the library shows it, and reads of the server.
#pragma once

#include "DeliveryFootprint.h"
#include "DemoServer.h"
#include "QtPrinters.h"
#include "UiTestSupport.h"

#include "delivery/TF_Saida_Material.h"
#include "lookup/TF_PesquisaGlobal.h"
#include "lookup/TF_PesquisaGlobal2.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"

#include <QLineEdit>
#include <QVariantList>

namespace deliverytest {

class DeliveryTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    database = server.openDatabase();
    entrega::F_PesquisaGlobal = ui::createForm<entrega::TF_PesquisaGlobal>().release();
    entrega::F_PesquisaGlobal2 = ui::createForm<entrega::TF_PesquisaGlobal2>().release();
    entrega::F_PesquisaGlobal5 = ui::createForm<entrega::TF_PesquisaGlobal5>().release();
  }

  void TearDown() override {
    form.reset();
    releaseShared(entrega::F_PesquisaGlobal);
    releaseShared(entrega::F_PesquisaGlobal2);
    releaseShared(entrega::F_PesquisaGlobal5);
    database.reset();
    UiTest::TearDown();
  }

  template <class Global>
  static void releaseShared(Global& global) {
    ui::releaseForm(global);
    global = nullptr;
  }

  void showScreen() {
    form = ui::createForm<entrega::TF_Saida_Material>();
    uitest::showAndActivate(*form);
  }

  // Types a requisition and leaves the number field, as the storekeeper does.
  void load(const QString& year, const QString& number) {
    form->EdtAno->setText(year);
    form->Edit7->setText(number);
    ui::guarded([&] { form->Edit7Exit(form->Edit7); });
  }

  // The rows of a statement run on the screen's connection.
  QList<QVariantList> rows(const QString& sql) {
    auto q = db::makeTempQuery();
    q->setSqlText(sql);
    q->open();
    return screentest::allRows(*q);
  }

  // Every value of a field of an open data set, as texts, in list order.
  static QStringList texts(db::DataSet& data, const QString& field) {
    QStringList values;
    if (!data.active()) return values;
    const int index = data.fieldByName(field).index();
    for (int row = 0; row < data.recordCount(); ++row)
      values << data.valueAt(row, index).toString();
    return values;
  }

  screentest::DemoServer server;
  std::unique_ptr<db::Database> database;
  ui::FormPtr<entrega::TF_Saida_Material> form;
};

}  // namespace deliverytest
