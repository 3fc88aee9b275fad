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

namespace {

// Closes the query when Open returns, whatever way it returns.
struct ClosesOnReturn {
  db::Query* query;
  ~ClosesOnReturn() {
    try {
      query->close();
    } catch (...) {
    }
  }
};

}  // namespace

void selectEntry(QComboBox* combo, int index) {
  combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

TF_PesquisaGlobalBase::TF_PesquisaGlobalBase(const Variant& variant, QWidget* parent)
    : ui::Form(parent) {
  setWindowTitle(QStringLiteral("Pesquisa "));

  Query = ui::make<db::Query>(this, "Query");
  Query->setReadOnly(true);

  ui::ToolBarStripOptions options;
  options.buttonHeight = 25;
  const ui::ToolBarStrip strip = ui::buildToolBarStrip(alignLayout(), options);
  Panel_ToolBar = strip.Panel_ToolBar;
  Panel_TopToolBar = strip.Panel_TopToolBar;
  ToolBar1 = strip.ToolBar1;
  Bevel_Panel = strip.Bevel_Panel;

  B_OK = ui::addToolButton(ToolBar1, "B_OK", QStringLiteral("&OK"), QStyle::SP_DialogOkButton);
  B_Cancela = ui::addToolButton(ToolBar1, "B_Cancela", QStringLiteral("&Cancela"), QStyle::SP_DialogCancelButton);
  B_Tabela = ui::make<ui::SpeedButton>(ToolBar1, "B_Tabela", QStringLiteral("&Tabela"));
  B_Tabela->hide();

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
  RadioMaiuscula->setChecked(true);
  RadioMinuscula = ui::make<QRadioButton>(Panel1, "RadioMinuscula", QStringLiteral("Mi&núsculas"));
  RadioMinuscula->setGeometry(112, 34, 100, 18);
  RadioIdentico = ui::make<QRadioButton>(Panel1, "RadioIdentico", QStringLiteral("&Idêntico"));
  RadioIdentico->setGeometry(216, 34, 100, 18);

  DBGrid1 = ui::make<ui::DataGrid>(this, "DBGrid1");
  DBGrid1->setDataSet(Query);
  DBGrid1->setReadOnly(true);
  alignLayout()->addWidget(DBGrid1, ui::Align::Client);
  ui::setTabOrder(
      {ComboBox1, ComboBox2, Word_Search, RadioMaiuscula, RadioMinuscula, RadioIdentico, DBGrid1});

  PopupMenu1 = ui::make<QMenu>(this, "PopupMenu1");
  Pesquisar1 = ui::addMenuItem(PopupMenu1, "Pesquisar1", variant.pesquisar1Caption,
                               QKeySequence(Qt::Key_F3));
  N1 = ui::addMenuItem(PopupMenu1, "N1", QStringLiteral("-"));
  OK1 = ui::addMenuItem(PopupMenu1, "OK1", QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
  Cancela1 = ui::addMenuItem(PopupMenu1, "Cancela1", QStringLiteral("Cancela"),
                             QKeySequence(Qt::Key_Escape));
  ui::setPopupMenu(this, PopupMenu1);
  ui::setPopupMenu(DBGrid1, PopupMenu1);
  PopupMenu2 = ui::make<QMenu>(this, "PopupMenu2");
  Localizar1 = ui::addMenuItem(PopupMenu2, "Localizar1", variant.localizar1Caption,
                               QKeySequence(Qt::Key_Return));

  ui::onClick(B_OK, this, [this] { B_OKClick(B_OK); });
  ui::onClick(B_Cancela, this, [this] { B_CancelaClick(B_Cancela); });
  ui::onTriggered(Pesquisar1, this, [this] { Pesquisar1Click(Pesquisar1); });
  ui::onTriggered(OK1, this, [this] { OK1Click(OK1); });
  ui::onTriggered(Cancela1, this, [this] { Cancela1Click(Cancela1); });
  ui::onTriggered(Localizar1, this, [this] { Localizar1Click(Localizar1); });
  ui::onKeyDown(Word_Search, [this](int& key, Qt::KeyboardModifiers shift) {
    Word_SearchKeyDown(Word_Search, key, shift);
  });
  DBGrid1->onDblClick = [this] { DBGrid1DblClick(DBGrid1); };
  DBGrid1->onTitleClick = [this](ui::GridColumn& column) { DBGrid1TitleClick(column); };
}

TF_PesquisaGlobalBase::~TF_PesquisaGlobalBase() {
  // The grid goes before its query.
  delete DBGrid1;
}

void TF_PesquisaGlobalBase::fillColumnList(int DefaultField) {
  ComboBox1->clear();
  for (int i = 0; i < Query->fieldCount(); ++i) ComboBox1->addItem(Query->field(i).fieldName());
  selectEntry(ComboBox1, DefaultField - 1);
}

void TF_PesquisaGlobalBase::styleSet(pgStyle) {}

QVariant TF_PesquisaGlobalBase::openLookup(const QString& SQL, int ResultField, int DefaultField,
                                           int DefaultOperator, pgStyle Style,
                                           const QString& OrderField) {
  Query->close();
  Query->setSql(lookup::wrappedStatement(SQL, OrderField));
  Query->open();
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
  return Query->field(ResultField - 1).value();
}

void TF_PesquisaGlobalBase::runSearch() {
  HourglassCursor hourglass;
  lookup::CaseMode mode = lookup::CaseMode::AsStored;
  if (RadioMaiuscula->isChecked()) mode = lookup::CaseMode::Upper;
  if (RadioMinuscula->isChecked()) mode = lookup::CaseMode::Lower;
  const QString condition = lookup::searchCondition(
      ComboBox1->currentText(), ComboBox2->currentText(), Word_Search->text(), mode);
  Query->setSql(lookup::withSearchCondition(Query->sql(), condition));
  Query->open();
}

void TF_PesquisaGlobalBase::B_OKClick(QObject*) {
  done(QDialog::Accepted);
}

void TF_PesquisaGlobalBase::B_CancelaClick(QObject*) {
  done(QDialog::Rejected);
}

void TF_PesquisaGlobalBase::DBGrid1DblClick(QObject*) {
  B_OKClick(B_OK);
}

void TF_PesquisaGlobalBase::DBGrid1TitleClick(ui::GridColumn& Column) {
  HourglassCursor hourglass;
  Query->setSql(lookup::withOrderBy(Query->sql(), Column.fieldName()));
  Query->open();
}

void TF_PesquisaGlobalBase::OK1Click(QObject*) {
  B_OKClick(B_OK);
}

void TF_PesquisaGlobalBase::Cancela1Click(QObject*) {
  B_CancelaClick(B_Cancela);
}

void TF_PesquisaGlobalBase::Pesquisar1Click(QObject*) {
  searchButtonClick();
}

void TF_PesquisaGlobalBase::Localizar1Click(QObject*) {
  searchButtonClick();
  if (isVisible()) ui::setFocus(DBGrid1);  // unless the search confirmed a row
}

void TF_PesquisaGlobalBase::Word_SearchKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  key = 0;
  Localizar1Click(sender);
}

}  // namespace entrega
