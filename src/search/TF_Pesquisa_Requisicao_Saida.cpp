// TF_Pesquisa_Requisicao_Saida: components, layout and the binding of their events.
#include "TF_Pesquisa_Requisicao_Saida.h"

#include "PesquisaRequisicaoStatements.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/ui/AlignLayout.h"
#include "platform/ui/Components.h"
#include "platform/ui/Connect.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/RadioGroup.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace entrega {

namespace {

// Builds the search dialog: the six queries, then the filter panel, then the list, and the event
// bindings at the end. The list must follow the other two because it asks pickedQuery for its
// first data set, which reads the queries, the radio group and the period box. Nothing here opens
// a query; that is left to the search. Events are bound to small lambdas that forward to the named
// handlers. The radio items, the array of queries and the index computed in pickedQuery share one
// order and have to change together.
QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y) {
  QLabel* l = ui::make<QLabel>(parent, name);
  l->setText(text);
  l->move(x, y);
  l->adjustSize();
  return l;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, int x, int y) {
  auto* box = ui::make<QCheckBox>(parent, name);
  box->setText(caption);
  box->setGeometry(x, y, 104, 20);
  return box;
}

ui::SpeedButton* glyphButton(QWidget* parent, const char* name, QStyle::StandardPixmap glyph,
                             const QRect& geometry) {
  auto* b = ui::make<ui::SpeedButton>(parent, name);
  b->setIcon(parent->style()->standardIcon(glyph));
  b->setGeometry(geometry);
  return b;
}

// An edit that keeps what is typed in upper case (letters a to z), at most 30 characters.
void upperCase(QLineEdit* edit) {
  edit->setMaxLength(30);
  // textEdited fires for typing but not for setText, so the correction below does not call this
  // handler again.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    const QString upper = db::upperAscii(text);
    // Text that needs no change is left alone, because setText would also reset the undo history.
    if (upper == text) return;
    // setText moves the cursor to the end. Typing x between A and B must leave it after the X of
    // "AXB", not after the B.
    const int at = edit->cursorPosition();
    edit->setText(upper);
    edit->setCursorPosition(at);
  });
}

}  // namespace

TF_Pesquisa_Requisicao_Saida::TF_Pesquisa_Requisicao_Saida(QWidget* parent) : TFilter(parent) {
  setWindowTitle(QStringLiteral("Pesquisa Requisição para Saída"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setClientSize(415, 399);
  buildDataSets();
  buildFilters();
  buildList();
  // Bound after the controls have their starting values, so setting those values runs no handler.
  bindHandlers();
  // The lookup and search buttons are not part of this chain.
  ui::setTabOrder({CheckBox1, MaskEdit1, MaskEdit2, CheckBox2, Edit1, CheckBox3, Edit3,
                   chbAlmoxarifado, edtAlmoxarifado, RadioGroup1, DBGrid1});
}

TF_Pesquisa_Requisicao_Saida::~TF_Pesquisa_Requisicao_Saida() {
  // Destroying a QObject takes it off its parent's list of children, so the dialog does not delete
  // the grid a second time.
  delete DBGrid1;  // the grid goes before the lists it shows
}

void TF_Pesquisa_Requisicao_Saida::buildDataSets() {
  using pesquisa::Atendimento;
  // Makes one list; the state and the period fix its SQL for the dialog's lifetime, and later
  // searches change only the parameters.
  auto list = [this](const char* name, Atendimento atendimento, bool periodo) {
    auto* q = ui::make<db::Query>(this, name);
    q->setSql(pesquisa::requisicoesSql(atendimento, periodo));
    q->setReadOnly(true);
    return q;
  };
  // The member names do not tell the state: the Material pair holds the served requisitions and
  // the Autorizante pair the not served ones.
  Q_Requisicao_Material = list("Q_Requisicao_Material", Atendimento::Atendidas, false);
  Q_Requisicao_Material_Periodo =
      list("Q_Requisicao_Material_Periodo", Atendimento::Atendidas, true);
  Q_Requisicao_Autorizante = list("Q_Requisicao_Autorizante", Atendimento::NaoAtendidas, false);
  Q_Requisicao_Autorizante_Periodo =
      list("Q_Requisicao_Autorizante_Periodo", Atendimento::NaoAtendidas, true);
  Q_Requisicao_Todas = list("Q_Requisicao_Todas", Atendimento::Todas, false);
  Q_Requisicao_Todas_Periodo = list("Q_Requisicao_Todas_Periodo", Atendimento::Todas, true);
  // The labels of the list's fields.
  for (db::Query* q : queries())
    q->afterOpen = [](db::DataSet& d) {
      // Applied after an opening, and a field the list lacks is passed over. TIPO_REQUISICAO gets
      // no label because it is not a grid column; it only drives the row colour.
      const std::pair<const char*, const char*> labels[] = {{"NUMERO_REQUISICAO", "Numero"},
                                                            {"ANO_REQUISICAO", "Ano"},
                                                            {"DATA", "Data"},
                                                            {"ATENDIDA", "Atendida"},
                                                            {"AUTORIZANTE", "Autorizante"}};
      for (const auto& [field, text] : labels)
        if (db::Field* f = d.findField(QString::fromLatin1(field)))
          f->displayLabel = QString::fromLatin1(text);
    };
}

void TF_Pesquisa_Requisicao_Saida::buildFilters() {
  Panel1 = ui::make<ui::Panel>(this, "Panel1");
  // Must hold the lowest control, the radio group, which ends at 142 + 40 = 182.
  Panel1->setFixedHeight(186);
  alignLayout()->addWidget(Panel1, ui::Align::Top);

  CheckBox1 = checkBox(Panel1, "CheckBox1", QStringLiteral("&Período"), 8, 8);
  MaskEdit1 = ui::make<ui::DateEdit>(Panel1, "MaskEdit1");
  MaskEdit1->setGeometry(116, 7, 80, 21);
  Label1 = label(Panel1, "Label1", QStringLiteral("Até"), 204, 10);
  MaskEdit2 = ui::make<ui::DateEdit>(Panel1, "MaskEdit2");
  MaskEdit2->setGeometry(232, 7, 80, 21);

  CheckBox2 = checkBox(Panel1, "CheckBox2", QStringLiteral("Material"), 8, 34);
  Edit1 = ui::make<QLineEdit>(Panel1, "Edit1");
  Edit1->setGeometry(116, 33, 80, 21);
  b_material =
      glyphButton(Panel1, "b_material", QStyle::SP_FileDialogContentsView, QRect(198, 33, 22, 21));
  // The names found go on a line of their own under their codes: they may be long.
  Label2 = label(Panel1, "Label2", QStringLiteral("-"), 116, 57);
  // label() sized it to the "-", which would cut off a name. From 116 the fixed width reaches 407
  // of the window's 415.
  Label2->setFixedWidth(291);

  CheckBox3 = checkBox(Panel1, "CheckBox3", QStringLiteral("Autorizante"), 8, 77);
  Edit3 = ui::make<QLineEdit>(Panel1, "Edit3");
  Edit3->setGeometry(116, 76, 200, 21);
  // The search applies the same upperAscii to this text, so apart from trimmed blanks the user
  // sees what is bound.
  upperCase(Edit3);
  b_autorizante = glyphButton(Panel1, "b_autorizante", QStyle::SP_FileDialogContentsView,
                              QRect(318, 76, 22, 21));

  chbAlmoxarifado = checkBox(Panel1, "chbAlmoxarifado", QStringLiteral("Almoxarifado"), 8, 103);
  edtAlmoxarifado = ui::make<QLineEdit>(Panel1, "edtAlmoxarifado");
  edtAlmoxarifado->setGeometry(116, 102, 80, 21);
  upperCase(edtAlmoxarifado);
  btnAlmoxarifado = glyphButton(Panel1, "btnAlmoxarifado", QStyle::SP_FileDialogContentsView,
                                QRect(198, 102, 22, 21));
  lblAlmoxarifado = label(Panel1, "lblAlmoxarifado", QStringLiteral("-"), 116, 125);
  lblAlmoxarifado->setFixedWidth(291);

  RadioGroup1 = ui::make<ui::RadioGroup>(Panel1, "RadioGroup1");
  RadioGroup1->setTitle(QStringLiteral("Selecionar"));
  // Item positions must match the values of Atendimento: 0 served, 1 not served, 2 all.
  RadioGroup1->setItems(
      {QStringLiteral("&Atendidas"), QStringLiteral("&Não Atendidas"), QStringLiteral("&Todas")});
  RadioGroup1->setColumns(3);
  RadioGroup1->setGeometry(8, 142, 340, 40);
  // Not served is the starting choice; with the period box unticked, the first search uses index 1
  // * 2 + 0 = 2, Q_Requisicao_Autorizante.
  RadioGroup1->setItemIndex(1);
  SpeedButton1 =
      glyphButton(Panel1, "SpeedButton1", QStyle::SP_BrowserReload, QRect(356, 150, 32, 28));
  SpeedButton1->setToolTip(QStringLiteral("Pesquisar"));
}

void TF_Pesquisa_Requisicao_Saida::buildList() {
  Panel2 = ui::make<ui::Panel>(this, "Panel2");
  Panel2->setFixedHeight(22);
  alignLayout()->addWidget(Panel2, ui::Align::Bottom);
  QFont bold = font();
  bold.setBold(true);
  Label3 = label(Panel2, "Label3", QStringLiteral("Materiais"), 8, 3);
  Label3->setFont(bold);
  // Measured again because label() sized it in the regular font and bold text is wider.
  Label3->adjustSize();
  Label4 = label(Panel2, "Label4", QStringLiteral("Funcionários"), 90, 3);
  Label4->setFont(bold);
  // The same red the grid gives to rows whose TIPO_REQUISICAO is "F"; the legend beside it stands
  // for the black "A" rows.
  Label4->setStyleSheet(QStringLiteral("color: red;"));
  Label4->adjustSize();

  DBGrid1 = ui::make<ui::DataGrid>(this, "DBGrid1");
  DBGrid1->setReadOnly(true);
  DBGrid1->setRowIndicator(false);
  // Only a starting value: each search that runs sets the data set again.
  DBGrid1->setDataSet(pickedQuery());
  DBGrid1->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 76);
  DBGrid1->addColumn(QStringLiteral("ANO_REQUISICAO"), QStringLiteral("Ano Requisição"), 78);
  DBGrid1->addColumn(QStringLiteral("NUMERO_REQUISICAO"), QStringLiteral("Nº Requisição"));
  // Has to stay the last column, since fitTitles treats the last one as the column that gives way.
  DBGrid1->addColumn(QStringLiteral("AUTORIZANTE"), QStringLiteral("Autorizante"), 152);
  alignLayout()->addWidget(DBGrid1, ui::Align::Client);
  fitTitles();
}

void TF_Pesquisa_Requisicao_Saida::fitTitles() {
  // Every title whole; the authoriser takes what is left of the window's width.
  const QFontMetrics titles(DBGrid1->horizontalHeader()->font());
  int used = 0;
  // Stops before the last column, whose width depends on the sum gathered here.
  for (int i = 0; i < DBGrid1->columnCount() - 1; ++i) {
    ui::GridColumn& c = DBGrid1->column(i);
    // A column grows to fit its title plus 16 pixels but never shrinks: at width 78, a title of 90
    // gives 106 and one of 40 leaves 78.
    c.setWidth(qMax(c.width(), titles.horizontalAdvance(c.title()) + 16));
    used += c.width();
  }
  // Uses the window width set earlier in the constructor and keeps space for a vertical scroll
  // bar, so that its appearance does not cover the last column.
  const int room = width() - 4 - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - used;
  ui::GridColumn& autorizante = DBGrid1->column(DBGrid1->columnCount() - 1);
  // The room is held between 110 and the column's present width, given as 152: room 130 gives 130,
  // 200 gives 152 and 90 gives 110.
  autorizante.setWidth(qBound(110, room, autorizante.width()));
}

void TF_Pesquisa_Requisicao_Saida::bindHandlers() {
  ui::onClick(SpeedButton1, this, [this] { SpeedButton1Click(SpeedButton1); });
  ui::onClick(b_material, this, [this] { b_materialClick(b_material); });
  ui::onClick(b_autorizante, this, [this] { b_autorizanteClick(b_autorizante); });
  ui::onClick(btnAlmoxarifado, this, [this] { btnAlmoxarifadoClick(btnAlmoxarifado); });
  // A box's click handler runs whenever its state changes, by the user or by the dialog.
  ui::connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(CheckBox1); });
  ui::connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(CheckBox2); });
  ui::connect(CheckBox3, &QCheckBox::toggled, this, [this] { CheckBox3Click(CheckBox3); });
  ui::connect(chbAlmoxarifado, &QCheckBox::toggled, this,
              [this] { chbAlmoxarifadoClick(chbAlmoxarifado); });
  // The period handler runs on leaving the box as well as on a change, so it has to stand being
  // called again with the same state.
  ui::onExit(CheckBox1, [this] { CheckBox1Click(CheckBox1); });
  ui::onKeyPress(CheckBox1, [this](QChar& key) { CheckBox1KeyPress(CheckBox1, key); });
  ui::onExit(Edit1, [this] { Edit1Exit(Edit1); });
  ui::onExit(Edit3, [this] { Edit3Exit(Edit3); });
  ui::onExit(edtAlmoxarifado, [this] { edtAlmoxarifadoExit(edtAlmoxarifado); });
  // The key is passed on by reference, so the handler can change it.
  ui::onKeyDown(Edit1,
                [this](int& key, Qt::KeyboardModifiers shift) { Edit1KeyDown(Edit1, key, shift); });
  ui::onKeyDown(Edit3,
                [this](int& key, Qt::KeyboardModifiers shift) { Edit3KeyDown(Edit3, key, shift); });
  ui::onKeyDown(edtAlmoxarifado, [this](int& key, Qt::KeyboardModifiers shift) {
    edtAlmoxarifadoKeyDown(edtAlmoxarifado, key, shift);
  });
  // These two are function members of the grid rather than signals: each holds one handler, and a
  // later assignment would replace it.
  DBGrid1->onDblClick = [this] { DBGrid1DblClick(DBGrid1); };
  DBGrid1->onDrawColumnCell = [this](ui::DrawCellArgs& cell) { DBGrid1DrawColumnCell(cell); };
}

std::array<db::Query*, 6> TF_Pesquisa_Requisicao_Saida::queries() const {
  // Two entries per state, without a period and then with one, in the order of the radio group.
  // Moving an entry would make pickedQuery return the wrong list.
  return {Q_Requisicao_Material,    Q_Requisicao_Material_Periodo,
          Q_Requisicao_Autorizante, Q_Requisicao_Autorizante_Periodo,
          Q_Requisicao_Todas,       Q_Requisicao_Todas_Periodo};
}

db::Query* TF_Pesquisa_Requisicao_Saida::pickedQuery() const {
  // With no item selected the index is -1, which becomes 0, the served list; the clamp also keeps
  // the array access in range.
  const int atendimento = qBound(0, RadioGroup1->itemIndex(), 2);
  // All requisitions with a period give 2 * 2 + 1 = 5, the last entry.
  return queries()[size_t(atendimento * 2 + (CheckBox1->isChecked() ? 1 : 0))];
}

}  // namespace entrega
