// Fixture of the requisition search tests: a demo server copy, the shared lookups the dialog
// opens, the dialog shown, and what its list holds.
#pragma once

#include "DemoServer.h"
#include "QtPrinters.h"
#include "UiTestSupport.h"

#include "lookup/TF_PesquisaGlobal.h"
#include "lookup/TF_PesquisaGlobal2.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RadioGroup.h"
#include "search/TF_Pesquisa_Requisicao_Saida.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace searchtest {

class SearchTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    database = server.openDatabase();
    entrega::F_PesquisaGlobal = ui::createForm<entrega::TF_PesquisaGlobal>().release();
    entrega::F_PesquisaGlobal2 = ui::createForm<entrega::TF_PesquisaGlobal2>().release();
  }

  void TearDown() override {
    dialog.reset();
    ui::releaseForm(entrega::F_PesquisaGlobal);
    entrega::F_PesquisaGlobal = nullptr;
    ui::releaseForm(entrega::F_PesquisaGlobal2);
    entrega::F_PesquisaGlobal2 = nullptr;
    database.reset();
    UiTest::TearDown();
  }

  // Creates and shows the dialog (its first search runs on show).
  void showDialog() {
    dialog = ui::createForm<entrega::TF_Pesquisa_Requisicao_Saida>();
    uitest::showAndActivate(*dialog);
  }

  // "year/number" of every requisition listed, in list order.
  QStringList listed() {
    QStringList rows;
    db::DataSet* list = dialog->DBGrid1->dataSet();
    if (!list || !list->active()) return rows;
    for (int row = 0; row < list->recordCount(); ++row)
      rows << QStringLiteral("%1/%2")
                  .arg(list->valueAt(row, 1).toInt())
                  .arg(list->valueAt(row, 0).toInt());
    return rows;
  }

  void search() { QTest::mouseClick(dialog->SpeedButton1, Qt::LeftButton); }

  // Rows of a statement on the library's connection.
  int count(const QString& sql) {
    auto q = db::makeTempQuery();
    q->setSqlText(sql);
    q->open();
    return int(q->field(0).asInteger());
  }

  static QColor background(const QWidget* edit) { return edit->palette().color(QPalette::Base); }

  screentest::DemoServer server;
  std::unique_ptr<db::Database> database;
  ui::FormPtr<entrega::TF_Pesquisa_Requisicao_Saida> dialog;
};

}  // namespace searchtest
