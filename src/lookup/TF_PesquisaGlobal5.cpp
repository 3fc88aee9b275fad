// TF_PesquisaGlobal5: its tool-bar search button, ROWID columns, focus on show and the
// confirmation of a single row found.
#include "TF_PesquisaGlobal5.h"

#include "GridOrdering.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Components.h"
#include "platform/ui/Connect.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ToolBarStrip.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QStyle>

namespace entrega {

SharedLookup<TF_PesquisaGlobal5> F_PesquisaGlobal5;

namespace {

const QString kRowId = QStringLiteral("ROWID");

}  // namespace

TF_PesquisaGlobalBase::Variant TF_PesquisaGlobal5::variant() {
  return {{QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
           QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
           QStringLiteral(">="), QStringLiteral("<>")},
          QStringLiteral("&Localizar"),
          QStringLiteral("Localizar")};
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : TF_PesquisaGlobalBase(variant(), parent) {
  setClientSize(540, 438);
  setPosition(ui::FormPosition::Designed);

  ToolButton2 = ui::make<QWidget>(ToolBar1, "ToolButton2");
  ToolButton2->resize(8, 25);
  ToolBar1->addControl(ToolButton2);
  Panel2 = ui::make<ui::Panel>(ToolBar1, "Panel2");
  Panel2->setColor(Qt::white);
  Panel2->resize(4, 25);
  ToolBar1->addControl(Panel2);
  B_Localiza = ui::addToolButton(ToolBar1, "B_Localiza", QStringLiteral("&Localizar"),
                                 QStyle::SP_FileDialogContentsView);
  B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
  B_Localiza->setEnabled(false);

  // Enter searches only from the search text; elsewhere it confirms.
  ui::setPopupMenu(Word_Search, PopupMenu2);
  ui::onClick(B_Localiza, this, [this] { B_LocalizaClick(B_Localiza); });
  ui::connect(Word_Search, &QLineEdit::textChanged, this,
              [this] { Word_SearchChange(Word_Search); });
  // As the host toolkit's edits do, the text is selected whole when the focus enters it other
  // than by a click; this also keeps the selection FormShow makes, which the window's activation
  // right after the show would otherwise drop.
  ui::onEvent(Word_Search, QEvent::FocusIn, [this](QEvent* event) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason) Word_Search->selectAll();
    return false;
  });
  Query->afterOpen = [this](db::DataSet&) { QueryAfterOpen(Query); };
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style, const QString& OrderField) {
  return openLookup(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

void TF_PesquisaGlobal5::fillColumnList(int DefaultField) {
  ComboBox1->clear();
  int rowId = -1;
  for (int i = 0; i < Query->fieldCount(); ++i) {
    const QString name = Query->field(i).fieldName();
    ComboBox1->addItem(name);
    if (name.toUpper() == kRowId) rowId = i;
  }
  selectEntry(ComboBox1, DefaultField - 1);
  if (rowId < 0) return;
  // The ROWID entry goes; the column chosen stays chosen, and a choice of ROWID leaves none.
  const int selected = ComboBox1->currentIndex();
  ComboBox1->removeItem(rowId);
  selectEntry(ComboBox1, selected == rowId ? -1 : selected > rowId ? selected - 1 : selected);
}

void TF_PesquisaGlobal5::styleSet(pgStyle Style) {
  Tag = Style == pgWordSearch ? 1 : 0;
}

void TF_PesquisaGlobal5::FormShow(QObject* sender) {
  TF_PesquisaGlobalBase::FormShow(sender);
  if (Tag == 1) {
    Word_Search->setFocus();
    Word_Search->selectAll();
  } else {
    DBGrid1->setFocus();
  }
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject*) {
  HourglassCursor hourglass;
  runSearch();
  if (Query->isEmpty()) return;
  Query->first();
  Query->next();
  if (!Query->eof()) {
    Query->first();
    db::abortSilently();
  }
  Query->first();
  B_OKClick(B_OK);
}

void TF_PesquisaGlobal5::Word_SearchChange(QObject*) {
  B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5::QueryAfterOpen(db::Query*) {
  for (int i = 0; i < DBGrid1->columnCount(); ++i) {
    ui::GridColumn& column = DBGrid1->column(i);
    if (column.fieldName().toUpper() == kRowId) column.setVisible(false);
  }
}

QAbstractButton* TF_PesquisaGlobal5::searchButton() const {
  return B_Localiza;
}

void TF_PesquisaGlobal5::searchButtonClick() {
  B_LocalizaClick(B_Localiza);
}

}  // namespace entrega
