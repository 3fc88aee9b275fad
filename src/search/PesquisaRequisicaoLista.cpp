// TF_Pesquisa_Requisicao_Saida: showing the dialog, the search, the row colours of the list and
// handing the chosen requisition to the delivery screen.
#include "TF_Pesquisa_Requisicao_Saida.h"

#include "data/SharedRoutines.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RadioGroup.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace entrega {

namespace {

// Runs the requisition search and returns its result to the screen that opened it. Showing the
// dialog runs one search at once and then calls the filter boxes' handlers; a search picks one of
// six queries, binds the filters and closes the other five. Confirming reads the grid's current
// row and reopens the screen's own query on it before the base class finishes. The close and
// destroy hooks shut every query. Each part of the link to the screen may be unset, so each is
// tested before use.
double deliveryWarehouse(const DeliveryScreenLink& link) {
  return link.almoxarifado ? link.almoxarifado() : 0;
}

}  // namespace

void TF_Pesquisa_Requisicao_Saida::FormCreate(QObject* sender) {
  TFilter::FormCreate(sender);
  // Only the exact text "1" shows the legend; any other value hides both labels. The row colours
  // do not consult this setting.
  const bool legenda =
      ValorConfiguracao(QStringLiteral("UTILIZA_REQUISICAO_FUNCIONARIO")).toString() ==
      QLatin1String("1");
  Label3->setVisible(legenda);
  Label4->setVisible(legenda);
}

void TF_Pesquisa_Requisicao_Saida::FormShow(QObject* sender) {
  TFilter::FormShow(sender);
  // The first list: the filters as the dialog opens (the screen may have set the warehouse).
  SpeedButton1Click(SpeedButton1);
  // The toggled signal fires only when a box changes, so the handlers are called by hand for boxes
  // that still have their starting state.
  CheckBox1Click(CheckBox1);
  CheckBox2Click(CheckBox2);
  CheckBox3Click(CheckBox3);
  chbAlmoxarifadoClick(chbAlmoxarifado);
  if (deliveryWarehouse(deliveryScreen) != 0) {
    // The search stays tied to the screen's warehouse.
    chbAlmoxarifado->setEnabled(false);
    edtAlmoxarifado->setEnabled(false);
    btnAlmoxarifado->setEnabled(false);
    QPalette pal = edtAlmoxarifado->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    edtAlmoxarifado->setPalette(pal);
  }
}

void TF_Pesquisa_Requisicao_Saida::SpeedButton1Click(QObject*) {
  db::Query* list = pickedQuery();
  const bool periodo = CheckBox1->isChecked();
  // Returning here, before anything is touched, leaves the previous list in the grid when a date
  // is missing.
  if (periodo && (MaskEdit1->isEmpty() || MaskEdit2->isEmpty())) return;
  DBGrid1->setDataSet(list);
  // Closed first so that open() runs the statement again with the new values.
  list->close();
  // Only the period statements contain these two parameters. pickedQuery chose by the same box, so
  // the test and the statement agree.
  if (periodo) {
    list->paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(db::strToDate(MaskEdit1->Text()));
    list->paramByName(QStringLiteral("DATA_FINAL")).setAsDate(db::strToDate(MaskEdit2->Text()));
  }
  // Every typed filter travels as a bound value; a code that is no number stops the search.
  const QString material = Edit1->text();
  // 0 stands for any material: a ticked box with "15" binds 15, an unticked box or an empty field
  // binds 0.
  list->paramByName(QStringLiteral("MATERIAL"))
      .setAsInteger(CheckBox2->isChecked() && !material.isEmpty() ? db::strToInt(material) : 0);
  // Here "N" stands for any: a ticked box with " ana " binds "ANA".
  const QString autorizante = Edit3->text();
  list->paramByName(QStringLiteral("AUTORIZANTE"))
      .setAsString(CheckBox3->isChecked() && !autorizante.isEmpty()
                       ? db::upperAscii(autorizante.trimmed())
                       : QStringLiteral("N"));
  const QString almoxarifado = edtAlmoxarifado->text();
  list->paramByName(QStringLiteral("ALMOXARIFADO"))
      .setAsInteger(
          chbAlmoxarifado->isChecked() && !almoxarifado.isEmpty() ? db::strToInt(almoxarifado) : 0);
  list->open();
  for (db::Query* other : queries())
    if (other != list) other->close();
}

void TF_Pesquisa_Requisicao_Saida::B_OKClick(QObject* sender) {
  cancelou = false;
  db::DataSet* list = DBGrid1->dataSet();
  const bool hasRow = list && list->active() && !list->isEmpty();
  // Positions 0 and 1 depend on the SELECT starting with the number and then the year.
  NumeroRequisicao = hasRow ? int(list->field(0).asInteger()) : 0;
  AnoRequisicao = hasRow ? int(list->field(1).asInteger()) : 0;
  if (deliveryScreen.EdtAno) deliveryScreen.EdtAno->setText(QString::number(AnoRequisicao));
  // On an empty list the screen's query is still reopened, with 0 and 0 as its key, and the type
  // goes out as an empty string.
  if (db::Query* header = deliveryScreen.Q_Requisicao) {
    header->close();
    header->paramByName(QStringLiteral("NUMERO_REQUISICAO")).setAsFloat(NumeroRequisicao);
    header->paramByName(QStringLiteral("ANO_REQUISICAO")).setAsFloat(AnoRequisicao);
    header->open();
  }
  if (deliveryScreen.SetTipoRequisicao)
    deliveryScreen.SetTipoRequisicao(
        hasRow ? list->fieldByName(QStringLiteral("TIPO_REQUISICAO")).asString() : QString());
  // Comes last because FormClose shuts the lists, and the row must be read while its list is open.
  TFilter::B_OKClick(sender);
}

void TF_Pesquisa_Requisicao_Saida::B_CancelaClick(QObject* sender) {
  cancelou = true;
  TFilter::B_CancelaClick(sender);
}

void TF_Pesquisa_Requisicao_Saida::DBGrid1DblClick(QObject*) {
  ui::performClick(B_OK);
}

void TF_Pesquisa_Requisicao_Saida::DBGrid1DrawColumnCell(ui::DrawCellArgs& cell) {
  // Without focus the selected row falls through to the type colours; types other than "F" and "A"
  // keep the colour the cell came with.
  if (cell.selected && DBGrid1->hasFocus()) {
    cell.fontColor = Qt::white;
    return;
  }
  const QString tipo = cell.value(QStringLiteral("TIPO_REQUISICAO")).toString();
  if (tipo == QLatin1String("F"))
    cell.fontColor = Qt::red;
  else if (tipo == QLatin1String("A"))
    cell.fontColor = Qt::black;
}

void TF_Pesquisa_Requisicao_Saida::FormClose(QObject* sender, ui::CloseAction& action) {
  TFilter::FormClose(sender, action);
  for (db::Query* q : queries()) q->close();
}

void TF_Pesquisa_Requisicao_Saida::FormDestroy(QObject* sender) {
  TFilter::FormDestroy(sender);
  for (db::Query* q : queries()) q->close();
}

}  // namespace entrega
