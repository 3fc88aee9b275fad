// Fixture of the tests of the two lookups over a caller's statement: one instance of each
// variant on a demo server copy, Open for either, drivers that close what they leave open,
// and the warehouse statement the requisition search passes.
#pragma once

#include "LookupServer.h"
#include "lookup/TF_PesquisaGlobal2.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "search/PesquisaRequisicaoStatements.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace lookuptest {

using entrega::pgSingle;
using entrega::pgStyle;
using entrega::pgWordSearch;
using entrega::TF_PesquisaGlobal2;
using entrega::TF_PesquisaGlobal5;
using entrega::TF_PesquisaGlobalBase;

enum class V { Two, Five };

inline const char* nameOf(V v) {
  return v == V::Two ? "variant 2" : "variant 5";
}

// The requisition search's warehouse lookup.
inline const QString kAlmoxarifados = entrega::pesquisa::almoxarifadoLookupSql();

enum class Case { Upper, Lower, AsStored };

class VariantsTest : public LookupTest {
 protected:
  void SetUp() override {
    LookupTest::SetUp();
    two = ui::createForm<TF_PesquisaGlobal2>();
    five = ui::createForm<TF_PesquisaGlobal5>();
  }
  void TearDown() override {
    two.reset();
    five.reset();
    LookupTest::TearDown();
  }

  TF_PesquisaGlobalBase& dialog(V v) {
    return v == V::Two ? static_cast<TF_PesquisaGlobalBase&>(*two) : *five;
  }
  QAbstractButton* searchButton(V v) {
    return v == V::Two ? static_cast<QAbstractButton*>(two->B_Pesquisa) : five->B_Localiza;
  }
  QVariant open(V v, const QString& sql, int resultField, int defaultField, int defaultOperator,
                pgStyle style, const QString& orderField = {}) {
    if (v == V::Two) return two->Open(sql, resultField, defaultField, defaultOperator, style);
    return five->Open(sql, resultField, defaultField, defaultOperator, style, orderField);
  }
  // Opens the warehouses searching the name with the first operator.
  QVariant openAlmoxarifados(V v, pgStyle style = pgWordSearch) {
    return open(v, kAlmoxarifados, 1, 2, 1, style);
  }
  // Queues a driver for the variant's dialog; it cancels the dialog when the act leaves it open.
  void drive(V v, std::function<void(TF_PesquisaGlobalBase&)> act) {
    modals.expect(v == V::Two ? "F_PesquisaGlobal2" : "F_PesquisaGlobal5",
                  [this, v, act](QDialog&) {
                    TF_PesquisaGlobalBase& d = dialog(v);
                    act(d);
                    if (d.isVisible()) QTest::mouseClick(d.B_Cancela, Qt::LeftButton);
                  });
  }

  // Sets the search fields as the user does.
  static void setSearch(TF_PesquisaGlobalBase& d, const QString& column, const QString& operador,
                        Case mode, const QString& text) {
    d.ComboBox1->setCurrentIndex(d.ComboBox1->findText(column));
    d.ComboBox2->setCurrentIndex(d.ComboBox2->findText(operador));
    QRadioButton* radio = mode == Case::Upper   ? d.RadioMaiuscula
                          : mode == Case::Lower ? d.RadioMinuscula
                                                : d.RadioIdentico;
    radio->setChecked(true);
    d.Word_Search->setText(text);
  }
  // Clicks the search button, or presses F3 when the button is disabled.
  void search(V v) {
    if (searchButton(v)->isEnabled())
      QTest::mouseClick(searchButton(v), Qt::LeftButton);
    else
      uitest::press(dialog(v), Qt::Key_F3);
  }
  // The codes listed (first column), as texts.
  QStringList codes(V v) { return columnTexts(*dialog(v).Query, 0); }

  ui::FormPtr<TF_PesquisaGlobal2> two;
  ui::FormPtr<TF_PesquisaGlobal5> five;
};

}  // namespace lookuptest
