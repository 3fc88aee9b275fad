// TF_Vale_Funcionario: controls, data sets, the layout of each mode and showing the form.
#include "TF_Vale_Funcionario.h"

#include "ValeFuncionarioStatements.h"

#include "platform/db/Query.h"
#include "platform/ui/AlignLayout.h"
#include "platform/ui/Components.h"
#include "platform/ui/Connect.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Hooks.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>

namespace entrega {

// Null until other code assigns it; the constructor does not set it.
TF_Vale_Funcionario* F_Vale_Funcionario = nullptr;

namespace {

constexpr int kFormWidth = 520;
// The two heights of the form, one for each print type; applyModeLayout() switches between them.
constexpr int kHeightPorDocumento = 300;
constexpr int kHeightPorItens = 462;

constexpr auto label = &ui::placeLabel;

// A numeric edit with its display format; `decimals` as typed and computed values keep them.
ui::CurrencyEdit* numericEdit(QWidget* parent, const char* name, const QString& format,
                              int decimals, const QRect& geometry) {
  // Display and precision are set apart: Edit1 and Edit3 use the format "0" and still keep two
  // decimals.
  auto* e = ui::make<ui::CurrencyEdit>(parent, name);
  e->setDisplayFormat(format);
  e->setDecimals(decimals);
  e->setGeometry(geometry);
  return e;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, int x, int y) {
  auto* c = ui::make<QCheckBox>(parent, name);
  c->setText(caption);
  c->move(x, y);
  // Has to follow setText, since the size is worked out from the caption.
  c->adjustSize();
  return c;
}

// A radio group of two items side by side.
QGroupBox* radioGroup(QWidget* parent, const char* name, const QString& caption,
                      const QString& first, const QString& second, QRadioButton*& a,
                      QRadioButton*& b, const QRect& geometry) {
  auto* g = ui::make<QGroupBox>(parent, name);
  g->setTitle(caption);
  g->setGeometry(geometry);
  // Both buttons are children of the group box, and Qt makes sibling radio buttons exclude each
  // other. That keeps RadioGroup1 and RadioGroup2 independent. The suffixes _0 and _1 match the
  // indexes returned by RadioGroup1Index() and RadioGroup2Index().
  a = ui::make<QRadioButton>(g, (QByteArray(name) + "_0").constData());
  a->setText(first);
  b = ui::make<QRadioButton>(g, (QByteArray(name) + "_1").constData());
  b->setText(second);
  auto* row = new QHBoxLayout(g);
  row->setContentsMargins(8, caption.isEmpty() ? 2 : 0, 8, 2);
  row->addWidget(a);
  row->addWidget(b);
  // The first item starts selected, so a new group has index 0.
  a->setChecked(true);
  return g;
}

// The field's background: the window colour of an edit (QPalette::Base) or the grey of menus
// and buttons (QPalette::Button).
void setFieldColour(QWidget* edit, QPalette::ColorRole role) {
  // The colour is read from the application's palette, not the edit's own, because the edit's Base
  // may already have been replaced by the grey. Reading it from there would make the way back to
  // the normal colour impossible.
  QPalette p = edit->palette();
  p.setColor(QPalette::Base, QGuiApplication::palette().color(role));
  edit->setPalette(p);
}

}  // namespace

// Builds the form in its Por Documento state. The layout that depends on the chosen options is
// applied later, in FormShow().
TF_Vale_Funcionario::TF_Vale_Funcionario(QWidget* parent) : TF_Print_Form(parent) {
  setWindowTitle(QStringLiteral("Emissão Vale para Funcionários (Materiais)"));
  setClientSize(kFormWidth, kHeightPorDocumento);
  // The report buttons grow to show their whole captions in the font in use.
  for (ui::SpeedButton* b : {B_Visualiza, B_Imprime, B_Sair})
    b->setFixedWidth(std::max(b->width(), b->sizeHint().width() + 4));
  // The order matters: buildGrid() attaches Q_Item_Vale_Funcionario, which buildDataSets()
  // creates, and bindHandlers() and the tab order need the controls in place. Handlers come after
  // the starting values, so setting those runs none of them.
  buildDataSets();
  buildControls();
  buildGrid();
  bindHandlers();
  ui::setTabOrder({CheckBox2, RadioGroup1, Edit1, Edit5, DateEdit1, DateEdit2, CheckBox1, Edit2,
                   Edit3, Edit4, CheckBox3, RadioGroup2, DBGrid1});
  Extenso1.Currency = {QStringLiteral("real"), QStringLiteral("reais"), QStringLiteral("centavo"),
                       QStringLiteral("centavos")};
  // The text-mode report: an Epson dot-matrix page of 6 lines per inch, one copy, no preview
  // unless chosen in its setup dialog.
  RDprint1.title = QStringLiteral("Vale Funcionário");
  RDprint1.family = textprint::PrinterFamily::EpsonEscP;
  RDprint1.linesPerInch = 6;
  RDprint1.copies = 1;
  RDprint1.preview = false;
  // The installments are stored when the pages really go to the printer or file, never for a
  // preview or a cancelled dialog.
  RDprint1.beforeSend = [this] { storeSets(); };
}

// Creates the queries and gives them their SQL without opening any. The afterOpen handlers are
// attached later, in bindHandlers(), so a query opened in here would miss its handler.
void TF_Vale_Funcionario::buildDataSets() {
  Q_Vale_Funcionario = ui::make<db::Query>(this, "Q_Vale_Funcionario");
  Q_Vale_Funcionario->setSql(vale::valeFuncionarioSql());
  Q_Vale_Documentos = ui::make<db::Query>(this, "Q_Vale_Documentos");
  Q_Vale_Documentos->setSql(vale::valeDocumentosSql());
  UpdateSQL1 = ui::make<db::UpdateSql>(this, "UpdateSQL1");
  Q_Item_Vale_Funcionario = ui::make<db::Query>(this, "Q_Item_Vale_Funcionario");
  Q_Item_Vale_Funcionario->setSql(vale::itemValeFuncionarioSql());
  // Of the five queries this is the one shown in the grid, where the user types into its rows, so
  // it alone gets cached updates and an update object.
  Q_Item_Vale_Funcionario->setCachedUpdates(true);
  Q_Item_Vale_Funcionario->setUpdateObject(UpdateSQL1);
  Q_Grava_Vales = ui::make<db::Query>(this, "Q_Grava_Vales");
  Q_Grava_Vales->setSql(vale::gravaValesSql());
  Q_Vales_Gravados = ui::make<db::Query>(this, "Q_Vales_Gravados");
  Q_Vales_Gravados->setSql(vale::valesGravadosSql());
}

void TF_Vale_Funcionario::buildControls() {
  Panel1 = ui::make<ui::Panel>(this, "Panel1");
  // 263 pixels in both modes. The 162 pixels that Por Itens adds to the form (462 - 300) therefore
  // go to GroupBox1, which is aligned to the client area.
  Panel1->setFixedHeight(kHeightPorDocumento - 37);
  alignLayout()->addWidget(Panel1, ui::Align::Top);

  CheckBox2 = checkBox(Panel1, "CheckBox2", QStringLiteral("Documento"), 10, 16);
  RadioGroup1 = radioGroup(Panel1, "RadioGroup1", QString(), QStringLiteral("Requisição"),
                           QStringLiteral("Devolução"), RadioGroup1Requisicao, RadioGroup1Devolucao,
                           QRect(110, 6, 230, 36));

  Label1 = label(Panel1, "Label1", QStringLiteral("Funcionário"), 10, 50);
  Edit1 = numericEdit(Panel1, "Edit1", QStringLiteral("0"), 2, QRect(10, 66, 72, 21));
  b_Funcionario = ui::make<ui::SpeedButton>(Panel1, "b_Funcionario");
  b_Funcionario->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  b_Funcionario->setGeometry(84, 66, 22, 21);
  Label4 = label(Panel1, "Label4", QStringLiteral("-"), 112, 69);
  // 398 pixels from x = 112, ending 10 pixels short of the form's right edge. The width is fixed
  // so that the label does not depend on the text it starts with, a single dash.
  Label4->setFixedWidth(kFormWidth - 122);
  Label4->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));

  Label8 = label(Panel1, "Label8", QStringLiteral("Número Documento"), 10, 96);
  Edit5 = numericEdit(Panel1, "Edit5", QStringLiteral("0"), 0, QRect(10, 112, 100, 21));
  Label2 = label(Panel1, "Label2", QStringLiteral("Faixa de Data"), 150, 96);
  DateEdit1 = ui::make<ui::DateEdit>(Panel1, "DateEdit1");
  DateEdit1->setGeometry(150, 112, 86, 21);
  Label3 = label(Panel1, "Label3", QStringLiteral("a"), 242, 115);
  DateEdit2 = ui::make<ui::DateEdit>(Panel1, "DateEdit2");
  DateEdit2->setGeometry(256, 112, 86, 21);

  CheckBox1 = checkBox(Panel1, "CheckBox1", QStringLiteral("Definir Valor"), 10, 144);
  Label5 = label(Panel1, "Label5", QStringLiteral("Valor dos Gastos"), 10, 168);
  Edit2 = numericEdit(Panel1, "Edit2", QStringLiteral(",0.00"), 2, QRect(10, 184, 110, 21));
  Edit2->setEnabled(false);
  Label6 = label(Panel1, "Label6", QStringLiteral("Parcelas"), 130, 168);
  Edit3 = numericEdit(Panel1, "Edit3", QStringLiteral("0"), 2, QRect(130, 184, 60, 21));
  // One installment unless the user types another number.
  Edit3->setValue(1);
  Label7 = label(Panel1, "Label7", QStringLiteral("Valor do Vale"), 200, 168);
  Edit4 = numericEdit(Panel1, "Edit4", QStringLiteral(",0.00"), 2, QRect(200, 184, 110, 21));
  Edit4->setEnabled(false);

  CheckBox3 = checkBox(Panel1, "CheckBox3", QStringLiteral("Gravar Vales"), 10, 226);
  CheckBox3->setChecked(true);
  RadioGroup2 = radioGroup(Panel1, "RadioGroup2", QStringLiteral("Tipos de Impressão"),
                           QStringLiteral("Por Documento"), QStringLiteral("Por Itens"),
                           RadioGroup2PorDocumento, RadioGroup2PorItens, QRect(130, 212, 260, 44));
}

// Builds the item grid for the Por Itens print type. The data set is attached while still closed,
// and the columns are declared here by field name.
void TF_Vale_Funcionario::buildGrid() {
  GroupBox1 = ui::make<QGroupBox>(this, "GroupBox1");
  GroupBox1->setTitle(QStringLiteral("Itens"));
  DBGrid1 = ui::make<ui::DataGrid>(GroupBox1, "DBGrid1");
  DBGrid1->setDataSet(Q_Item_Vale_Funcionario);
  auto* inside = new QHBoxLayout(GroupBox1);
  inside->setContentsMargins(4, 4, 4, 4);
  inside->addWidget(DBGrid1);
  struct Column {
    const char* field;
    const char* title;
    int width;
    bool readOnly;
  };
  // The position in this list is the column index used below. The widths add up to 484 pixels,
  // which fits the 520 of the form. Only the installments and the expenses can be typed in; the
  // value per voucher is read-only because recomputeValorVale() supplies it.
  const Column columns[] = {{"CODIGO_MATERIAL", "Código", 50, true},
                            {"MATERIAL", "Material", 180, true},
                            {"PARCELAS", "Parcelas", 60, false},
                            {"Total_Funcionario", "Valor dos Gastos", 104, false},
                            {"VALOR_VALE", "Valor do Vale", 90, true}};
  // The titles hold accented letters and are read as UTF-8; the field names are plain ASCII.
  for (const Column& c : columns)
    DBGrid1->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width)
        .setReadOnly(c.readOnly);
  // Column 2 is PARCELAS, counting from 0. Update this index if the columns above are reordered.
  DBGrid1->column(2).setColor(QColor(198, 255, 198));
  alignLayout()->addWidget(GroupBox1, ui::Align::Client);
  // Hidden to agree with Por Documento, the print type selected at the start; applyModeLayout()
  // shows it.
  GroupBox1->setVisible(false);
}

// Connects the events of controls and data sets to the form's handler methods. Each lambda passes
// on the control as the sender, and for a radio group that is the group box, not the button
// clicked.
void TF_Vale_Funcionario::bindHandlers() {
  // toggled also fires when code changes the box, not just on a click, so CheckBox2Click() can run
  // from a plain setChecked() that alters the state.
  ui::connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(CheckBox2); });
  // Both buttons lead to one handler; RadioGroup1Index() tells which of them is selected.
  for (QRadioButton* b : {RadioGroup1Requisicao, RadioGroup1Devolucao})
    ui::onClick(b, this, [this] { RadioGroup1Click(RadioGroup1); });
  ui::connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(CheckBox1); });
  ui::onExit(CheckBox1, [this] { CheckBox1Exit(CheckBox1); });
  for (QRadioButton* b : {RadioGroup2PorDocumento, RadioGroup2PorItens})
    ui::onClick(b, this, [this] { RadioGroup2Click(RadioGroup2); });
  ui::onExit(Edit1, [this] { Edit1Exit(Edit1); });
  ui::onKeyDown(Edit1,
                [this](int& key, Qt::KeyboardModifiers shift) { Edit1KeyDown(Edit1, key, shift); });
  ui::onClick(b_Funcionario, this, [this] { b_FuncionarioClick(b_Funcionario); });
  ui::onExit(Edit5, [this] { Edit5Exit(Edit5); });
  ui::onExit(Edit3, [this] { Edit3Exit(Edit3); });
  ui::onEnter(DateEdit1, [this] { DateEdit1Enter(DateEdit1); });
  ui::onEnter(DBGrid1, [this] { DBGrid1Enter(DBGrid1); });
  // The key arrives by reference, so a change made by DBGrid1KeyDown() is seen by the caller of
  // this lambda.
  ui::onKeyDown(DBGrid1, [this](int& key, Qt::KeyboardModifiers shift) {
    DBGrid1KeyDown(DBGrid1, key, shift);
  });
  DBGrid1->onColExit = [this] { DBGrid1ColExit(DBGrid1); };
  Q_Vale_Funcionario->afterOpen = [this](db::DataSet& d) { Q_Vale_FuncionarioAfterOpen(d); };
  Q_Item_Vale_Funcionario->afterOpen = [this](db::DataSet& d) {
    Q_Item_Vale_FuncionarioAfterOpen(d);
  };
  // Typing installments or expenses into a row changes its value per voucher at once, not only
  // when the column is left.
  ui::connect(Q_Item_Vale_Funcionario, &db::DataSet::rowChanged, this,
              [this] { recomputeValorVale(); });
}

// 0 is Requisição and 1 is Devolução.
int TF_Vale_Funcionario::RadioGroup1Index() const {
  return RadioGroup1Devolucao->isChecked() ? 1 : 0;
}

// Any index other than 1 selects Requisição, including -1. Checking one button unchecks the other.
void TF_Vale_Funcionario::setRadioGroup1Index(int index) {
  (index == 1 ? RadioGroup1Devolucao : RadioGroup1Requisicao)->setChecked(true);
}

// 0 is Por Documento and 1 is Por Itens, the mode with the grid.
int TF_Vale_Funcionario::RadioGroup2Index() const {
  return RadioGroup2PorItens->isChecked() ? 1 : 0;
}

// Brings the form in line with the selected print type. It works from the radio buttons alone, so
// calling it again without a change gives the same layout.
void TF_Vale_Funcionario::applyModeLayout() {
  const bool porItens = RadioGroup2Index() == 1;
  GroupBox1->setVisible(porItens);
  // The fixed size keeps the user from resizing the form; the height is 462 with the grid and 300
  // without.
  setFixedSize(kFormWidth, porItens ? kHeightPorItens : kHeightPorDocumento);
  // In Por Itens mode expenses, installments and voucher value stand in the grid's rows, so the
  // single edits are disabled and take the grey of buttons.
  for (ui::CurrencyEdit* e : {Edit2, Edit3, Edit4}) {
    e->setEnabled(!porItens);
    setFieldColour(e, porItens ? QPalette::Button : QPalette::Base);
  }
}

// CheckBox2Click() is called by hand because showing the form does not toggle the box, and the
// handler would otherwise not run for its starting state. applyModeLayout() comes last, so its
// settings for Edit2, Edit3 and Edit4 are the ones that remain.
void TF_Vale_Funcionario::FormShow(QObject* sender) {
  TF_Print_Form::FormShow(sender);
  CheckBox2Click(CheckBox2);
  applyModeLayout();
}

// Preview and print share Imprime_Relatorio(); the sender is all that differs between the two
// calls, so it has to be passed on unchanged.
void TF_Vale_Funcionario::B_VisualizaClick(QObject* sender) {
  Imprime_Relatorio(sender);
}

void TF_Vale_Funcionario::B_ImprimeClick(QObject* sender) {
  Imprime_Relatorio(sender);
}

}  // namespace entrega
