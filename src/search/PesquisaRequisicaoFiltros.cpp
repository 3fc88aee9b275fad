// TF_Pesquisa_Requisicao_Saida: the filters. Each box turns its edits on (window background) or
// off (empty, disabled, menu background); the codes typed are checked when their edit is left,
// and F3 or the button beside an edit opens its lookup.
#include "PesquisaRequisicaoStatements.h"
#include "TF_Pesquisa_Requisicao_Saida.h"

#include "data/SharedRoutines.h"
#include "lookup/TF_PesquisaGlobal.h"
#include "lookup/TF_PesquisaGlobal2.h"
#include "platform/db/Error.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hooks.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace entrega {

namespace {

// Runs the period, material, authoriser and warehouse filters of the requisition search. A check
// box switches its edits on or off, leaving an edit empty clears its box again, and F3 or the
// button fills an edit from a lookup window. The exit handlers of material and warehouse look the
// code up and show its name, and the lookups call them directly after a choice. An unknown code
// ends in a silent abort, which also cuts short the handler that called the check.
const QColor kWindow(Qt::white);
const QColor kMenu(240, 240, 240);

// Base is the palette role that edits paint their background with; the other colours are kept.
void setBackground(QWidget* control, const QColor& color) {
  QPalette pal = control->palette();
  pal.setColor(QPalette::Base, color);
  control->setPalette(pal);
}

// An edit whose filter is on, or off (then also emptied).
void setFilterEdit(QLineEdit* edit, bool on) {
  if (!on) edit->clear();
  edit->setEnabled(on);
  setBackground(edit, on ? kWindow : kMenu);
}

}  // namespace

// Changes only the enabled state and the colour. The dates are left alone, so callers set or clear
// them themselves.
void TF_Pesquisa_Requisicao_Saida::applyPeriodState() {
  const bool on = CheckBox1->isChecked();
  for (ui::DateEdit* date : {MaskEdit1, MaskEdit2}) {
    date->setEnabled(on);
    setBackground(date, on ? kWindow : kMenu);
  }
}

void TF_Pesquisa_Requisicao_Saida::CheckBox1Click(QObject*) {
  if (CheckBox1->isChecked()) {
    const QDate today = localNow().date();
    MaskEdit1->setDate(today);
    MaskEdit2->setDate(today);
    // Has to come before the focus call, since a disabled edit cannot take the focus. Both dates
    // start as today, a period of one day.
    applyPeriodState();
    ui::setFocus(MaskEdit1);
  } else {
    MaskEdit1->clearDate();
    MaskEdit2->clearDate();
    applyPeriodState();
  }
}

void TF_Pesquisa_Requisicao_Saida::CheckBox1KeyPress(QObject*, QChar&) {
  applyPeriodState();
}

// The name label is cleared along with the code, so no name stays beside an empty edit.
void TF_Pesquisa_Requisicao_Saida::CheckBox2Click(QObject*) {
  const bool on = CheckBox2->isChecked();
  setFilterEdit(Edit1, on);
  if (!on) Label2->clear();
  b_material->setEnabled(on);
}

void TF_Pesquisa_Requisicao_Saida::CheckBox3Click(QObject*) {
  const bool on = CheckBox3->isChecked();
  // Cleared in both directions, so switching the filter on also starts from an empty edit, unlike
  // the material and warehouse filters.
  Edit3->clear();
  setFilterEdit(Edit3, on);
  b_autorizante->setEnabled(on);
  if (on) ui::setFocus(Edit3);
}

void TF_Pesquisa_Requisicao_Saida::chbAlmoxarifadoClick(QObject*) {
  const bool on = chbAlmoxarifado->isChecked();
  setFilterEdit(edtAlmoxarifado, on);
  if (!on) lblAlmoxarifado->clear();
  btnAlmoxarifado->setEnabled(on);
}

void TF_Pesquisa_Requisicao_Saida::Edit1Exit(QObject*) {
  const QString text = Edit1->text().trimmed();
  if (text.isEmpty()) {
    CheckBox2->setChecked(false);  // its click handler turns the material filter off
    return;
  }
  // The code is looked up as a number, so surrounding blanks and leading zeros make no difference:
  // " 007 " searches for 7.
  const QVariant nome = BuscaValor(pesquisa::nomeMaterialSql(), db::strToFloat(text));
  Label2->setText(db::isNull(nome) ? QString() : nome.toString());
  if (!db::isNull(nome)) return;
  ui::messageDlg(QStringLiteral("Material Inexistente !"), ui::MsgKind::Error, ui::MsgButtons::Ok);
  db::abortSilently();  // the focus stays in the material code, which keeps its text
}

// The authoriser is not looked up: whatever text was typed stays as the filter, and only an empty
// edit switches it off.
void TF_Pesquisa_Requisicao_Saida::Edit3Exit(QObject*) {
  if (Edit3->text().trimmed().isEmpty()) CheckBox3->setChecked(false);
}

void TF_Pesquisa_Requisicao_Saida::edtAlmoxarifadoExit(QObject*) {
  const QString text = edtAlmoxarifado->text().trimmed();
  if (text.isEmpty()) {
    lblAlmoxarifado->clear();
    chbAlmoxarifado->setChecked(false);
    return;
  }
  // The text is the key of a bound parameter: whatever was typed is only looked for.
  const QVariant nome = BuscaValor(pesquisa::nomeAlmoxarifadoSql(), edtAlmoxarifado->text());
  if (!db::isNull(nome)) {
    lblAlmoxarifado->setText(nome.toString());
    return;
  }
  ui::messageDlg(QStringLiteral("Almoxarifado inválido ou não cadastrado."), ui::MsgKind::Warning,
                 ui::MsgButtons::Ok);
  // Unlike the material code, a wrong warehouse code is removed. Leaving the edit again while it
  // is empty takes the branch above and unticks the box.
  edtAlmoxarifado->clear();
  lblAlmoxarifado->clear();
  db::abortSilently();  // the focus stays in the warehouse code
}

void TF_Pesquisa_Requisicao_Saida::Edit1KeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
  if (key == Qt::Key_F3) b_materialClick(b_material);
}

void TF_Pesquisa_Requisicao_Saida::Edit3KeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
  if (key == Qt::Key_F3) b_autorizanteClick(b_autorizante);
}

void TF_Pesquisa_Requisicao_Saida::edtAlmoxarifadoKeyDown(QObject*, int& key,
                                                          Qt::KeyboardModifiers) {
  if (key == Qt::Key_F3) btnAlmoxarifadoClick(btnAlmoxarifado);
}

void TF_Pesquisa_Requisicao_Saida::b_materialClick(QObject*) {
  ui::setFocus(Edit1);
  const QVariant codigo =
      F_PesquisaGlobal2->Open(pesquisa::materialLookupSql(), 1, 2, 1, pgWordSearch);
  if (!db::isNull(codigo)) {
    Edit1->setText(codigo.toString());
    // Setting the text does not run the exit handler, so it is called here to refresh Label2. If
    // the code is not found, the abort skips the last focus call. A null result means nothing was
    // chosen, and the edit keeps its text.
    Edit1Exit(Edit1);
  }
  ui::setFocus(Edit1);
}

void TF_Pesquisa_Requisicao_Saida::b_autorizanteClick(QObject*) {
  ui::setFocus(Edit3);
  // These settings are stored on the shared lookup window, so they are all assigned before Open
  // and do not depend on what an earlier search left there.
  F_PesquisaGlobal->Query->setSql(pesquisa::autorizanteLookupSql());
  F_PesquisaGlobal->ResultField = 1;
  F_PesquisaGlobal->WordSearch = true;
  const QVariant autorizante = F_PesquisaGlobal->Open();
  // No exit check follows, as this filter has no name label to refresh.
  if (!db::isNull(autorizante)) Edit3->setText(autorizante.toString());
  ui::setFocus(Edit3);
}

void TF_Pesquisa_Requisicao_Saida::btnAlmoxarifadoClick(QObject*) {
  ui::setFocus(edtAlmoxarifado);
  const QVariant codigo =
      F_PesquisaGlobal2->Open(pesquisa::almoxarifadoLookupSql(), 1, 2, 1, pgWordSearch);
  if (!db::isNull(codigo)) {
    edtAlmoxarifado->setText(codigo.toString());
    // Shows the name of the chosen warehouse at once, by the same check that a typed code goes
    // through.
    edtAlmoxarifadoExit(edtAlmoxarifado);
  }
  ui::setFocus(edtAlmoxarifado);
}

}  // namespace entrega
