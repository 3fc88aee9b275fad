// TF_Check_List: its bands (millimetres from each band's top left corner, Arial 8 unless said)
// and the column header filled before printing.
#include "TF_Check_List.h"

#include "platform/db/DataSet.h"
#include "platform/report/Pipeline.h"

#include <QLineEdit>

namespace entrega {

// Lays out the check list on top of the default report page and fills its column header just
// before printing. The constructor wraps the caller's item data set in a pipeline, adjusts two
// inherited bands, then builds the column header and the detail band. Detail fields are bound to
// columns by name, while the variable header labels stay empty until
// F_Relatorio_DefaultBeforePrint copies the requisition's data into them. The data sets and the
// date box are held as plain pointers, so they must outlive the report.
TF_Check_List* F_Check_List = nullptr;

namespace {

using report::Align;

const report::Font kBase(QStringLiteral("Arial"), 8);
const report::Font kSmall(QStringLiteral("Arial"), 7);
constexpr double kTop = 1.06;     // first line of the column header
constexpr double kTitles = 6.35;  // column titles

// Adds a label to the band, which keeps the element; the returned reference lets the caller store
// its address in a member. A width of 0 is passed on for labels placed by their left edge alone.
report::Label& label(report::Band& band, const char* name, const QString& text, double left,
                     double top, double width = 0, Align alignment = Align::Left) {
  auto& l = band.add<report::Label>(QString::fromLatin1(name), text);
  l.setGeometry(left, top, width);
  l.font = kBase;
  l.alignment = alignment;
  return l;
}

// Binds by column name only, so a column renamed in the item query must be renamed in buildDetail
// as well. The top is fixed at 0 because a detail line is a single row.
report::DataText& field(report::Band& band, const char* name, const char* fieldName, double left,
                        double width, Align alignment, const report::Font& font = kBase) {
  auto& t = band.add<report::DataText>(QString::fromLatin1(name), QString::fromLatin1(fieldName));
  t.setGeometry(left, 0, width);
  t.font = font;
  t.alignment = alignment;
  return t;
}

}  // namespace

// Both data sets must be set: the pipeline is built on the items here, and the requisition is
// dereferenced before printing. Only the date box may be null.
TF_Check_List::TF_Check_List(const CheckListSource& source)
    : source_(source),
      items_(std::make_unique<report::Pipeline>(source.Q_Item_Requisicao,
                                                QStringLiteral("Q_Item_Requisicao"))) {
  name = QStringLiteral("F_Check_List");
  title = QStringLiteral("Check List");
  setPipeline(items_.get());

  QRBand2->height = 12.96;
  QRImage1->height = 11.38;
  QRLabel1->text = QStringLiteral("Check List");
  QRBand4->height = 14.02;
  QRLabel5->left = 128.85;
  QRSysData1->left = 144.46;
  QRLabel6->left = 177.27;
  QRSysData2->left = 183.89;  // its design place; it stays right-aligned to the band
  // Resets the inherited texts to Arial 8; the cast skips elements without text, such as the
  // image, and QRLabel1, the title, keeps its own font.
  for (report::Band* band : {QRBand2, QRBand4})
    for (const auto& element : band->elements())
      if (auto* text = dynamic_cast<report::TextElement*>(element.get()); text && text != QRLabel1)
        text->font = kBase;

  buildColumnHeader();
  buildDetail();
}

// Defined here, where Pipeline.h is included, because the unique_ptr needs the complete type to
// delete it.
TF_Check_List::~TF_Check_List() = default;

// Sets the label members that F_Relatorio_DefaultBeforePrint writes to. They have no initial value
// in the class, so this must run in the constructor.
void TF_Check_List::buildColumnHeader() {
  QRBand1 = &columnHeader();
  QRBand1->name = QStringLiteral("QRBand1");
  QRBand1->height = 10.85;
  report::Band& b = *QRBand1;
  QRLabel2 = &label(b, "QRLabel2", QStringLiteral("Requisição:"), 0.53, kTop);
  QRLabel13 = &label(b, "QRLabel13", QString(), 16.40, kTop);
  QRLabel15 = &label(b, "QRLabel15", QStringLiteral("Solicitante :"), 41.80, kTop);
  qlSolicitante = &label(b, "qlSolicitante", QString(), 57.68, kTop, 30.69);
  // Clipping keeps a long name inside its box: 57.68 + 30.69 ends at 88.37, just before the next
  // label at 89.69.
  qlSolicitante->clip = true;
  QRLabel19 = &label(b, "QRLabel19", QStringLiteral("Funcionário :"), 89.69, kTop);
  QRFuncionario = &label(b, "QRFuncionario", QString(), 107.42, kTop, 58.21);
  QRFuncionario->clip = true;
  QRLabel3 = &label(b, "QRLabel3", QStringLiteral("Data:"), 166.69, kTop);
  QRLabel14 = &label(b, "QRLabel14", QString(), 174.63, kTop);
  auto& shape3 =
      b.add<report::Shape>(QStringLiteral("QRShape3"), report::Shape::Kind::HorizontalLine);
  shape3.setGeometry(0, 5.03);
  shape3.acrossBand = true;

  // Right-aligned titles share their right edge with the detail field below: "Qtde Requisitada"
  // ends at 130.97 + 21.96 = 152.93, as does QUANTIDADE_APROVADA at 131.76 + 21.17. Move both
  // together.
  label(b, "QRLabel7", QStringLiteral("Material"), 0.26, kTitles, 12.96, Align::Right);
  label(b, "QRLabel8", QStringLiteral("Nome"), 14.02, kTitles);
  label(b, "QRLabel9", QStringLiteral("Endereçamento"), 76.73, kTitles, 20.11, Align::Right);
  label(b, "QRLabel10", QStringLiteral("Quantidade"), 108.21, kTitles);
  label(b, "QRLabel11", QStringLiteral("Und."), 123.83, kTitles);
  label(b, "QRLabel12", QStringLiteral("Qtde Requisitada"), 130.97, kTitles, 21.96, Align::Right);
  label(b, "QRLabel16", QStringLiteral("Qtde Retirada"), 153.99, kTitles, 20.37, Align::Right);
  label(b, "QRLabel17", QStringLiteral("Und."), 175.42, kTitles);
  label(b, "QRLabel18", QStringLiteral("Almox."), 182.30, kTitles);
  auto& shape4 =
      b.add<report::Shape>(QStringLiteral("QRShape4"), report::Shape::Kind::HorizontalLine);
  shape4.setGeometry(0, 9.79);
  shape4.acrossBand = true;
}

void TF_Check_List::buildDetail() {
  QRBand3 = &detail();
  QRBand3->name = QStringLiteral("QRBand3");
  QRBand3->height = 4.76;
  report::Band& b = *QRBand3;
  field(b, "QRDBText4", "CODIGO_MATERIAL", 0.26, 12.96, Align::Right);
  // Long names go on over more lines; the band grows with them.
  auto& nome = b.add<report::DataMemo>(QStringLiteral("QRDBText5"), QStringLiteral("NOME"));
  // Ends at 75.67, short of the next column at 76.73, so a wrapped name grows downwards without
  // touching it.
  nome.setGeometry(14.29, 0, 61.38);
  nome.font = kSmall;
  field(b, "QRDBText3", "ENDERECAMENTO", 76.73, 27.25, Align::Left, kSmall);
  field(b, "QRDBText6", "QUANTIDADE_DIGITADA", 104.78, 18.26, Align::Right);
  field(b, "QRDBText9", "CODIGO_UNIDADE_DIGITADA", 123.83, 7.14, Align::Left);
  field(b, "QRDBText7", "QUANTIDADE_APROVADA", 131.76, 21.17, Align::Right);
  field(b, "QRDBText1", "QUANTIDADE_RETIRADA", 153.99, 20.37, Align::Right);
  field(b, "QRDBText8", "UNIDADE_MEDIDA", 175.42, 6.09, Align::Left);
  field(b, "QRDBText2", "CODIGO_ALMOXARIFADO", 182.30, 8.47, Align::Left);
}

void TF_Check_List::F_Relatorio_DefaultBeforePrint(report::Report& sender) {
  TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint(sender);
  db::DataSet& items = *source_.Q_Item_Requisicao;
  // Without items nothing prints, and the screen may hold no requisition to read.
  if (!items.active() || items.isEmpty()) return;
  db::DataSet& requisicao = *source_.Q_Requisicao;
  QRLabel13->text = items.fieldByName(QStringLiteral("Ano_Requisicao")).displayText() +
                    QStringLiteral(" - ") +
                    items.fieldByName(QStringLiteral("Numero_Requisicao")).displayText();
  // Takes the date as it stands in the screen's box, not from a data set; without a box the label
  // is cleared.
  QRLabel14->text = source_.eDataRetirada ? source_.eDataRetirada->text() : QString();
  qlSolicitante->text = requisicao.fieldByName(QStringLiteral("SOLICITANTE")).asString();
  const db::Field& funcionario = requisicao.fieldByName(QStringLiteral("NOME_FUNCIONARIO"));
  // Visibility is set both ways on each print, so a caption hidden for a requisition without an
  // employee comes back for one that has it.
  QRLabel19->visible = !funcionario.isNull();
  QRFuncionario->visible = !funcionario.isNull();
  if (!funcionario.isNull()) QRFuncionario->text = funcionario.asString();
}

}  // namespace entrega
