// TF_Vale_Funcionario: the handlers of the fields and of the items grid, and the refresh of the
// expenses or the items.
#include "TF_Vale_Funcionario.h"

#include "ValeFuncionarioStatements.h"

#include "data/SharedRoutines.h"
#include "lookup/TF_PesquisaGlobal2.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hooks.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>

namespace entrega {

namespace {

// Columns count from 0, so these are the third and fourth ones of the grid. Leaving either
// recalculates the row in DBGrid1ColExit.
constexpr int kColumnParcelas = 2;
constexpr int kColumnGastos = 3;

// A date parameter from a date edit; an empty or invalid date binds null.
void setDate(db::Param& param, const ui::DateEdit* edit) {
  if (edit->Date().isValid())
    param.setAsDate(edit->Date());
  else
    param.clear();
}

}  // namespace

// An index other than 1 falls back to "REQ". The result goes both into the queries as TIPO_DOC and
// into totalKey(), so switching the type counts as another document.
QString TF_Vale_Funcionario::tipoDocumento() const {
  return RadioGroup1Index() == 1 ? QStringLiteral("DEV") : QStringLiteral("REQ");
}

void TF_Vale_Funcionario::plainMessage(const QString& text) {
  ui::messageBox(text, QGuiApplication::applicationDisplayName(), ui::MsgButtons::Ok,
                 ui::MsgIcon::None);
}

void TF_Vale_Funcionario::CheckBox2Click(QObject*) {
  const bool documento = CheckBox2->isChecked();
  RadioGroup1->setEnabled(documento);
  Edit5->setEnabled(documento);
  // Installments are stored only for a document, and never for a return.
  const bool grava = documento && RadioGroup1Index() == 0;
  CheckBox3->setEnabled(grava);
  // Unchecked as well as disabled, because the print code looks only at isChecked(): a box left
  // checked but grey would still store installments.
  CheckBox3->setChecked(grava);
}

// CheckBox2 is not tested here; the rule that storing needs a document rests on CheckBox2Click
// enabling this group only while that box is checked.
void TF_Vale_Funcionario::RadioGroup1Click(QObject*) {
  const bool requisicao = RadioGroup1Index() == 0;
  CheckBox3->setChecked(requisicao);
  CheckBox3->setEnabled(requisicao);
}

void TF_Vale_Funcionario::CheckBox1Click(QObject*) {
  Edit2->setEnabled(CheckBox1->isChecked());
}

// Besides the box's own exit, imprimePorDocumento calls this first, so the voucher is computed
// from freshly read expenses.
void TF_Vale_Funcionario::CheckBox1Exit(QObject*) {
  AtualizaTela();
}

void TF_Vale_Funcionario::RadioGroup2Click(QObject*) {
  AtualizaTela();
}

// Employee 12 with request 345 gives "12|345|REQ"; with CheckBox2 off it gives "12|-1|REQ", the -1
// keeping "no document" apart from document 0. The dates are left out, so a new period alone does
// not discard a typed amount.
QString TF_Vale_Funcionario::totalKey() const {
  return QStringLiteral("%1|%2|%3")
      .arg(Edit1->Value())
      .arg(CheckBox2->isChecked() ? Edit5->Value() : -1)
      .arg(tipoDocumento());
}

void TF_Vale_Funcionario::AtualizaTela() {
  // An amount typed under "Definir Valor" stays while the employee and the document are those it
  // was typed for; otherwise the expenses are reloaded below.
  const QString key = totalKey();
  // Must be computed before totalKey_ is overwritten below. An empty totalKey_ means no refresh
  // has run yet, so an amount typed before the first one is kept.
  const bool keepTyped = CheckBox1->isChecked() && (totalKey_.isEmpty() || totalKey_ == key);
  totalKey_ = key;
  if (!keepTyped) Edit2->clear();
  // The installment value is stale once the expenses may change. Edit3Exit fills it again, which
  // is why imprimePorDocumento calls that handler after this refresh.
  Edit4->clear();
  applyModeLayout();
  const double documento = CheckBox2->isChecked() ? Edit5->Value() : 0;
  // Item mode ends here without filling Edit2: expenses and installments then belong to each row
  // of the grid.
  if (RadioGroup2Index() == 1) {
    Q_Item_Vale_Funcionario->close();
    Q_Item_Vale_Funcionario->paramByName(QStringLiteral("CODIGO_FUNCIONARIO"))
        .setAsFloat(Edit1->Value());
    setDate(Q_Item_Vale_Funcionario->paramByName(QStringLiteral("DATA1")), DateEdit1);
    setDate(Q_Item_Vale_Funcionario->paramByName(QStringLiteral("DATA2")), DateEdit2);
    Q_Item_Vale_Funcionario->paramByName(QStringLiteral("DOCUMENTO")).setAsFloat(documento);
    Q_Item_Vale_Funcionario->paramByName(QStringLiteral("TIPO_DOC")).setAsString(tipoDocumento());
    Q_Item_Vale_Funcionario->open();
    return;
  }
  // Both queries share the employee and period parameters; only Q_Vale_Documentos has the document
  // ones, hence the pointer test below. ImprimirDados chooses its source by the same box.
  db::Query* totals = CheckBox2->isChecked() ? Q_Vale_Documentos : Q_Vale_Funcionario;
  totals->close();
  totals->paramByName(QStringLiteral("CODIGO_FUNCIONARIO")).setAsFloat(Edit1->Value());
  setDate(totals->paramByName(QStringLiteral("DATA1")), DateEdit1);
  setDate(totals->paramByName(QStringLiteral("DATA2")), DateEdit2);
  if (totals == Q_Vale_Documentos) {
    totals->paramByName(QStringLiteral("DOCUMENTO")).setAsFloat(documento);
    totals->paramByName(QStringLiteral("TIPO_DOC")).setAsString(tipoDocumento());
  }
  totals->open();
  // The employee's total lands in a field left empty (always, unless an amount was typed).
  if (Edit2->Value() == 0)
    Edit2->setValue(
        totals->isEmpty() ? 0 : totals->fieldByName(QStringLiteral("TOTAL_FUNCIONARIO")).asFloat());
}

void TF_Vale_Funcionario::Edit1Exit(QObject*) {
  const double codigo = Edit1->Value();
  // Code 0 stands for all employees on the screen, yet both print modes refuse it.
  if (codigo == 0) {
    Label4->setText(QStringLiteral("<Todos>"));
    return;
  }
  auto query = db::makeTempQuery();
  query->setSql(vale::nomeFuncionarioSql());
  query->paramByName(QStringLiteral("codigo_funcionario")).setAsFloat(codigo);
  query->open();
  if (!query->isEmpty()) Label4->setText(query->fieldByName(QStringLiteral("NOME")).asString());
}

void TF_Vale_Funcionario::Edit1KeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
  if (key == Qt::Key_F3) b_FuncionarioClick(b_Funcionario);
}

void TF_Vale_Funcionario::b_FuncionarioClick(QObject* sender) {
  const QVariant codigo =
      F_PesquisaGlobal2->Open(vale::funcionarioLookupSql(), 2, 1, 1, pgWordSearch);
  // A null result leaves the employee as it was.
  if (db::isNull(codigo)) return;
  Edit1->setValue(codigo.toDouble());
  // Called directly so that the name label follows the code just set.
  Edit1Exit(sender);
}

void TF_Vale_Funcionario::Edit5Exit(QObject*) {
  const double documento = Edit5->Value();
  if (documento == 0) {
    plainMessage(QStringLiteral("É necessário digitar o Número do Documento!!!"));
    ui::setFocus(Edit5);
    return;
  }
  auto query = db::makeTempQuery();
  query->setSql(vale::documentoSql());
  query->paramByName(QStringLiteral("DOCUMENTO")).setAsFloat(documento);
  // The number is looked up together with its type, so one that exists only as "REQ" is refused
  // while "Devolução" is chosen.
  query->paramByName(QStringLiteral("TIPO_DOC")).setAsString(tipoDocumento());
  query->open();
  if (query->isEmpty()) {
    plainMessage(QStringLiteral("Número de Documento Inválido!!!"));
    ui::setFocus(Edit5);
    return;
  }
  // The employee of the document; the name label keeps what it showed.
  Edit1->setValue(query->fieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).asFloat());
}

void TF_Vale_Funcionario::Edit3Exit(QObject*) {
  // Tested first to keep the division away from zero. Expenses of 100,00 in 4 installments put
  // 25,00 in Edit4, which planSet later receives as the value of each voucher.
  if (Edit3->Value() != 0) {
    Edit4->setValue(Edit2->Value() / Edit3->Value());
    return;
  }
  plainMessage(QStringLiteral("É necessário digitar um valor diferente de zero !"));
  ui::setFocus(Edit3);
}

// Both ends of the period go back to today, replacing dates already entered.
void TF_Vale_Funcionario::DateEdit1Enter(QObject*) {
  const QDate today = localNow().date();
  DateEdit1->setDate(today);
  DateEdit2->setDate(today);
}

void TF_Vale_Funcionario::DBGrid1Enter(QObject*) {
  DBGrid1->setSelectedIndex(kColumnParcelas);
}

void TF_Vale_Funcionario::DBGrid1KeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  // Enter moves on as Tab does: to the next column, after the last one to the next row.
  key = 0;
  // With 5 columns, index 3 moves to 4, while from 4 the next would be 5, so the cursor wraps to
  // column 0.
  const int next = DBGrid1->selectedIndex() + 1;
  if (next < DBGrid1->columnCount()) {
    DBGrid1->setSelectedIndex(next);
    return;
  }
  DBGrid1->setSelectedIndex(0);
  // The row advances only if the grid really went to column 0.
  if (DBGrid1->selectedIndex() == 0) Q_Item_Vale_Funcionario->next();
}

void TF_Vale_Funcionario::DBGrid1ColExit(QObject*) {
  const int column = DBGrid1->selectedIndex();
  if (column != kColumnParcelas && column != kColumnGastos) return;
  db::DataSet& items = *Q_Item_Vale_Funcionario;
  const double parcelas = items.fieldByName(QStringLiteral("PARCELAS")).asFloat();
  // Checked before the row enters edit state, so a refused count leaves that state alone.
  if (parcelas == 0) {
    ui::messageDlg(QStringLiteral("É necessário informar a quantidade de parcelas! "),
                   ui::MsgKind::Error, ui::MsgButtons::Ok);
    db::abortSilently();
  }
  // recomputeValorVale does nothing on a row that is merely being browsed, so edit state has to
  // come first.
  if (items.state() != db::DataSet::State::Edit && items.state() != db::DataSet::State::Insert)
    items.edit();
  recomputeValorVale();
}

// Fills VALOR_VALE for the grid; printing reads PARCELAS and Total_Funcionario from the row and
// derives the value again.
void TF_Vale_Funcionario::recomputeValorVale() {
  db::DataSet& items = *Q_Item_Vale_Funcionario;
  if (items.state() != db::DataSet::State::Edit && items.state() != db::DataSet::State::Insert)
    return;
  const qint64 parcelas = items.fieldByName(QStringLiteral("PARCELAS")).asInteger();
  // DBGrid1ColExit refuses only 0; a negative count ends here with VALOR_VALE untouched.
  if (parcelas <= 0) return;
  // Rounded to cents: the value printed, written in words and stored is this one.
  const double valor = vale::installmentValue(
      items.fieldByName(QStringLiteral("Total_Funcionario")).asFloat(), int(parcelas));
  db::Field& valorVale = items.fieldByName(QStringLiteral("VALOR_VALE"));
  // Setting the value changes the row again; an unchanged value ends the round.
  if (valorVale.isNull() || valorVale.asFloat() != valor) valorVale.setAsFloat(valor);
}

void TF_Vale_Funcionario::Q_Vale_FuncionarioAfterOpen(db::DataSet& dataSet) {
  dataSet.fieldByName(QStringLiteral("TOTAL_FUNCIONARIO")).displayFormat =
      QStringLiteral("###,##0.00");
}

// Affects display only: calculations go on reading the number through asFloat().
void TF_Vale_Funcionario::Q_Item_Vale_FuncionarioAfterOpen(db::DataSet& dataSet) {
  for (const char* name : {"TOTAL_FUNCIONARIO", "VALOR_VALE"})
    dataSet.fieldByName(QString::fromLatin1(name)).displayFormat = QStringLiteral("###,##0.00");
}

}  // namespace entrega
