// TF_Vale_Funcionario: printing the vouchers of each mode, storing their installments as the
// pages go out (once per document and material) and putting one voucher on a page.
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
#include <algorithm>
#include <cmath>

namespace entrega {

namespace {

// An error box with an OK button, then the focus on the field to correct.
void refuse(const QString& text, QWidget* field) {
  ui::messageDlg(text, ui::MsgKind::Error, ui::MsgButtons::Ok);
  ui::setFocus(field);
}

// The report is closed when printing ends, also when a step fails: pages not yet confirmed in
// the setup dialog are dropped unprinted, and the sets planned for them with them.
struct ReportCloser {
  textprint::TextReport& report;
  std::vector<vale::VoucherSet>& sets;
  ~ReportCloser() {
    if (report.isOpen()) {
      try {
        report.close();
      } catch (...) {
      }
    }
    sets.clear();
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

bool TF_Vale_Funcionario::documentoParaGravar() {
  if (!CheckBox3->isChecked() || Edit5->Value() != 0) return true;
  plainMessage(QStringLiteral("É necessário digitar o Número do Documento!!!"));
  ui::setFocus(Edit5);
  return false;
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
  if (!documentoParaGravar()) return;

  RDprint1.setPageSize(vale::kPageRows, vale::kPageColumns);
  RDprint1.open();
  ReportCloser closer{RDprint1, sets_};
  documentoImpresso_ = Edit5->Value();
  sets_ = {planSet(0, Edit4->Value(), int(std::trunc(Edit3->Value())), Edit2->Value())};
  composeSet(sets_.front());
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
  if (!documentoParaGravar()) db::abortSilently();
  db::DataSet& items = *Q_Item_Vale_Funcionario;
  items.first();
  if (!choosePrinter(sender)) return;

  RDprint1.setPageSize(vale::kPageRows, vale::kPageColumns);
  RDprint1.open();
  ReportCloser closer{RDprint1, sets_};
  documentoImpresso_ = Edit5->Value();
  sets_.clear();
  for (bool firstRow = true; !items.eof(); items.next(), firstRow = false) {
    if (!firstRow) RDprint1.newPage();
    const int parcelas = int(items.fieldByName(QStringLiteral("PARCELAS")).asInteger());
    // The value per voucher of the row's own installments and expenses, to the cent.
    const double total =
        ui::roundTo(items.fieldByName(QStringLiteral("Total_Funcionario")).asFloat(), 2);
    sets_.push_back(planSet(items.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asFloat(),
                            vale::installmentValue(total, parcelas), parcelas, total));
    composeSet(sets_.back());
  }
  finishReport();
}

vale::VoucherSet TF_Vale_Funcionario::planSet(double material, double valor, int count,
                                              double total) {
  if (CheckBox3->isChecked()) {
    // A set already stored is printed again as it was stored, and not stored twice.
    vale::VoucherSet stored = storedSet(material);
    if (stored.stored) return stored;
  }
  vale::VoucherSet set;
  set.material = material;
  set.valores = vale::installmentValues(valor, std::max(count, 0), total);
  set.vencimentos = vale::dueDates(DateEdit2->Date(), int(set.valores.size()));
  // Nothing is owed for a document 0 or a value of 0.
  set.store =
      CheckBox3->isChecked() && documentoImpresso_ != 0 && valor != 0 && !set.valores.isEmpty();
  return set;
}

vale::VoucherSet TF_Vale_Funcionario::storedSet(double material) {
  vale::VoucherSet set;
  set.material = material;
  Q_Vales_Gravados->close();
  Q_Vales_Gravados->paramByName(QStringLiteral("ANO_DOCUMENTO"))
      .setAsString(QString::number(localNow().date().year()));
  Q_Vales_Gravados->paramByName(QStringLiteral("NUMERO_DOCUMENTO")).setAsFloat(documentoImpresso_);
  Q_Vales_Gravados->paramByName(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(material);
  Q_Vales_Gravados->open();
  for (; !Q_Vales_Gravados->eof(); Q_Vales_Gravados->next()) {
    set.valores << Q_Vales_Gravados->fieldByName(QStringLiteral("VALOR")).asFloat();
    set.vencimentos
        << Q_Vales_Gravados->fieldByName(QStringLiteral("DATA_VENCIMENTO")).asDateTime().date();
  }
  Q_Vales_Gravados->close();
  set.stored = !set.valores.isEmpty();
  return set;
}

void TF_Vale_Funcionario::composeSet(const vale::VoucherSet& set) {
  Parcelas = int(set.valores.size());
  for (int parcela = 1; parcela <= Parcelas; ++parcela) {
    if (parcela > 1) RDprint1.newPage();
    ValorParcela = set.valores[parcela - 1];
    MontarLayout();
    ImprimirDados();
  }
}

void TF_Vale_Funcionario::storeSets() {
  if (std::none_of(sets_.begin(), sets_.end(), [](const auto& s) { return s.store; })) return;
  // Every set of one print lands, or none does; nothing is sent when storing fails.
  db::SavepointGuard print(Q_Grava_Vales->database(), QStringLiteral("VALE_FUNCIONARIO"));
  for (const vale::VoucherSet& set : sets_) {
    // Stored meanwhile (another print of the same document): not stored twice.
    if (set.store && !storedSet(set.material).stored) Grava_Vale(documentoImpresso_, set);
  }
  print.release();
  for (vale::VoucherSet& set : sets_) {
    set.stored = set.stored || set.store;
    set.store = false;
  }
}

void TF_Vale_Funcionario::Grava_Vale(double numero_documento, const vale::VoucherSet& set) {
  const QDate hoje = localNow().date();
  for (int k = 1; k <= int(set.valores.size()); ++k) {
    Q_Grava_Vales->paramByName(QStringLiteral("ANO_DOCUMENTO"))
        .setAsString(QString::number(hoje.year()));
    Q_Grava_Vales->paramByName(QStringLiteral("NUMERO_DOCUMENTO")).setAsFloat(numero_documento);
    // The column keeps cents, as the voucher prints them.
    Q_Grava_Vales->paramByName(QStringLiteral("VALOR"))
        .setAsFloat(ui::roundTo(set.valores[k - 1], 2));
    Q_Grava_Vales->paramByName(QStringLiteral("SEQUENCIA_PARCELA")).setAsInteger(k);
    Q_Grava_Vales->paramByName(QStringLiteral("SITUACAO")).setAsString(QStringLiteral("P"));
    Q_Grava_Vales->paramByName(QStringLiteral("DATA_EMISSAO")).setAsDate(hoje);
    Q_Grava_Vales->paramByName(QStringLiteral("DATA_VENCIMENTO")).setAsDate(set.vencimentos[k - 1]);
    if (set.material > 0)
      Q_Grava_Vales->paramByName(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(set.material);
    else
      Q_Grava_Vales->paramByName(QStringLiteral("CODIGO_MATERIAL")).clear();
    Q_Grava_Vales->execSql();
  }
}

void TF_Vale_Funcionario::MontarLayout() {
  vale::writeFrame(RDprint1, Linha);
}

void TF_Vale_Funcionario::ImprimirDados() {
  vale::VoucherData data;
  const db::DataSet* source = nullptr;
  if (RadioGroup2Index() == 1)
    source = Q_Item_Vale_Funcionario;
  else
    source = CheckBox2->isChecked() ? Q_Vale_Documentos : Q_Vale_Funcionario;
  // The installment's own value: the last of a set may take the difference to the total, and a
  // set printed again shows what was stored.
  data.valor = ValorParcela;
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
