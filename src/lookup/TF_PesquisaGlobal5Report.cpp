// TF_PesquisaGlobal5Report: components, the parameter record, Open and the binding of the grid's
// columns to the caller's statement.
#include "TF_PesquisaGlobal5Report.h"

#include "LookupSql.h"
#include "platform/db/Error.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/ui/AlignLayout.h"
#include "platform/ui/Components.h"
#include "platform/ui/Connect.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <stdexcept>

namespace entrega {

// Runs the lookup from a parameter record and returns the texts of one column, for the current row
// or for the marked rows. The caller fills parametrosPesquisa, or OpenFromHost does so from a map;
// Open then opens the wrapped statement, binds a fixed set of grid columns to its fields, shows
// the form and collects the result. FormShow sizes the columns and runs the first search. The
// record has to last until resultList has read it, so done notes how the form ends and
// FormCloseQuery empties the record only when it was not confirmed.
TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

const QString kSel = QStringLiteral("SEL");
constexpr int kCheckWidth = 41;

ui::SpeedButton* markButton(QWidget* parent, const char* name, const QString& hint,
                            QStyle::StandardPixmap glyph, int x) {
  auto* b = ui::make<ui::SpeedButton>(parent, name);
  b->setIcon(parent->style()->standardIcon(glyph));
  b->setToolTip(hint);
  b->setGeometry(x, 3, 26, 24);
  return b;
}

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent) : TF_PesquisaGlobal5(parent) {
  setClientSize(526, 380);
  UPD_Query = ui::make<db::UpdateSql>(this, "UPD_Query");
  // The frame makes its query and grid read-only; both are opened for editing here, since a check
  // box writes its 1 or 0 into the row's field.
  Query->setReadOnly(false);
  Query->setCachedUpdates(true);
  Query->setUpdateObject(UPD_Query);
  Query->afterOpen = nullptr;  // every column of the caller's statement has its place

  pnlAtivo = ui::make<ui::Panel>(this, "pnlAtivo");
  pnlAtivo->setFixedHeight(24);
  alignLayout()->addWidget(pnlAtivo, ui::Align::Top);
  chkAtivos = ui::make<QCheckBox>(pnlAtivo, "chkAtivos", QStringLiteral("Ativos"));
  chkAtivos->setGeometry(8, 2, 80, 20);
  chkAtivos->setChecked(true);
  chkInativos = ui::make<QCheckBox>(pnlAtivo, "chkInativos", QStringLiteral("Inativos"));
  chkInativos->setGeometry(96, 2, 80, 20);

  pnlMultiplasSelecao = ui::make<ui::Panel>(this, "pnlMultiplasSelecao");
  pnlMultiplasSelecao->setFixedHeight(30);
  alignLayout()->addWidget(pnlMultiplasSelecao, ui::Align::Bottom);
  b_SelecionarTodos = markButton(pnlMultiplasSelecao, "b_SelecionarTodos",
                                 QStringLiteral("Selecionar Todos"), QStyle::SP_DialogYesButton, 6);
  b_DesmarcarTodos = markButton(pnlMultiplasSelecao, "b_DesmarcarTodos",
                                QStringLiteral("Desmarcar Todos"), QStyle::SP_DialogNoButton, 34);
  b_InverterSelecao = markButton(pnlMultiplasSelecao, "b_InverterSelecao",
                                 QStringLiteral("Inverter Seleção"), QStyle::SP_BrowserReload, 62);

  // The list: a check-box column, nine data columns and the hidden active flag.
  cxGrid1 = DBGrid1;
  // The same object as DBGrid1, not a second grid: the frame's destructor frees it, and the
  // onDblClick set below replaces the frame's handler.
  cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
  cxGrid1->setReadOnly(false);
  grdColunSelecionado = &cxGrid1->addColumn(QString(), QStringLiteral(" "), kCheckWidth);
  grdColunSelecionado->setCheckBox(QStringLiteral("1"), QStringLiteral("0"));
  for (ui::GridColumn*& column : dataColumns) {
    column = &cxGrid1->addColumn(QString());
    column->setReadOnly(true);
  }
  grdAtivo = &cxGrid1->addColumn(QString());
  grdAtivo->setReadOnly(true);
  grdAtivo->setVisible(false);

  // Connected after the boxes got their first state, so building the form starts no search.
  ui::connect(chkAtivos, &QCheckBox::toggled, this, [this] { chkAtivosClick(chkAtivos); });
  ui::connect(chkInativos, &QCheckBox::toggled, this, [this] { chkInativosClick(chkInativos); });
  ui::onClick(b_SelecionarTodos, this, [this] { b_SelecionarTodosClick(b_SelecionarTodos); });
  ui::onClick(b_DesmarcarTodos, this, [this] { b_DesmarcarTodosClick(b_DesmarcarTodos); });
  ui::onClick(b_InverterSelecao, this, [this] { b_InverterSelecaoClick(b_InverterSelecao); });
  cxGrid1->onDblClick = [this] { cxGrid1DBTableView1DblClick(cxGrid1); };
  cxGrid1->onDrawColumnCell = [this](ui::DrawCellArgs& cell) {
    cxGrid1DBTableView1CustomDrawCell(cell);
  };
}

void TF_PesquisaGlobal5Report::FormCreate(QObject* sender) {
  TF_PesquisaGlobal5::FormCreate(sender);
  LimpaParametros();
}

void TF_PesquisaGlobal5Report::LimpaParametros() {
  parametrosPesquisa = TParametrosPesquisa();
}

void TF_PesquisaGlobal5Report::MontaConsulta() {
  // The statement becomes the derived table T, so its result columns can be named from outside
  // whatever joins it holds. A semicolon at the end of Sql would land inside the parentheses and
  // break the whole.
  Query->close();
  Query->setSql({QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql,
                 QStringLiteral(") T "), lookup::kWhereMarker, lookup::kOrderMarker});
  Query->open();
}

bool TF_PesquisaGlobal5Report::activeFilterOn() const {
  // isHidden tells whether the panel itself was switched off; isVisible would also be false while
  // the form is not yet on screen.
  return !pnlAtivo->isHidden();
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
  try {
    const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
    pnlMultiplasSelecao->setVisible(multi);
    grdColunSelecionado->setVisible(multi);
    // A statement that speaks of ATIVO anywhere has that active flag unless told otherwise.
    if (parametrosPesquisa.nomeCampoAtivo.isEmpty() &&
        db::upperAscii(parametrosPesquisa.Sql).contains(QLatin1String("ATIVO")))
      parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
    pnlAtivo->setVisible(!parametrosPesquisa.nomeCampoAtivo.isEmpty());
    MontaConsulta();
    B_Localiza->setVisible(true);
    Panel1->setVisible(true);
    Pesquisar1->setEnabled(true);
    bindColumns();
    std::optional<QStringList> list;
    if (ShowModal() == QDialog::Accepted) {
      // Read while the query is open and the record still filled; only then is the record cleared.
      // After a cancel FormCloseQuery has already cleared it.
      list = resultList();
      LimpaParametros();
    }
    Query->close();
    return list;
  } catch (...) {
    // A failure, such as a bad statement or a ResultField out of range, comes back as no list,
    // just like a cancel, and leaves the record empty for the next call.
    LimpaParametros();
    try {
      Query->close();
    } catch (...) {
    }
    return std::nullopt;
  }
}

QVariant TF_PesquisaGlobal5Report::OpenFromHost(const QVariantMap& parametros) {
  TParametrosPesquisa& p = parametrosPesquisa;
  p.Sql = parametros.value(QStringLiteral("Sql"), p.Sql).toString();
  p.ResultField = parametros.value(QStringLiteral("ResultField"), p.ResultField);
  p.DefaultField = parametros.value(QStringLiteral("DefaultField"), p.DefaultField);
  p.DefaultOperator = parametros.value(QStringLiteral("DefaultOperator"), p.DefaultOperator);
  p.nomeCampoAtivo =
      parametros.value(QStringLiteral("nomeCampoAtivo"), p.nomeCampoAtivo).toString();
  p.utilizaMultiplasSelecao =
      parametros.value(QStringLiteral("utilizaMultiplasSelecao"), p.utilizaMultiplasSelecao)
          .toBool();
  const std::optional<QStringList> list = Open();
  // A confirmed run with nothing to return gives an empty list, which is a valid value; a
  // cancelled or failed one gives an invalid QVariant.
  return list ? QVariant(*list) : QVariant();
}

void TF_PesquisaGlobal5Report::bindColumns() {
  const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
  const QString ativo = parametrosPesquisa.nomeCampoAtivo;
  ComboBox1->clear();
  selColumn_ = -1;
  activeFieldName_.clear();
  int activeIndex = -1;
  for (int i = 0; i < Query->fieldCount(); ++i) {
    const QString name = Query->field(i).fieldName();
    ComboBox1->addItem(name);
    if (!ativo.isEmpty() && name.toUpper() == ativo) activeIndex = i;
    if (multi && name.toUpper() == kSel) selColumn_ = i;
  }
  // Grid column k shows statement column k with the check boxes, k - 1 without them.
  const int offset = multi ? 0 : 1;
  for (int g = 0; g <= int(dataColumns.size()); ++g) {
    ui::GridColumn* column = g == 0 ? grdColunSelecionado : dataColumns[size_t(g - 1)];
    // With three fields and no check boxes, offset is 1: g = 0 gives r = -1 and stays unbound, g =
    // 1 to 3 show fields 0 to 2, and later columns are unbound. With check boxes, field 0 feeds
    // them whatever its name, so SEL has to come first.
    const int r = g - offset;
    column->setFieldName(r >= 0 && r < Query->fieldCount() ? Query->field(r).fieldName()
                                                           : QString());
  }
  if (activeIndex >= 0) {
    activeFieldName_ = Query->field(activeIndex).fieldName();
    ComboBox1->removeItem(activeIndex);
  }
  grdAtivo->setFieldName(activeFieldName_);
  // Fields A, B, ATIVO without check boxes: two entries remain, shown is 3, and data columns 1 and
  // 2 are visible. SEL, A, B, ATIVO with them: three remain and shown is again 3. Columns are cut
  // from the right, which hides the flag when it is the last field.
  const int shown = ComboBox1->count() + offset;
  for (int g = 1; g <= int(dataColumns.size()); ++g)
    dataColumns[size_t(g - 1)]->setVisible(g < shown);
  // More than three entries (SEL counted): each column fits its contents, else they share the
  // grid's width; done on show, once the grid has its size.
  fitToContents_ = ComboBox1->count() > 3;
  if (const int sel = ComboBox1->findText(kSel); sel >= 0) ComboBox1->removeItem(sel);
  // Counted after the flag and SEL have left the list: with SEL, A, B a DefaultField of 1 means A.
  selectEntry(ComboBox1, parametrosPesquisa.DefaultField.toInt() - 1);
  selectEntry(ComboBox2, parametrosPesquisa.DefaultOperator.toInt() - 1);
  // Makes the inherited FormShow put the focus in the search text.
  Tag = 1;
}

void TF_PesquisaGlobal5Report::fitColumns() {
  QList<ui::GridColumn*> shown;
  for (ui::GridColumn* c : dataColumns)
    if (c->visible()) shown << c;
  if (shown.isEmpty()) return;
  if (fitToContents_) {
    // Each column as wide as its caption and the texts of the rows read so far.
    const QFontMetrics titles(cxGrid1->horizontalHeader()->font());
    const QFontMetrics cells(cxGrid1->font());
    QAbstractItemModel* model = cxGrid1->model();
    for (int i = 0; i < shown.size(); ++i) {
      ui::GridColumn* c = shown[i];
      int width = titles.horizontalAdvance(c->title()) + 16;
      for (int row = 0; row < model->rowCount(); ++row)
        width = qMax(width,
                     cells.horizontalAdvance(model->index(row, c->index()).data().toString()) + 10);
      c->setWidth(i == 0 ? qMax(width, 50) : width);
    }
    return;
  }
  // Few columns share the grid's width.
  int room = cxGrid1->viewport()->width();
  if (grdColunSelecionado->visible()) room -= kCheckWidth;
  // With a viewport of 500 pixels and the check boxes shown, 459 are left, and three columns get
  // 153 each. Below 50 the floor applies, and the columns together may then be wider than the
  // grid.
  const int each = qMax(50, room / int(shown.size()));
  for (ui::GridColumn* c : shown) c->setWidth(each);
}

void TF_PesquisaGlobal5Report::FormShow(QObject* sender) {
  TF_PesquisaGlobal5::FormShow(sender);
  fitColumns();
  // Active rows first; each change of a box searches, and so does the last step.
  chkInativos->setChecked(false);
  if (!isVisible()) return;  // a search that found one row has confirmed it
  chkAtivos->setChecked(true);
  if (!isVisible()) return;
  // More than one row found ends the search with SilentAbort; it is caught here so that showing
  // the form is not cut short.
  try {
    B_LocalizaClick(B_Localiza);
  } catch (const db::SilentAbort&) {
  }
}

void TF_PesquisaGlobal5Report::done(int result) {
  // Noted before the base ends the form, because FormCloseQuery reads it.
  closingResult_ = result;
  TF_PesquisaGlobal5::done(result);
}

void TF_PesquisaGlobal5Report::FormCloseQuery(QObject* sender, bool& canClose) {
  TF_PesquisaGlobal5::FormCloseQuery(sender, canClose);
  if (closingResult_ != QDialog::Accepted) LimpaParametros();
}

void TF_PesquisaGlobal5Report::DBGrid1TitleClick(ui::GridColumn&) {}

QStringList TF_PesquisaGlobal5Report::resultList() {
  QStringList list;
  if (!Query->active()) return list;
  Query->checkBrowseMode();  // a mark being set counts
  const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
  // With check boxes SEL is field 0, so a ResultField of 1 means index 1; without them it means
  // index 0.
  const int index = parametrosPesquisa.ResultField.toInt() - (multi ? 0 : 1);
  if (index < 0 || index >= Query->fieldCount())
    throw std::out_of_range("ResultField outside the statement's columns");
  const db::Field& field = Query->field(index);
  if (!multi) {
    if (!Query->isEmpty()) list << field.textOf(field.value());
    return list;
  }
  const int rows = Query->recordCount();
  // A single row counts as chosen whether it is marked or not.
  if (rows == 1) return {field.textOf(Query->valueAt(0, index))};
  for (int row = 0; row < rows; ++row) {
    // Without a SEL field no row has a mark, and the list stays empty.
    const QVariant mark = selColumn_ >= 0 ? Query->valueAt(row, selColumn_) : QVariant();
    if (!db::isNull(mark) && mark.toDouble() == 1) list << field.textOf(Query->valueAt(row, index));
  }
  return list;
}

}  // namespace entrega
