// TF_Vale_Funcionario: printing the vouchers of each mode, storing their installments and
// putting one voucher on a page.
#include "TF_Vale_Funcionario.h"

#include "ValeFuncionarioPage.h"

#include "data/SharedRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/textprint/RawOutput.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/PrintDialogs.h"

#include <QCheckBox>
#include <cmath>

namespace entrega {

namespace {

// An error box with an OK button, then the focus on the field to correct.
void refuse(const QString& text, QWidget* field) {
  ui::messageDlg(text, ui::MsgKind::Error, ui::MsgButtons::Ok);
  ui::setFocus(field);
}

// The report is closed when printing ends, also when a step fails: pages not yet confirmed in
// the setup dialog are dropped unprinted.
struct ReportCloser {
  textprint::TextReport& report;
  ~ReportCloser() {
    if (report.isOpen()) {
      try {
        report.close();
      } catch (...) {
      }
    }
  }
};

}  // namespace

void TF_Vale_Funcionario::Imprime_Relatorio(QObject* sender) {
  if (RadioGroup2Index() == 0)
    imprimePorDocumento(sender);
  else
    imprimePorItens(sender);
}

bool TF_Vale_Funcionario::choosePrinter(QObject* sender) {
  if (sender == B_Visualiza) return true;
  ui::PrintRequest request;
  request.title = RDprint1.title;
  request.parent = this;
  const ui::PrintTarget target = ui::printDialogs().choose(request);
  switch (target.kind) {
    case ui::PrintTarget::Kind::Cancelled:
      return false;
    case ui::PrintTarget::Kind::File:
      textprint::selectFile(target.fileName);
      break;
    case ui::PrintTarget::Kind::Printer:
      textprint::selectPrinter(target.printerName);
      break;
  }
  return true;
}

void TF_Vale_Funcionario::finishReport() {
  RDprint1.setup();
  RDprint1.close();
}

void TF_Vale_Funcionario::imprimePorDocumento(QObject* sender) {
  CheckBox1Exit(CheckBox1);
  Edit3Exit(Edit3);
  if (!choosePrinter(sender)) return;

  if (DateEdit1->Text() == ui::DateEdit::emptyText() ||
      DateEdit2->Text() == ui::DateEdit::emptyText())
    return refuse(QStringLiteral("Data Inicial e/ou Final não pode ficar em branco !"), DateEdit1);
  if (Edit1->Value() == 0)
    return refuse(QStringLiteral("É necessário digitar o Funcionário !"), Edit1);
  if (Edit3->Value() == 0)
    return refuse(QStringLiteral("É necessário digitar um Valor para as Parcelas !"), Edit3);
  if (Edit4->Value() == 0 && CheckBox1->isChecked())
    return refuse(QStringLiteral("É necessário digitar um Valor !"), Edit2);

  RDprint1.setPageSize(vale::kPageRows, vale::kPageColumns);
  RDprint1.open();
  ReportCloser closer{RDprint1};
  Parcelas = int(std::trunc(Edit3->Value()));
  if (CheckBox3->isChecked())
    Grava_Vale(Edit5->Value(), Edit4->Value(), 0, int(std::trunc(Edit3->Value())));
  for (int parcela = 1; parcela <= Parcelas; ++parcela) {
    if (parcela > 1) RDprint1.newPage();
    MontarLayout();
    ImprimirDados();
  }
  finishReport();
}

void TF_Vale_Funcionario::imprimePorItens(QObject* sender) {
  if (DateEdit1->Text() == ui::DateEdit::emptyText() ||
      DateEdit2->Text() == ui::DateEdit::emptyText()) {
    refuse(QStringLiteral("Data Inicial e/ou Final não pode ficar em branco !"), DateEdit1);
    db::abortSilently();
  }
  if (Edit1->Value() == 0) {
    refuse(QStringLiteral("É necessário digitar o Funcionário !"), Edit1);
    db::abortSilently();
  }
  db::DataSet& items = *Q_Item_Vale_Funcionario;
  items.first();
  if (!choosePrinter(sender)) return;

  RDprint1.setPageSize(vale::kPageRows, vale::kPageColumns);
  RDprint1.open();
  ReportCloser closer{RDprint1};
  for (bool firstRow = true; !items.eof(); items.next(), firstRow = false) {
    if (!firstRow) RDprint1.newPage();
    Parcelas = int(items.fieldByName(QStringLiteral("PARCELAS")).asInteger());
    if (CheckBox3->isChecked())
      Grava_Vale(Edit5->Value(), items.fieldByName(QStringLiteral("VALOR_VALE")).asFloat(),
                 items.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asFloat(), Parcelas);
    for (int parcela = 1; parcela <= Parcelas; ++parcela) {
      if (parcela > 1) RDprint1.newPage();
      MontarLayout();
      ImprimirDados();
    }
  }
  finishReport();
}

void TF_Vale_Funcionario::Grava_Vale(double numero_documento, double valor, double codigo_material,
                                     int Numero_parcelas) {
  const QDate fim = DateEdit2->Date();
  int ano = fim.year();
  int mes = fim.month();
  if (Numero_parcelas <= 0) return;
  const QDate hoje = localNow().date();
  // One voucher set lands whole or not at all: payroll must never charge part of it.
  db::SavepointGuard set(Q_Grava_Vales->database(), QStringLiteral("VALE_FUNCIONARIO"));
  for (int k = 1; k <= Numero_parcelas; ++k) {
    if (++mes > 12) {
      mes = 1;
      ++ano;
    }
    Q_Grava_Vales->paramByName(QStringLiteral("ANO_DOCUMENTO"))
        .setAsString(QString::number(hoje.year()));
    Q_Grava_Vales->paramByName(QStringLiteral("NUMERO_DOCUMENTO")).setAsFloat(numero_documento);
    // The column keeps cents, as the voucher prints them.
    Q_Grava_Vales->paramByName(QStringLiteral("VALOR")).setAsFloat(ui::roundTo(valor, 2));
    Q_Grava_Vales->paramByName(QStringLiteral("SEQUENCIA_PARCELA")).setAsInteger(k);
    Q_Grava_Vales->paramByName(QStringLiteral("SITUACAO")).setAsString(QStringLiteral("P"));
    Q_Grava_Vales->paramByName(QStringLiteral("DATA_EMISSAO")).setAsDate(hoje);
    Q_Grava_Vales->paramByName(QStringLiteral("DATA_VENCIMENTO")).setAsDate(QDate(ano, mes, 5));
    if (codigo_material > 0)
      Q_Grava_Vales->paramByName(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(codigo_material);
    else
      Q_Grava_Vales->paramByName(QStringLiteral("CODIGO_MATERIAL")).clear();
    Q_Grava_Vales->execSql();
  }
  set.release();
}

void TF_Vale_Funcionario::MontarLayout() {
  vale::writeFrame(RDprint1, Linha);
}

void TF_Vale_Funcionario::ImprimirDados() {
  vale::VoucherData data;
  const db::DataSet* source = nullptr;
  if (RadioGroup2Index() == 1) {
    source = Q_Item_Vale_Funcionario;
    data.valor = source->fieldByName(QStringLiteral("VALOR_VALE")).asFloat();
  } else {
    source = CheckBox2->isChecked() ? Q_Vale_Documentos : Q_Vale_Funcionario;
    data.valor = Edit4->Value();
  }
  if (source->active() && !source->isEmpty()) {
    data.codigo = source->fieldByName(QStringLiteral("Codigo")).asInteger();
    data.funcionario = source->fieldByName(QStringLiteral("Funcionario")).asString();
    data.objetoCusto = source->fieldByName(QStringLiteral("OBJETO_CUSTO")).asString();
  }
  data.extenso = Extenso1.GetExtenso(data.valor);
  data.emissao = localNow().date();
  vale::writeData(RDprint1, data);
}

}  // namespace entrega
