// TF_Saida_Material: components, layout and the binding of their events.
#include "TF_Saida_Material.h"

#include "SaidaMaterialStatements.h"
#include "platform/db/Query.h"
#include "platform/ui/AlignLayout.h"
#include "platform/ui/Components.h"
#include "platform/ui/Connect.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/TNumEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>

namespace entrega {

// Builds the material delivery screen in code and wires it to its handlers. The constructor
// creates the data sets first, then the controls that display them, and connects events last. The
// header labels read the requisition query, the upper grid edits the requisition's items through
// cached updates, and a bottom panel that starts hidden lists materials to return. The queries get
// their SQL here but are not opened; loading, checking and confirming happen in the handlers bound
// here.
TF_Saida_Material* F_Saida_Material = nullptr;

namespace {

constexpr auto label = &ui::placeLabel;

// Creates the label without a data source; buildHeader attaches the data set and field once the
// labels exist.
ui::DBText* boundLabel(QWidget* parent, const char* name, int x, int y, int width) {
  auto* t = ui::make<ui::DBText>(parent, name);
  t->setGeometry(x, y, width, 16);
  QFont f = t->font();
  f.setBold(true);
  t->setFont(f);
  t->setStyleSheet(QStringLiteral("color: navy;"));
  return t;
}

// Creates the button with its icon beside the caption but does not place it; buildToolBar adds the
// finished buttons to the bar in one loop. An empty hint leaves the tooltip unset.
ui::SpeedButton* toolButton(QWidget* parent, const char* name, const QString& caption,
                            const QString& hint, QStyle::StandardPixmap icon) {
  auto* b = ui::make<ui::SpeedButton>(parent, name);
  b->setText(caption);
  if (!hint.isEmpty()) b->setToolTip(hint);
  b->setIcon(parent->style()->standardIcon(icon));
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // The font must be set before adjustSize, which measures the caption with it.
  ui::setToolButtonFont(b);
  b->adjustSize();
  // Adds 8 pixels of air and enforces a minimum of 90: a measured width of 75 gives 83 and becomes
  // 90, while 100 becomes 108.
  b->resize(std::max(b->width() + 8, 90), 26);
  return b;
}

// The button is 21 pixels high, like the entry fields it stands next to, so both share the same y.
ui::SpeedButton* lookupButton(QWidget* parent, const char* name, int x, int y) {
  auto* b = ui::make<ui::SpeedButton>(parent, name);
  b->setIcon(parent->style()->standardIcon(QStyle::SP_FileDialogContentsView));
  b->setGeometry(x, y, 22, 21);
  return b;
}

}  // namespace

// The order of the build calls matters. The header and both grids take query pointers that
// buildDataSets creates, and bindHandlers dereferences controls made by the build methods before
// it. A new control has to be created before the bind calls and before setTabOrder if it takes
// part in them.
TF_Saida_Material::TF_Saida_Material(QWidget* parent) : TF_Single_Form(parent) {
  setWindowTitle(QStringLiteral("Entrega de Materiais"));
  setBorderStyle(ui::BorderStyle::Dialog);
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setClientSize(1016, 507);
  // The header uses absolute coordinates up to x = 1010, so the window is held at the width they
  // were laid out for.
  setFixedSize(1016, 507);
  buildDataSets();
  buildToolBar();
  buildHeader();
  buildItemGrid();
  buildReturnsPanel();
  buildDeclaration();
  bindHandlers();
  bindReturnsPanel();
  // Tab goes from warehouse to year, requisition number and item grid, the order in which a
  // delivery is entered.
  ui::setTabOrder({edtAlmoxarifado, EdtAno, Edit7, DBGrid2});
}

// Creates the queries and gives them their SQL without opening any. The event handlers are
// attached later in bindHandlers, so opening the item query here would bypass its afterOpen
// handler.
void TF_Saida_Material::buildDataSets() {
  Q_Requisicao = ui::make<db::Query>(this, "Q_Requisicao");
  Q_Requisicao->setCachedUpdates(true);
  Q_Requisicao->setSql(saida::requisicaoSql());

  // Created before the item query, which takes it as its update object; these three statements
  // write the cached item changes to the server.
  UPD_Item_Requisicao = ui::make<db::UpdateSql>(this, "UPD_Item_Requisicao");
  UPD_Item_Requisicao->modifySql = saida::itemModifySql();
  UPD_Item_Requisicao->insertSql = saida::itemInsertSql();
  UPD_Item_Requisicao->deleteSql = saida::itemDeleteSql();

  Q_Item_Requisicao = ui::make<db::Query>(this, "Q_Item_Requisicao");
  Q_Item_Requisicao->setCachedUpdates(true);
  Q_Item_Requisicao->setUpdateObject(UPD_Item_Requisicao);
  Q_Item_Requisicao->setSql(saida::itemRequisicaoSql());

  Q_Parametros = ui::make<db::Query>(this, "Q_Parametros");
  Q_Parametros->setSql(saida::parametrosSql());

  // The returns list; its statements and actions belong to the returns panel.
  qryMaterialDevolver = ui::make<db::Query>(this, "qryMaterialDevolver");
  // Caching keeps edits of the return type in the client's copy of the rows.
  qryMaterialDevolver->setCachedUpdates(true);

  Q_DurabilidadeMaterial = ui::make<db::Query>(this, "Q_DurabilidadeMaterial");
  Q_DurabilidadeMaterial->setSql(saida::durabilidadeMaterialSql());

  SP_Confirma_Saida = ui::make<db::StoredProc>(this, "SP_Confirma_Saida");
  SP_Confirma_Saida->storedProcName = saida::confirmaSaidaProcedure();
  // Parameters are registered by name, in the order the statement list gives them, so the names
  // used when the procedure is filled in must match that list.
  for (const QString& name : saida::confirmaSaidaParams()) SP_Confirma_Saida->params().add(name);
}

void TF_Saida_Material::buildToolBar() {
  B_Confirma =
      toolButton(ToolBar1, "B_Confirma", QStringLiteral("&Confirma"),
                 QStringLiteral("Confirma saída de material"), QStyle::SP_DialogApplyButton);
  SpeedButton1 = toolButton(ToolBar1, "SpeedButton1", QStringLiteral("C&heck List"),
                            QStringLiteral("Imprime o Check List da requisição selecionada"),
                            QStyle::SP_FileDialogDetailedView);
  b_sair2 = toolButton(ToolBar1, "b_sair2", QStringLiteral("&Sair"),
                       QStringLiteral("Sair do programa"), QStyle::SP_DialogCloseButton);
  b_Comprovante = toolButton(ToolBar1, "b_Comprovante", QStringLiteral("C&omprovante"), QString(),
                             QStyle::SP_FileIcon);
  // There is no loaded requisition yet for a receipt to refer to, so the button starts disabled.
  b_Comprovante->setEnabled(false);
  b_LerEtiqueta = toolButton(ToolBar1, "b_LerEtiqueta", QStringLiteral("&Ler Etiqueta"), QString(),
                             QStyle::SP_ArrowDown);
  // The inherited exit button stays for Esc and the exit menu item, out of sight.
  B_Sair->setFixedWidth(1);
  B_Sair->setText(QString());
  B_Sair->setIcon(QIcon());
  // The sequence of this list is the order in which the buttons are added to the bar, which
  // differs from their creation only if one of the two is changed.
  for (QWidget* b : {static_cast<QWidget*>(B_Confirma), static_cast<QWidget*>(SpeedButton1),
                     static_cast<QWidget*>(b_sair2), static_cast<QWidget*>(b_Comprovante),
                     static_cast<QWidget*>(b_LerEtiqueta)})
    ToolBar1->addControl(b);
}

// Lays the header out in two rows inside 96 pixels: captions at y = 6 with their fields near 22,
// and captions at y = 52 with their values at 70. The values are 16 high and so end at 86.
void TF_Saida_Material::buildHeader() {
  Panel1 = ui::make<ui::Panel>(this, "Panel1");
  Panel1->setFixedHeight(96);
  alignLayout()->addWidget(Panel1, ui::Align::Top);

  Label1 = label(Panel1, "Label1", QStringLiteral("Almoxarifado"), 8, 6);
  edtAlmoxarifado = ui::make<ui::TNumEdit>(Panel1, "edtAlmoxarifado");
  edtAlmoxarifado->setDecimals(0);
  edtAlmoxarifado->setShowSeparator(true);
  edtAlmoxarifado->setAlignment(Qt::AlignRight);
  edtAlmoxarifado->setGeometry(8, 22, 60, 21);
  btnAlmoxarifado = lookupButton(Panel1, "btnAlmoxarifado", 70, 22);
  // The starting text matches what edtAlmoxarifadoExit shows for code 0, so an untouched field
  // already reads as all warehouses.
  lblAlmoxarifado = label(Panel1, "lblAlmoxarifado", QStringLiteral("<Todos>"), 96, 25);
  // The fixed width keeps long warehouse names clear of the year field: 96 + 230 ends at 326, and
  // the next control begins at 340.
  lblAlmoxarifado->setFixedWidth(230);
  lblAlmoxarifado->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));

  Label2 = label(Panel1, "Label2", QStringLiteral("Ano/Requisição"), 340, 6);
  EdtAno = ui::make<QLineEdit>(Panel1, "EdtAno");
  EdtAno->setGeometry(340, 22, 32, 21);
  Edit7 = ui::make<QLineEdit>(Panel1, "Edit7");
  Edit7->setGeometry(376, 22, 70, 21);
  b_requisicao = lookupButton(Panel1, "b_requisicao", 448, 22);

  Label3 = label(Panel1, "Label3", QStringLiteral("Data Retirada"), 490, 6);
  eDataRetirada = ui::make<QLineEdit>(Panel1, "eDataRetirada");
  eDataRetirada->setGeometry(490, 22, 80, 21);
  // Disabled, so the withdrawal date is shown here but cannot be typed.
  eDataRetirada->setEnabled(false);

  Label4 = label(Panel1, "Label4", QStringLiteral("Data"), 590, 6);
  DBText1 = boundLabel(Panel1, "DBText1", 590, 25, 80);
  Label5 = label(Panel1, "Label5", QStringLiteral("Autorizante"), 680, 6);
  DBText2 = boundLabel(Panel1, "DBText2", 680, 25, 150);
  Label8 = label(Panel1, "Label8", QStringLiteral("Movimentação"), 840, 6);
  DBText6 = boundLabel(Panel1, "DBText6", 840, 25, 170);

  Label7 = label(Panel1, "Label7", QStringLiteral("Funcionário"), 8, 52);
  DBText3 = boundLabel(Panel1, "DBText3", 8, 70, 60);
  DBText5 = boundLabel(Panel1, "DBText5", 70, 70, 260);
  Label10 = label(Panel1, "Label10", QStringLiteral("Observação"), 340, 52);
  DBText4 = boundLabel(Panel1, "DBText4", 340, 70, 670);
  Label6 = label(Panel1, "Label6", QStringLiteral("-"), 1000, 52);
  Label6->setVisible(false);
  // The employee caption, code and name start hidden as a group. The casts give the list one
  // element type, since QLabel and DBText pointers differ.
  for (QWidget* w : {static_cast<QWidget*>(Label7), static_cast<QWidget*>(DBText3),
                     static_cast<QWidget*>(DBText5)})
    w->setVisible(false);

  // From here on these labels follow the current row of Q_Requisicao. The field names must match
  // the columns its SQL returns.
  DBText1->bind(Q_Requisicao, QStringLiteral("DATA"));
  DBText2->bind(Q_Requisicao, QStringLiteral("AUTORIZANTE"));
  DBText6->bind(Q_Requisicao, QStringLiteral("DESCRICAO"));
  DBText3->bind(Q_Requisicao, QStringLiteral("CODIGO_FUNCIONARIO"));
  DBText5->bind(Q_Requisicao, QStringLiteral("NOME_FUNCIONARIO"));
  DBText4->bind(Q_Requisicao, QStringLiteral("OBSERVACOES"));
}

// Describes the item columns in a table and then adjusts some of them by position. Inserting or
// moving a row of the table shifts the indexes 5, 6 and 8 used below it.
void TF_Saida_Material::buildItemGrid() {
  DBGrid2 = ui::make<ui::DataGrid>(this, "DBGrid2");
  DBGrid2->setDataSet(Q_Item_Requisicao);
  struct Column {
    const char* field;
    const char* title;
    int width;
    bool readOnly;
  };
  const Column columns[] = {
      {"CODIGO_MATERIAL", "Material", 50, true},
      {"NOME", "Nome", 215, true},
      {"QUANTIDADE_APROVADA", "Qt. Aprov.", 52, true},
      {"ENDERECAMENTO", "Endereçamento", 84, true},
      {"UNIDADE_MEDIDA", "Un.", 25, true},
      {"CODIGO_ALMOXARIFADO", "Almox.", 47, false},
      {"QUANTIDADE_RETIRADA", "Qt. Ret.", 43, false},
      {"ESTOQUE_ATUAL", "Estoque", 90, true},
      {"DESCONTADO", "Descontado", 64, false},
      {"CODIGO_EMPENHO", "Conta Contábil", 77, true},
      {"DESC_EMPENHO", "Descrição", 123, true},
      {"CODIGO_OBJETO_CUSTO", "Obj. Custo", 56, true},
      {"DESCRICAO_OBJETO_CUSTO", "Descrição", 108, true},
  };
  for (const Column& c : columns) {
    // Field names are plain ASCII, but the titles contain accented letters and need the UTF-8
    // conversion; reading them as Latin-1 would garble "Endereçamento".
    ui::GridColumn& column =
        DBGrid2->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width);
    column.setReadOnly(c.readOnly);
  }
  // Columns 5 and 6, the warehouse and the withdrawn quantity, are the visible columns open to
  // typing. Colour marks them, with the stronger yellow on the quantity.
  DBGrid2->column(5).setColor(QColor(255, 255, 210));
  DBGrid2->column(6).setColor(QColor(255, 255, 128));
  // DESCONTADO is editable but hidden; keeping it in the grid preserves the positions of the
  // columns after it.
  DBGrid2->column(8).setVisible(false);
  alignLayout()->addWidget(DBGrid2, ui::Align::Client);
}

// Nests a title strip, a button column and the returns grid in Panel2. Its events are attached by
// bindReturnsPanel, apart from the two radio buttons, which bindHandlers connects.
void TF_Saida_Material::buildReturnsPanel() {
  Panel2 = ui::make<ui::Panel>(this, "Panel2");
  Panel2->setFixedHeight(172);
  Panel4 = ui::make<ui::Panel>(Panel2, "Panel4");
  Panel4->setFixedHeight(33);
  Panel5 = ui::make<ui::Panel>(Panel2, "Panel5");
  Panel5->setFixedWidth(69);
  DBGrid1 = ui::make<ui::DataGrid>(Panel2, "DBGrid1");
  Panel2->alignLayout()->addWidget(Panel4, ui::Align::Top);
  Panel2->alignLayout()->addWidget(Panel5, ui::Align::Right);
  Panel2->alignLayout()->addWidget(DBGrid1, ui::Align::Client);

  Label9 = label(Panel4, "Label9", QStringLiteral("Materiais a devolver"), 8, 9);
  QFont bold = Label9->font();
  bold.setBold(true);
  Label9->setFont(bold);
  Label9->adjustSize();
  AdrockRadioButton1 = ui::make<QRadioButton>(Panel4, "AdrockRadioButton1");
  AdrockRadioButton1->setText(
      QStringLiteral("Somente os materiais de mesmo Grupo dos materiais da requisição "));
  AdrockRadioButton1->setGeometry(160, 7, 420, 20);
  // Both radio buttons have Panel4 as parent, so Qt makes them mutually exclusive; the list starts
  // limited to the groups of the requisition's materials.
  AdrockRadioButton1->setChecked(true);
  AdrockRadioButton2 = ui::make<QRadioButton>(Panel4, "AdrockRadioButton2");
  AdrockRadioButton2->setText(QStringLiteral("Todos os Materiais"));
  AdrockRadioButton2->setGeometry(590, 7, 160, 20);
  btnDevolver = ui::make<ui::SpeedButton>(Panel5, "btnDevolver");
  btnDevolver->setText(QStringLiteral("&Devolver"));
  btnDevolver->setGeometry(2, 4, 64, 24);
  // Starts disabled, as no returns list is open while the screen is being built.
  btnDevolver->setEnabled(false);

  DBGrid1->setDataSet(qryMaterialDevolver);
  // Lets the user mark several materials at once instead of only the current row.
  DBGrid1->setMultiSelect(true);
  struct Column {
    const char* field;
    const char* title;
    int width;
  };
  const Column columns[] = {{"CODIGO_MATERIAL", "Material", 66},
                            {"NOME", "Nome", 279},
                            {"DATA_SALDO", "Data", 90},
                            {"QUANTIDADE", "Quantidade", 68},
                            {"TIPO_DEVOLUCAO_DEFAULT", "Tipo", 36},
                            {"TIPO_DEVOLUCAO", "Descrição", 134}};
  for (const Column& c : columns) {
    ui::GridColumn& column =
        DBGrid1->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width);
    // The index gives the access: 0 to 3 (material, name, date, quantity) are read-only, while 4
    // and 5, the return type's code and description, stay editable. Reordering the table changes
    // which fields are protected.
    column.setReadOnly(column.index() < 4);
  }
  DBGrid1->column(4).setColor(QColor(255, 255, 128));
  DBGrid1->column(5).setColor(QColor(255, 255, 210));

  alignLayout()->addWidget(Panel2, ui::Align::Bottom);
  // Hidden until a handler shows it, so the screen opens without the returns area.
  Panel2->setVisible(false);
}

// Each lambda passes the control that fired, so handlers shared by several controls can tell them
// apart. The captured this is the form, which also owns the controls as their parent.
void TF_Saida_Material::bindHandlers() {
  ui::onClick(B_Confirma, this, [this] { B_ConfirmaClick(B_Confirma); });
  ui::onClick(SpeedButton1, this, [this] { SpeedButton1Click(SpeedButton1); });
  ui::onClick(b_sair2, this, [this] { b_sair2Click(b_sair2); });
  ui::onClick(b_Comprovante, this, [this] { b_ComprovanteClick(b_Comprovante); });
  ui::onClick(b_LerEtiqueta, this, [this] { b_LerEtiquetaClick(b_LerEtiqueta); });
  ui::onClick(b_requisicao, this, [this] { B_Requisicao2Click(b_requisicao); });
  ui::onClick(btnAlmoxarifado, this, [this] { btnAlmoxarifadoClick(btnAlmoxarifado); });
  ui::onClick(AdrockRadioButton1, this, [this] { AdrockRadioButton1Click(AdrockRadioButton1); });
  // Both radio buttons run the same handler; the sender identifies the chosen option.
  ui::onClick(AdrockRadioButton2, this, [this] { AdrockRadioButton1Click(AdrockRadioButton2); });
  ui::onExit(Edit7, [this] { Edit7Exit(Edit7); });
  // Year and number together identify a requisition, so leaving either field runs the same
  // handler, and both share one key handler as well.
  ui::onExit(EdtAno, [this] { Edit7Exit(EdtAno); });
  ui::onKeyDown(Edit7,
                [this](int& key, Qt::KeyboardModifiers shift) { Edit7KeyDown(Edit7, key, shift); });
  ui::onKeyDown(
      EdtAno, [this](int& key, Qt::KeyboardModifiers shift) { Edit7KeyDown(EdtAno, key, shift); });
  // This handler also runs directly from the warehouse lookup, so it must not assume that the
  // focus has just left the field.
  ui::onExit(edtAlmoxarifado, [this] { edtAlmoxarifadoExit(edtAlmoxarifado); });
  ui::onKeyDown(edtAlmoxarifado, [this](int& key, Qt::KeyboardModifiers shift) {
    edtAlmoxarifadoKeyDown(edtAlmoxarifado, key, shift);
  });
  DBGrid2->onTitleClick = [this](ui::GridColumn& column) { DBGrid2TitleClick(column); };
  // The item query's events are attached while it is still closed, so its first load already goes
  // through them.
  Q_Item_Requisicao->afterOpen = [this](db::DataSet& d) { Q_Item_RequisicaoAfterOpen(d); };
  Q_Item_Requisicao->afterClose = [this](db::DataSet& d) { Q_Item_RequisicaoAfterClose(d); };
  Q_Item_Requisicao->beforeInsert = [this](db::DataSet& d) { Q_Item_RequisicaoBeforeInsert(d); };
  // Runs before an edited item is posted to the cache, which makes it the place where the item
  // checks can still stop the change.
  Q_Item_Requisicao->beforePost = [this](db::DataSet& d) { Q_Item_RequisicaoBeforePost(d); };
  // Leaving a column of the item grid and leaving the grid re-evaluate the current item.
  DBGrid2->onColExit = [this] { DBGrid2Exit(DBGrid2); };
  ui::onExit(DBGrid2, [this] { DBGrid2Exit(DBGrid2); });
}

// Only stores the type; it does not reload or refresh anything, so it has to be set before the
// code that reads it runs.
void TF_Saida_Material::SetTipoRequisicao(const QString& value) {
  FTipoRequisicao = value;
}

}  // namespace entrega
