// TF_Saida_Material: the declaration of materials received, ppReport_Declaracao. A4 portrait,
// 6.35 mm margins; positions in millimetres from each band's top left corner. The header (each
// page) carries the letterhead, the employee, the declaration text and the signature lines.
#include "SaidaMaterialStatements.h"
#include "TF_Saida_Material.h"

#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/Components.h"
#include "print/ReportTexts.h"

namespace entrega {

namespace {

using report::Align;
using report::Font;

// 210 mm of paper less two margins of 6.35 mm gives 197.3, so it must change together with the
// page size and margins set in buildDeclaration.
constexpr double kRuleWidth = 197.3;  // the printable width
const QString kArial = QStringLiteral("Arial");

// A caption that keeps its right edge where the designer put it.
report::Label& rightLabel(report::Band& band, const char* name, const QString& text,
                          double rightEdge, double top, const Font& font) {
  // The left position is only a filler: callers give the right edge, and the caption's own width
  // decides where it starts.
  auto& l = report::addLabel(band, name, text, 0, top, font);
  l.alignment = Align::Right;
  l.rightEdge = rightEdge;
  l.autoSize = true;
  return l;
}

// Binds a text to a column of the report's pipeline, so each field name passed must be one that
// declaracaoSql() returns. The returned reference lets the caller add a format or an alignment.
report::DataText& dataText(report::Band& band, const char* name, const char* field, double left,
                           double top, double width, const Font& font) {
  auto& t = band.add<report::DataText>(QString::fromLatin1(name), QString::fromLatin1(field));
  t.setGeometry(left, top, width);
  t.font = font;
  return t;
}

void line(report::Band& band, const char* name, double left, double top, double width) {
  band.add<report::Line>(QString::fromLatin1(name)).setGeometry(left, top, width);
}

// Everything sits at fixed heights: letterhead down to 17.463, employee to 24.342, declaration and
// signatures to 116.152, column captions to 155.046. The band height of 155.311 only just encloses
// that last rule, so moving anything down means raising the height too.
void buildDeclarationHeader(report::Band& header) {
  const Font arial8(kArial, 8), arial9(kArial, 9), arial10(kArial, 10);
  const Font bold10(kArial, 10, Font::Bold);
  header.name = QStringLiteral("ppHeaderBand6");
  header.height = 155.311;

  auto& logo = header.add<report::Image>(QStringLiteral("ppImage6"));
  logo.setGeometry(1.058, 1.588, 42.863, 14.817);
  logo.stretch = true;
  dataText(header, "ppDBText1", "RAZAO_SOCIAL", 45.773, 2.117, 149.86, arial10);
  dataText(header, "ppDBText2", "ENDERECO", 45.773, 6.615, 0, arial8);
  dataText(header, "ppDBText3", "CNPJ", 45.773, 10.319, 0, arial8);
  line(header, "ppLine25", 0, 17.463, kRuleWidth);
  report::addLabel(header, "ppLabel43", QStringLiteral("Funcionário:"), 0, 19.05, bold10);
  dataText(header, "ppDBText4", "NOME_FUNCIONARIO", 21.96, 19.05, 108.215, arial10);
  report::addLabel(header, "ppLabel1", QStringLiteral("Função:"), 132.027, 19.05, bold10);
  dataText(header, "ppDBText5", "DESCRICAO_CARGO", 146.05, 19.05, 50.8, arial10);
  line(header, "ppLine1", 0, 24.342, kRuleWidth);
  rightLabel(header, "ppLabel55", QStringLiteral("Declaração"), 113.506, 27.781,
             Font(kArial, 16, Font::Bold));

  // The box gets no text here; buildDeclaration finds it again by this name. It ends at 42.863 +
  // 47.89 = 90.753, about 12 mm above the date at 102.659.
  auto& text = header.add<report::RichText>(QStringLiteral("ppRichText1"));
  text.setGeometry(0, 42.863, 196.85, 47.89);
  text.font = Font(QStringLiteral("Tahoma"), 8);

  auto& date = header.add<report::SystemVariable>(QStringLiteral("ppSystemVariable1"),
                                                  report::SystemVariable::Kind::Date);
  date.setGeometry(12.171, 102.659);
  date.displayFormat = QStringLiteral("dd/mm/yyyy");
  date.font = arial10;
  line(header, "ppLine2", 11.642, 106.627, 19.05);
  report::addLabel(header, "ppLabel2", QStringLiteral("Data"), 17.727, 107.156, arial8);
  line(header, "ppLine3", 99.748, 106.627, 96.309);
  auto& signature = report::addLabel(
      header, "ppLabel4", QStringLiteral("Assinatura do Funcionário"), 100.013, 107.156, arial8);
  // The same width as the signature rule above, so centring puts the caption under the middle of
  // that rule.
  signature.width = 96.309;
  signature.alignment = Align::Center;
  line(header, "ppLine4", 0, 116.152, kRuleWidth);
  rightLabel(header, "ppLabel5", QStringLiteral("Equipamentos Recebidos"), 120.036, 135.732,
             bold10);

  line(header, "ppLine26", 0, 150.548, kRuleWidth);
  // The captions line up with the columns of buildDetail, so the two must be moved together.
  // Quantidade, for instance, ends at 150.548 + 20.108 = 170.656 and its figures at 150.284 +
  // 20.373 = 170.657.
  report::addLabel(header, "ppLabel74", QStringLiteral("Data"), 0.528, 151.077, arial9);
  report::addLabel(header, "ppLabel6", QStringLiteral("Descrição"), 17.198, 151.077, arial9).width =
      131.499;
  auto& quantidade =
      report::addLabel(header, "ppLabel7", QStringLiteral("Quantidade"), 150.548, 151.077, arial9);
  quantidade.width = 20.108;
  quantidade.alignment = Align::Right;
  auto& devolvida = report::addLabel(header, "ppLabel8", QStringLiteral("Qtde Devolvida"), 171.98,
                                     151.077, arial9);
  devolvida.width = 24.872;
  devolvida.alignment = Align::Right;
  line(header, "ppLine35", 0, 155.046, kRuleWidth);
}

// Repeated for each record of the pipeline, so the height is also the distance from one row to the
// next.
void buildDetail(report::Band& detail) {
  const Font arial8(kArial, 8);
  detail.name = QStringLiteral("ppDetailBand6");
  detail.height = 3.44;
  dataText(detail, "ppDBText25", "DATA", 0.528, 0, 15.347, arial8);
  dataText(detail, "ppDBText26", "NOME_MATERIAL", 17.198, 0, 131.499, arial8);
  // The list holds the addresses of two texts already added to the band, so both quantities get
  // the same format: 2 prints with two decimals, and thousands are grouped.
  for (auto* quantity :
       {&dataText(detail, "ppDBText54", "QUANTIDADE_RETIRADA", 150.284, 0, 20.373, arial8),
        &dataText(detail, "ppDBText6", "QUANTIDADE_DEVOLVIDA", 171.98, 0, 24.872, arial8)}) {
    quantity->displayFormat = QStringLiteral("#,##0.00");
    quantity->alignment = Align::Right;
  }
}

// Closes the item list with one rule. acrossBand stands in for the explicit position and width
// that line() would set.
void buildSummary(report::Band& summary) {
  summary.name = QStringLiteral("ppSummaryBand6");
  summary.height = 3.175;
  auto& rule = summary.add<report::Line>(QStringLiteral("ppLine43"));
  rule.acrossBand = true;
}

void buildFooter(report::Band& footer) {
  const Font arial10(kArial, 10);
  constexpr double top = 1.323;
  footer.name = QStringLiteral("ppFooterBand6");
  footer.height = 8.202;
  footer.add<report::Line>(QStringLiteral("ppLine36")).acrossBand = true;
  report::addLabel(footer, "ppLabel77", produtoHost(), 0, top, arial10);
  rightLabel(footer, "ppLabel78", QStringLiteral("Emissão:"), 141.552, top, arial10);
  auto& printed = footer.add<report::SystemVariable>(QStringLiteral("ppSystemVariable12"),
                                                     report::SystemVariable::Kind::DateTime);
  // Starts just right of "Emissão:", which ends at 141.552. In the format, mm is the month and nn
  // the minutes.
  printed.setGeometry(143.404, top);
  printed.displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");  // clear of the page count
  printed.font = arial10;
  // "Página N de M", ending at the right margin.
  auto& pages = footer.add<report::SystemVariable>(QStringLiteral("ppSystemVariable11"),
                                                   report::SystemVariable::Kind::PageNOfM);
  // The width is what remains to the margin, 197.3 - 180.975 = 16.325, so the right-aligned text
  // ends exactly there.
  pages.setGeometry(180.975, top, kRuleWidth - 180.975);
  pages.alignment = Align::Right;
  pages.font = arial10;
}

}  // namespace

// The order matters: the pipeline needs the query, and the lookups at the end need the bands
// already filled. Q_Declaracao gets its statement here but is not opened.
void TF_Saida_Material::buildDeclaration() {
  Q_Declaracao = ui::make<db::Query>(this, "Q_Declaracao");
  Q_Declaracao->setSql(saida::declaracaoSql());
  DsDeclaracao = Q_Declaracao;
  ppBDEPipeline1 =
      std::make_shared<report::Pipeline>(DsDeclaracao, QStringLiteral("ppBDEPipeline1"));

  ppReport_Declaracao = std::make_shared<report::Report>(QStringLiteral("ppReport_Declaracao"));
  report::Report& r = *ppReport_Declaracao;
  r.title = QStringLiteral("Declaração");
  r.page.paperWidth = 210;
  r.page.paperHeight = 297;
  r.page.setMargins(6.35);
  r.device = report::Device::Screen;
  r.allowPrintToFile = true;
  // The report receives a bare pointer, so ppBDEPipeline1 must stay alive for as long as the
  // report is used.
  r.setPipeline(ppBDEPipeline1.get());
  buildDeclarationHeader(r.pageHeader());
  buildDetail(r.detail());
  buildSummary(r.summary());
  buildFooter(r.pageFooter());

  // These members point into the report and own nothing; they are valid only while
  // ppReport_Declaracao exists. The lookup strings must match the names given in
  // buildDeclarationHeader.
  ppHeaderBand6 = &r.pageHeader();
  ppImage6 = r.find<report::Image>(QStringLiteral("ppImage6"));
  ppRichText1 = r.find<report::RichText>(QStringLiteral("ppRichText1"));
  // Both handlers capture the form, so the report must not be printed after the form is destroyed.
  r.beforePrint = [this](report::Report& sender) { ppReport_DeclaracaoBeforePrint(sender); };
  ppHeaderBand6->beforePrint = [this](report::Band& sender) { ppHeaderBand6BeforePrint(sender); };
}

}  // namespace entrega
