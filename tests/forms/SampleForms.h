// Screens built on the base forms for the tests: a few controls of each kind, and a derived
// exit action that extends the base one the way the delivery screen does (base first, then a
// close request of its own) with a close handler that may refuse.
#pragma once

#include "MemoryDataSet.h"
#include "forms/TF_Single_Form.h"
#include "forms/TF_Single_Form5.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace formstest {

template <class Base>
class SampleForm : public Base {
 public:
  explicit SampleForm(const char* name = "F_Sample") {
    this->setObjectName(QString::fromLatin1(name));
    this->setClientSize(500, 400);
    edit1 = new QLineEdit(this);
    edit1->setGeometry(10, 50, 100, 22);
    check = new QCheckBox(QStringLiteral("x"), this);
    check->setGeometry(10, 80, 100, 22);
    memo = new QPlainTextEdit(this);
    memo->setGeometry(10, 110, 100, 60);
    edit2 = new QLineEdit(this);
    edit2->setGeometry(10, 180, 100, 22);
    grid = new ui::DataGrid(this);
    grid->setGeometry(10, 210, 300, 100);
    QVector<QVector<QVariant>> rows = {{1.0, QStringLiteral("a"), 2.0},
                                       {2.0, QStringLiteral("b"), 3.0}};
    data.setData(
        {{"A", db::FieldType::Float}, {"B", db::FieldType::String}, {"C", db::FieldType::Float}},
        rows);
    grid->setDataSet(&data);
    data.open();
    narrow = new ui::DataGrid(this);
    narrow->setGeometry(320, 210, 100, 100);
    narrow->addColumn("B");
    narrow->setDataSet(&data);
  }

  void B_SairClick(QObject* sender) override {
    Base::B_SairClick(sender);
    ++exitClicks;
    this->Close();  // the screen closes itself too: still one request
  }
  void FormClose(QObject* sender, ui::CloseAction& action) override {
    Base::FormClose(sender, action);
    if (refuseClose) {
      action = ui::CloseAction::None;
      ui::messageDlg(QStringLiteral("Deve ser efetuada a confirmação da saída !"),
                     ui::MsgKind::Information, ui::MsgButtons::Ok);
    }
  }

  QLineEdit* edit1;
  QCheckBox* check;
  QPlainTextEdit* memo;
  QLineEdit* edit2;
  ui::DataGrid* grid;
  ui::DataGrid* narrow;
  db::MemoryDataSet data;
  int exitClicks = 0;
  bool refuseClose = false;
};

using Sample1 = SampleForm<entrega::TF_Single_Form>;
using Sample5 = SampleForm<entrega::TF_Single_Form5>;

}  // namespace formstest
