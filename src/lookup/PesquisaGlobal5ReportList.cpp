// TF_PesquisaGlobal5Report: the search with its active filter, the marks of the check-box
// column and the colours of the rows.
#include "TF_PesquisaGlobal5Report.h"

#include "GridOrdering.h"
#include "LookupSql.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>

namespace entrega {

// The check boxes are tested before the query is closed, so a refused search leaves the current
// list on screen.
void TF_PesquisaGlobal5Report::runSearch() {
  const bool ativos = chkAtivos->isChecked();
  const bool inativos = chkInativos->isChecked();
  if (activeFilterOn() && !ativos && !inativos) {
    ui::messageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                   ui::MsgKind::Information, ui::MsgButtons::Ok);
    db::abortSilently();
  }
  // Rebuilt from the caller's statement on every search, so earlier conditions go.
  Query->close();
  // Created after the message above, so the hourglass shows only while the statement is built and
  // opened.
  HourglassCursor hourglass;
  QStringList lines{QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql,
                    QStringLiteral(") T "), lookup::kWhereMarker, lookup::kOrderMarker};
  // The condition goes between the markers, which leaves the ORDER BY marker as the last line. The
  // flag line added below therefore continues this condition, and needs one there that begins with
  // WHERE.
  lines = lookup::withSearchCondition(lines, searchConditionLine());
  if (activeFilterOn()) {
    // Joined to the condition above; the marker comment between them means nothing to the
    // server. The flag's name comes from the caller, quoted as a name all the same.
    const QString flag = lookup::quotedIdentifier(
        activeFieldName_.isEmpty() ? parametrosPesquisa.nomeCampoAtivo : activeFieldName_);
    // With both boxes checked the flag is not tested at all, so rows with a null flag are listed
    // too; with one box checked they are not.
    if (ativos && !inativos)
      lines << QStringLiteral("AND ") + flag + QStringLiteral(" = 1");
    else if (inativos && !ativos)
      lines << QStringLiteral("AND ") + flag + QStringLiteral(" = 0");
    else
      lines << QString();
  }
  Query->setSql(lines);
  Query->open();
}

// Goes through the locate button's handler, so a changed box acts like a press of that button.
void TF_PesquisaGlobal5Report::chkAtivosClick(QObject*) {
  B_LocalizaClick(B_Localiza);
}

void TF_PesquisaGlobal5Report::chkInativosClick(QObject*) {
  B_LocalizaClick(B_Localiza);
}

// Marks the current row before confirming, so a double click chooses it even when its box was
// empty. The mark is posted first, so that B_OKClick finds it in the data set.
void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(QObject*) {
  if (Query->active() && !Query->isEmpty() && parametrosPesquisa.utilizaMultiplasSelecao &&
      selColumn_ >= 0) {
    // A row already being edited is not in Browse state, and then the mark joins that edit.
    if (Query->state() == db::DataSet::State::Browse) Query->edit();
    Query->field(selColumn_).setValue(1.0);
    Query->post();
  }
  B_OKClick(B_OK);
}

// Walks all the rows and passes the old value of each to `mark`, which returns the new one. The
// query is opened if needed; an empty list or a missing mark column ends it with nothing changed.
void TF_PesquisaGlobal5Report::setMarks(const std::function<double(const QVariant&)>& mark) {
  if (!Query->active()) Query->open();
  if (Query->isEmpty() || selColumn_ < 0) return;
  Query->checkBrowseMode();
  // The walk moves the current record, so its number is kept here and set again after the loop.
  const int at = Query->recNo();
  db::Field& sel = Query->field(selColumn_);
  for (Query->first(); !Query->eof(); Query->next()) {
    Query->edit();
    sel.setValue(mark(sel.value()));
    Query->post();
  }
  Query->setRecNo(at);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject*) {
  setMarks([](const QVariant&) { return 1.0; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject*) {
  setMarks([](const QVariant&) { return 0.0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject*) {
  // The whole test comes before the question mark: 0 becomes 1, any other number becomes 0, and a
  // null stays unmarked as 0.
  setMarks([](const QVariant& old) { return !db::isNull(old) && old.toDouble() == 0 ? 1.0 : 0.0; });
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(ui::DrawCellArgs& cell) {
  // The current row is settled first, so its white on dark blue wins over the red of an inactive
  // one.
  if (cell.row == cxGrid1->currentRow()) {
    cell.fontColor = Qt::white;
    cell.background = QColor(10, 36, 106);
    return;
  }
  cell.fontColor = Qt::black;
  if (!activeFilterOn() || activeFieldName_.isEmpty()) return;
  const QVariant flag = cell.value(activeFieldName_);
  // A null flag becomes an empty text, which differs from "1", so such a row is drawn red like one
  // with 0.
  const QString text = db::isNull(flag) ? QString() : flag.toString();
  if (text != QLatin1String("1")) cell.fontColor = Qt::red;
}

}  // namespace entrega
