// TF_PesquisaGlobalBase: shared controls, Open, the search and the title-click order.
#include "TF_PesquisaGlobalBase.h"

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

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>

namespace entrega {

void selectEntry(QComboBox* combo, int index) {
  // Callers pass a 1-based default minus 1, so a default of 0 arrives as -1 and clears the
  // selection. With three entries, default 2 selects index 1, while default 4 gives index 3, which
  // is not below the count, and also clears it.
  combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

TF_PesquisaGlobalBase::TF_PesquisaGlobalBase(const Variant& variant, QWidget* parent)
    : TF_PesquisaFrame(variant.pesquisar1Caption, parent) {
  Panel1 = ui::make<ui::Panel>(this, "Panel1");
  Panel1->resize(width(), 58);
  alignLayout()->addWidget(Panel1, ui::Align::Top);
  ComboBox1 = ui::make<QComboBox>(Panel1, "ComboBox1");
  ComboBox1->setGeometry(8, 6, 160, 22);
  ComboBox2 = ui::make<QComboBox>(Panel1, "ComboBox2");
  ComboBox2->addItems(variant.operators);
  ComboBox2->setGeometry(174, 6, 90, 22);
  Word_Search = ui::make<QLineEdit>(Panel1, "Word_Search");
  Word_Search->setGeometry(270, 6, 160, 22);
  RadioMaiuscula = ui::make<QRadioButton>(Panel1, "RadioMaiuscula", QStringLiteral("&Maiúsculas"));
  RadioMaiuscula->setGeometry(8, 34, 100, 18);
  // One case mode is set from the start, so a first search runs in upper case unless the user
  // picks another button.
  RadioMaiuscula->setChecked(true);
  RadioMinuscula = ui::make<QRadioButton>(Panel1, "RadioMinuscula", QStringLiteral("Mi&núsculas"));
  RadioMinuscula->setGeometry(112, 34, 100, 18);
  RadioIdentico = ui::make<QRadioButton>(Panel1, "RadioIdentico", QStringLiteral("&Idêntico"));
  RadioIdentico->setGeometry(216, 34, 100, 18);

  ui::setTabOrder(
      {ComboBox1, ComboBox2, Word_Search, RadioMaiuscula, RadioMinuscula, RadioIdentico, DBGrid1});

  ui::setPopupMenu(this, PopupMenu1);
  ui::setPopupMenu(DBGrid1, PopupMenu1);
  PopupMenu2 = ui::make<QMenu>(this, "PopupMenu2");
  Localizar1 = ui::addMenuItem(PopupMenu2, "Localizar1", variant.localizar1Caption,
                               QKeySequence(Qt::Key_Return));

  ui::onTriggered(Localizar1, this, [this] { Localizar1Click(Localizar1); });
  ui::onKeyDown(Word_Search, [this](int& key, Qt::KeyboardModifiers shift) {
    Word_SearchKeyDown(Word_Search, key, shift);
  });
}

TF_PesquisaGlobalBase::~TF_PesquisaGlobalBase() = default;

// Needs the query open, since the names come from its fields. Entry i stands for field i, which is
// what makes the 1-based `DefaultField` a column position; the list is cleared first because each
// statement brings its own columns.
void TF_PesquisaGlobalBase::fillColumnList(int DefaultField) {
  ComboBox1->clear();
  for (int i = 0; i < Query->fieldCount(); ++i) ComboBox1->addItem(Query->field(i).fieldName());
  selectEntry(ComboBox1, DefaultField - 1);
}

// Adds nothing by default. An override runs just before the dialog shows and finds the panel's
// visibility already set, and the combo boxes too when the panel is used.
void TF_PesquisaGlobalBase::styleSet(pgStyle) {}

QVariant TF_PesquisaGlobalBase::openLookup(const QString& SQL, int ResultField, int DefaultField,
                                           int DefaultOperator, pgStyle Style,
                                           const QString& OrderField) {
  Query->close();
  Query->setSql(lookup::wrappedStatement(SQL, OrderField));
  Query->open();
  // Declared after the open, so a statement that raises there never reaches this guard. From here
  // on its destructor runs on each way out, including cancellation and an exception from the
  // dialog.
  ClosesOnReturn closes{Query};
  const bool searching = Style == pgWordSearch;
  searchButton()->setVisible(searching);
  Panel1->setVisible(searching);
  Pesquisar1->setEnabled(searching);
  if (searching) {
    fillColumnList(DefaultField);
    selectEntry(ComboBox2, DefaultOperator - 1);
  }
  styleSet(Style);
  if (ShowModal() != QDialog::Accepted) return {};
  // A list left closed by a refused search has no columns, hence no value.
  if (ResultField < 1 || ResultField > Query->fieldCount()) return {};
  // The range check above is needed because field() indexes without one. The result is built
  // before `closes` is destroyed, while the field still exists: with three columns, ResultField 3
  // reads field(2) and 4 returns null.
  return Query->field(ResultField - 1).value();
}

QString TF_PesquisaGlobalBase::searchConditionLine() const {
  // Stays AsStored when neither of the two buttons below is checked, which is the RadioIdentico
  // case.
  lookup::CaseMode mode = lookup::CaseMode::AsStored;
  if (RadioMaiuscula->isChecked()) mode = lookup::CaseMode::Upper;
  if (RadioMinuscula->isChecked()) mode = lookup::CaseMode::Lower;
  return lookup::searchCondition(ComboBox1->currentText(), ComboBox2->currentText(),
                                 Word_Search->text(), mode);
}

// Edits the statement the query holds now, not the caller's text, so it depends on the marker
// lines that openLookup wrapped around it. If the open raises, the dialog can go on with a closed
// list, which openLookup allows for when it reads the result.
void TF_PesquisaGlobalBase::runSearch() {
  HourglassCursor hourglass;
  Query->setSql(lookup::withSearchCondition(Query->sql(), searchConditionLine()));
  Query->open();
}

void TF_PesquisaGlobalBase::DBGrid1TitleClick(ui::GridColumn& Column) {
  HourglassCursor hourglass;
  Query->setSql(lookup::withOrderBy(Query->sql(), Column.fieldName()));
  Query->open();
}

void TF_PesquisaGlobalBase::Pesquisar1Click(QObject*) {
  searchButtonClick();
}

void TF_PesquisaGlobalBase::Localizar1Click(QObject*) {
  searchButtonClick();
  if (isVisible()) ui::setFocus(DBGrid1);  // unless the search confirmed a row
}

// Takes both the main Enter and the keypad one and leaves other keys alone. `key` is zeroed before
// the search starts, so it is 0 for the caller even if the search raises.
void TF_PesquisaGlobalBase::Word_SearchKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  key = 0;
  Localizar1Click(sender);
}

}  // namespace entrega
