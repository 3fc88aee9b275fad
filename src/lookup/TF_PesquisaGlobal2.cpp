// TF_PesquisaGlobal2: its search button, focus on show and Enter in the list.
#include "TF_PesquisaGlobal2.h"

#include "platform/ui/Components.h"
#include "platform/ui/Connect.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Hooks.h"

#include <QLineEdit>

namespace entrega {

// Sets up one variant of the statement-driven lookup and leaves the querying to its base class.
// Open passes its arguments to openLookup with an empty ordering field, and a click on the search
// button leads to runSearch. The base reaches the button made here through searchButton and
// searchButtonClick.
SharedLookup<TF_PesquisaGlobal2> F_PesquisaGlobal2;

TF_PesquisaGlobalBase::Variant TF_PesquisaGlobal2::variant() {
  // The position in this list is the 1-based DefaultOperator of Open: 1 is "Contendo", 4 is "="
  // and 9 is the unequal sign. Reordering the items changes what existing callers ask for.
  return {{QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
           QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
           QStringLiteral(">="), QStringLiteral("<>")},
          QStringLiteral("&Pesquisar"),
          QStringLiteral("&Localizar")};
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent) : TF_PesquisaGlobalBase(variant(), parent) {
  setClientSize(705, 440);
  setPosition(ui::FormPosition::ScreenCenter);
  B_Pesquisa = ui::make<ui::SpeedButton>(Panel1, "B_Pesquisa", QStringLiteral("&Pesquisar"));
  B_Pesquisa->setGeometry(436, 5, 100, 24);
  // Enter anywhere on the search panel searches.
  ui::setPopupMenu(Panel1, PopupMenu2);
  ui::onClick(B_Pesquisa, this, [this] { B_PesquisaClick(B_Pesquisa); });
  ui::onKeyDown(DBGrid1, [this](int& key, Qt::KeyboardModifiers shift) {
    DBGrid1KeyDown(DBGrid1, key, shift);
  });
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style) {
  return openLookup(SQL, ResultField, DefaultField, DefaultOperator, Style, QString());
}

void TF_PesquisaGlobal2::FormShow(QObject* sender) {
  TF_PesquisaGlobalBase::FormShow(sender);
  // isVisibleTo leaves the form's own visibility out of the test, so it works even while the form
  // is not yet on screen.
  if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled())
    Word_Search->setFocus();
  else
    DBGrid1->setFocus();  // the only control left to take it
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject*) {
  runSearch();
}

void TF_PesquisaGlobal2::DBGrid1KeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  // The key is passed by reference; zero marks it as used before the form ends.
  key = 0;
  B_OKClick(B_OK);
}

QAbstractButton* TF_PesquisaGlobal2::searchButton() const {
  return B_Pesquisa;
}

void TF_PesquisaGlobal2::searchButtonClick() {
  B_PesquisaClick(B_Pesquisa);
}

}  // namespace entrega
