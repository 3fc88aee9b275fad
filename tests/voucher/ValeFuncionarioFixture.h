// A voucher form on a copy of the demo server, with the clock fixed on 12 January 2026, the
// lookups created, and helpers to fill it in for João's requisition 2025/50 and to read back the
// stored installments and the printed bytes.
#pragma once

#include "DemoServer.h"
#include "QtPrinters.h"
#include "UiTestSupport.h"

#include "data/SharedRoutines.h"
#include "lookup/TF_PesquisaGlobal2.h"
#include "platform/db/Query.h"
#include "platform/textprint/RawOutput.h"
#include "platform/textprint/TextPrintSetup.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DateEdit.h"
#include "voucher/TF_Vale_Funcionario.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>

namespace vouchertest {

using entrega::TF_Vale_Funcionario;

inline const QDate kToday(2026, 1, 12);

class ValeFuncionarioTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    database = server.openDatabase();
    entrega::setLocalClock([] { return QDateTime(kToday, QTime(10, 0)); });
    entrega::F_PesquisaGlobal2 = ui::createForm<entrega::TF_PesquisaGlobal2>().release();
    textprint::clearSelection();
    output = server.filePath(QStringLiteral("vale.prn"));
  }

  void TearDown() override {
    form.reset();
    ui::releaseForm(entrega::F_PesquisaGlobal2);
    entrega::F_PesquisaGlobal2 = nullptr;
    entrega::setLocalClock({});
    textprint::clearSelection();
    database.reset();
    UiTest::TearDown();
  }

  void showForm() {
    form = ui::createForm<TF_Vale_Funcionario>();
    uitest::showAndActivate(*form);
  }

  // João's requisition 2025/50 of December 2025: discounted entries of 89,90 and 27,00.
  void fillJoao(int parcelas, bool documento = true) {
    form->CheckBox2->setChecked(documento);
    form->Edit5->setValue(50);
    form->Edit1->setValue(1);
    form->DateEdit1->setDate(QDate(2025, 12, 1));
    form->DateEdit2->setDate(QDate(2025, 12, 31));
    form->Edit3->setValue(parcelas);
  }

  // The print dialog answers with the output file; the setup dialog is confirmed as it is.
  void expectPrintToFile() {
    printers.expectFile(output);
    expectSetup();
  }
  void expectSetup(bool ok = true) {
    modals.expect("TextPrintSetup", [ok](QDialog& d) {
      auto& setup = static_cast<textprint::TextPrintSetup&>(d);
      (ok ? setup.btnOK : setup.btnCancelar)->click();
    });
  }

  QByteArray printed() const {
    QFile f(output);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  int printedPages() const { return int(printed().count('\x0C')); }

  // The stored installments as the server holds them, read on a connection of their own:
  // "ANO|NUMERO|VALOR|SEQUENCIA|SITUACAO|EMISSAO|VENCIMENTO|MATERIAL".
  QStringList storedInstallments() const {
    auto check = server.openDatabase(QStringLiteral("Check"));
    auto q = db::makeTempQuery(QStringLiteral("Check"));
    q->setSql({QStringLiteral(
        "SELECT ANO_DOCUMENTO, NUMERO_DOCUMENTO, VALOR, SEQUENCIA_PARCELA, SITUACAO, "
        "DATA_EMISSAO, DATA_VENCIMENTO, CODIGO_MATERIAL FROM ORVEX_MAT.VALE_FUNCIONARIOS "
        "ORDER BY ID_VALE_FUNCIONARIO")});
    q->open();
    QStringList rows;
    for (; !q->eof(); q->next()) {
      QStringList cells;
      for (int i = 0; i < q->fieldCount(); ++i) {
        const QVariant v = q->field(i).value();
        if (v.isNull())
          cells << QString();
        else if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
          cells << v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        else if (v.typeId() == QMetaType::QString)
          cells << v.toString();
        else
          cells << QString::number(v.toDouble(), 'g', 15);
      }
      rows << cells.join(QLatin1Char('|'));
    }
    return rows;
  }

  screentest::DemoServer server;
  std::unique_ptr<db::Database> database;
  ui::FormPtr<TF_Vale_Funcionario> form;
  QString output;
};

}  // namespace vouchertest
