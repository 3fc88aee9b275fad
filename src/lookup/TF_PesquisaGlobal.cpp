// TF_PesquisaGlobal: controls, the search pattern, confirmation and the title-click ordering.
#include "TF_PesquisaGlobal.h"

#include "GridOrdering.h"
#include "LookupSql.h"
#include "platform/db/Query.h"
#include "platform/ui/AlignLayout.h"
#include "platform/ui/Components.h"
#include "platform/ui/Connect.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/ToolBarStrip.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>

namespace entrega {

// Runs a modal pick list over the query the caller has filled and hands back one column of the row
// chosen. FormShow prepares the panel and opens the query, the search handlers bind the pattern
// again and reopen it, and Open copies the whole current row before the query closes. The instance
// can be used again: the kept row and the chosen search mode carry over to the next call, while
// the search text starts empty.
SharedLookup<TF_PesquisaGlobal> F_PesquisaGlobal;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent)
    : TF_PesquisaFrame(QStringLiteral("&Pesquisar"), parent) {
  setClientSize(426, 336);
  setPosition(ui::FormPosition::ScreenCenter);
  ToolButton1 = ui::make<QWidget>(ToolBar1, "ToolButton1");
  ToolButton1->resize(8, 25);
  ToolBar1->addControl(ToolButton1);

  Panel1 = ui::make<ui::Panel>(this, "Panel1");
  Panel1->resize(426, 62);
  alignLayout()->addWidget(Panel1, ui::Align::Top);
  Label1 = ui::make<QLabel>(Panel1, "Label1", QStringLiteral("Modo de Pesquisa:"));
  Label1->setGeometry(8, 6, 100, 16);
  RadioButton1 = ui::make<QRadioButton>(Panel1, "RadioButton1", QStringLiteral("Conteúdo"));
  RadioButton1->setToolTip(
      QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
  RadioButton1->setGeometry(112, 5, 80, 18);
  RadioButton1->setChecked(true);
  RadioButton2 = ui::make<QRadioButton>(Panel1, "RadioButton2", QStringLiteral("Iniciado por"));
  RadioButton2->setToolTip(QStringLiteral("Considera o início do campo para executar a pesquisa"));
  RadioButton2->setGeometry(196, 5, 90, 18);
  RadioButton3 = ui::make<QRadioButton>(Panel1, "RadioButton3", QStringLiteral("Finalizado por"));
  RadioButton3->setToolTip(QStringLiteral("Considera o final do campo para executar a pesquisa"));
  RadioButton3->setGeometry(290, 5, 100, 18);
  Word_Search = ui::make<QLineEdit>(Panel1, "Word_Search", QStringLiteral("%"));
  Word_Search->setGeometry(8, 30, 300, 22);
  B_Pesquisa = ui::make<ui::SpeedButton>(Panel1, "B_Pesquisa", QStringLiteral("&Pesquisar"));
  B_Pesquisa->setGeometry(314, 29, 100, 24);

  QFont bold = DBGrid1->font();
  bold.setBold(true);
  DBGrid1->setTitleFont(bold);
  ui::setTabOrder({RadioButton1, RadioButton2, RadioButton3, Word_Search, DBGrid1});

  ui::setPopupMenu(DBGrid1, PopupMenu1);
  PopupMenu2 = ui::make<QMenu>(this, "PopupMenu2");
  Pesquisar2 = ui::addMenuItem(PopupMenu2, "Pesquisar2", QStringLiteral("&Localizar"),
                               QKeySequence(Qt::Key_Return));
  // Both menus have an item on Enter and are told apart by where they hang: in the list Enter
  // confirms through OK1, on the panel it searches through Pesquisar2.
  ui::setPopupMenu(Panel1, PopupMenu2);

  ui::onClick(B_Pesquisa, this, [this] { B_PesquisaClick(B_Pesquisa); });
  ui::onTriggered(Pesquisar2, this, [this] { Pesquisar2Click(Pesquisar2); });
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

QVariant TF_PesquisaGlobal::Open() {
  // Declared first so that the query stays open while the fields are copied below, and is closed
  // even when ShowModal throws.
  ClosesOnReturn closes{Query};
  if (ShowModal() != QDialog::Accepted) return {};
  Results.resize(Query->active() ? Query->fieldCount() : 0);
  for (int i = 0; i < Results.size(); ++i) Results[i] = Query->field(i).value();
  // ResultField counts from 1: 1 reads element 0, while 0 or a number past the last column falls
  // outside the vector and gives a null value.
  return Results.value(ResultField - 1);
}

QVariant TF_PesquisaGlobal::GetResults(int index) const {
  return Results.value(index - 1);
}

void TF_PesquisaGlobal::setSearchParameter() {
  lookup::PatternMode mode = lookup::PatternMode::Contains;
  // The radio buttons share a parent and so exclude each other; RadioButton1 needs no test, since
  // Contains is the starting value.
  if (RadioButton2->isChecked()) mode = lookup::PatternMode::StartsWith;
  if (RadioButton3->isChecked()) mode = lookup::PatternMode::EndsWith;
  Query->paramByName(QStringLiteral("WordSearch"))
      .setAsString(lookup::searchPattern(Word_Search->text(), mode));
}

void TF_PesquisaGlobal::FormShow(QObject* sender) {
  ui::Form::FormShow(sender);
  // Without the panel the statement need not contain :WordSearch, so F3, which would set it, is
  // switched off.
  Pesquisar1->setEnabled(WordSearch);
  Word_Search->clear();
  if (WordSearch) {
    Panel1->show();
    Word_Search->setFocus();
    // Bound after the text is cleared and before the open below, so the first list is that of an
    // empty search text in the current mode.
    setSearchParameter();
  } else {
    Panel1->hide();
    DBGrid1->setFocus();  // the only control left to take it
  }
  Query->close();
  Query->open();
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject*) {
  setSearchParameter();
  Query->close();
  Query->open();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(ui::GridColumn& Column) {
  AlternaOrdenacaoColuna(*DBGrid1, Column);
}

void TF_PesquisaGlobal::Pesquisar1Click(QObject*) {
  B_PesquisaClick(B_Pesquisa);
}

void TF_PesquisaGlobal::Pesquisar2Click(QObject*) {
  B_PesquisaClick(B_Pesquisa);
  // With the focus in the list, the next Enter confirms the current row instead of searching
  // again.
  ui::setFocus(DBGrid1);
}

}  // namespace entrega
