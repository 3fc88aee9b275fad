// TF_ProcessarContabilizacaoInconsistencia: the layout of the printed list, Relatorio (A4
// portrait, millimetres from each band's top left corner, Arial throughout).
#include "TF_ProcessarContabilizacaoInconsistencia.h"

#include "ReportTexts.h"

#include "platform/report/Report.h"

namespace entrega {

namespace {

using report::Align;
using report::Font;

// Lays out the printed list of inconsistencies as three bands: a page header with title and column
// headings, a detail line per record and a page footer. buildRelatorio sets up the page, passes
// each band to its builder, then connects the pipeline and the before-print hook. Positions are
// plain numbers shared by eye between header and detail, so a column moved in one band has to be
// moved in the other. This constant is the edge at which the right-aligned title and page number
// end.
const double kRightEdge = 196.85;
const double kRuleWidth = 202.142;

void rule(report::Band& band, const char* name, double left, double top) {
  band.add<report::Line>(QString::fromLatin1(name)).setGeometry(left, top, kRuleWidth);
}

// The top is fixed at 0, so the fields of a record share one line. The element is returned so that
// a caller can add to it, as the date column does with its display format.
report::DataText& dataText(report::Band& band, const char* name, const char* field, double left,
                           double width, Align alignment) {
  auto& t = band.add<report::DataText>(QString::fromLatin1(name), QString::fromLatin1(field));
  t.setGeometry(left, 0, width);
  t.font = Font(QStringLiteral("Arial"), 8);
  t.alignment = alignment;
  return t;
}

void buildHeader(report::Band& header) {
  header.name = QStringLiteral("ppHeaderBand1");
  header.height = 38.1;
  auto& title =
      report::addLabel(header, "ppLabel1", QStringLiteral("Relação Inconsistências Contabilização"),
                       0, 11.377, Font(QStringLiteral("Arial"), 14, Font::Bold));
  // The left position of 0 passed above does not place the title: it is anchored at rightEdge and
  // its width follows the text.
  title.alignment = Align::Right;
  title.rightEdge = kRightEdge;
  title.autoSize = true;
  rule(header, "ppLine1", 0.265, 18.256);
  const Font italic(QStringLiteral("Arial"), 9, Font::Italic);
  report::addLabel(header, "ppLabel2", QStringLiteral("Empresa:"), 0.794, 20.638, italic);
  // Created empty: RelatorioBeforePrint finds pplbEmpresa and pplbPeriodo by name and fills them.
  // Since their text is unknown here, they get fixed widths; this one ends at 15.61 + 113.242 =
  // 128.852.
  report::addLabel(header, "pplbEmpresa", QString(), 15.61, 20.638, italic).width = 113.242;
  report::addLabel(header, "ppLabel3", QStringLiteral("Período:"), 2.117, 25.4, italic);
  report::addLabel(header, "pplbPeriodo", QString(), 15.61, 25.4, italic).width = 67.733;
  rule(header, "ppLine2", 0, 32.808);
  const Font small(QStringLiteral("Arial"), 8);
  // The headings sit between two rules, 0.53 below the one at 32.808 and above the one at 37.306.
  const double top = 33.338;
  report::addLabel(header, "ppLabel4", QStringLiteral("Empresa"), 0.794, top, small);
  report::addLabel(header, "ppLabel5", QStringLiteral("Data"), 13.229, top, small);
  report::addLabel(header, "ppLabel6", QStringLiteral("Chave"), 40.217, top, small);
  report::addLabel(header, "ppLabel7", QStringLiteral("Espécie"), 49.477, top, small);
  report::addLabel(header, "ppLabel8", QStringLiteral("Documento"), 86.519, top, small);
  report::addLabel(header, "ppLabel9", QStringLiteral("Descrição"), 107.95, top, small);
  rule(header, "ppLine3", 0, 37.306);
}

void buildDetail(report::Band& detail) {
  detail.name = QStringLiteral("ppDetailBand1");
  detail.height = 3.704;
  // Each field must end before the next begins. This one ends at 0.529 + 11.113 = 11.642, and DATA
  // starts at 13.229.
  dataText(detail, "ppDBText5", "CODIGO_EMPRESA", 0.529, 11.113, Align::Right);
  dataText(detail, "ppDBText4", "DATA", 13.229, 16.933, Align::Left).displayFormat =
      QStringLiteral("dd/mm/yyyy");
  // Right-aligned, ending at 30.956 + 17.463 = 48.419, just short of ESPECIE at 49.213. That is
  // why its left edge lies well before its heading at 40.217.
  dataText(detail, "ppDBText8", "CHAVE", 30.956, 17.463, Align::Right);
  dataText(detail, "ppDBText6", "ESPECIE", 49.213, 35.983, Align::Left);
  dataText(detail, "ppDBText12", "DOCUMENTO", 86.519, 20.638, Align::Left);
  // The whole description, over as many lines as it needs; the band grows with it.
  auto& memo =
      detail.add<report::DataMemo>(QStringLiteral("ppDBMemo1"), QStringLiteral("DESCRICAO_ERRO"));
  // Ends at 107.95 + 85.461 = 193.411, inside kRightEdge. The text comes from DESCRICAO_ERRO,
  // while the grid shows DESCRICAO, so the query has to supply both fields.
  memo.setGeometry(107.95, 0, 85.461);
  memo.font = Font(QStringLiteral("Arial"), 8);
}

void buildFooter(report::Band& footer) {
  footer.name = QStringLiteral("ppFooterBand1");
  footer.height = 5.027;
  auto& top = footer.add<report::Line>(QStringLiteral("ppLine6"));
  top.acrossBand = true;
  const Font font(QStringLiteral("Arial"), 9);
  const double line = 1.058;
  report::addLabel(footer, "ppLabel28", produtoHost(), 0.529, line, font);
  report::addLabel(footer, "ppLabel29", QStringLiteral("Emissão:"), 138.377, line, font);
  auto& date = footer.add<report::SystemVariable>(QStringLiteral("ppSystemVariable5"),
                                                  report::SystemVariable::Kind::Date);
  date.setGeometry(153.723, line);
  date.font = font;
  report::addLabel(footer, "ppLabel30", QStringLiteral("Pag.:"), 178.859, line, font);
  auto& page = footer.add<report::SystemVariable>(QStringLiteral("ppSystemVariable6"),
                                                  report::SystemVariable::Kind::PageNumber);
  // Left is 0 only because the call needs a value; rightEdge places the number, which grows to the
  // left as it gets more digits.
  page.setGeometry(0, line);
  page.font = font;
  page.alignment = Align::Right;
  page.rightEdge = kRightEdge;
  page.autoSize = true;
}

}  // namespace

// Runs from the constructor after the window title and DS_Inconsistencia are set, as it reads
// both.
void TF_ProcessarContabilizacaoInconsistencia::buildRelatorio() {
  Relatorio = std::make_unique<report::Report>(QStringLiteral("Relatorio"));
  Relatorio->title = windowTitle();
  report::PageSetup& page = Relatorio->page;
  page.paperWidth = 210.079;
  page.paperHeight = 296.863;
  // The printable width is 210.079 - 2 * 6.35 = 197.379, so kRightEdge at 196.85 stays just inside
  // the right margin.
  page.margins = {6.35, 6.35, 6.35, 19.05};  // left, top, right, bottom
  Relatorio->device = report::Device::Screen;
  Relatorio->allowPrintToFile = true;
  buildHeader(Relatorio->pageHeader());
  buildDetail(Relatorio->detail());
  buildFooter(Relatorio->pageFooter());
  Q_Relatorio =
      std::make_unique<report::Pipeline>(DS_Inconsistencia, QStringLiteral("Q_Relatorio"));
  // The report gets a raw pointer; the form keeps ownership of the pipeline through Q_Relatorio.
  Relatorio->setPipeline(Q_Relatorio.get());
  Relatorio->beforePrint = [this](report::Report& sender) { RelatorioBeforePrint(sender); };
}

}  // namespace entrega
