// TF_Relatorio_Default: the page header and footer, and the logo loaded once.
#include "TF_Relatorio_Default.h"

#include "ReportTexts.h"
#include "data/SharedRoutines.h"

namespace entrega {

namespace {

// Sets up the page header and footer that derived list reports inherit, and loads the company logo
// when printing starts. The constructor creates the elements inside the report's own bands and
// keeps pointers to them, so derived reports can adjust them. The picture is left empty until the
// before-print hook runs, and the logo's tag records that loading was tried.
report::Label& label(report::Band& band, const char* name, const QString& text, double left,
                     double top) {
  auto& l = band.add<report::Label>(QString::fromLatin1(name), text);
  l.setGeometry(left, top);
  return l;
}

// Width is given as 0 because acrossBand makes the line span the band.
report::Shape& rule(report::Band& band, const char* name, double top) {
  auto& s = band.add<report::Shape>(QString::fromLatin1(name), report::Shape::Kind::HorizontalLine);
  s.setGeometry(0, top, 0, 0);
  s.acrossBand = true;
  return s;
}

}  // namespace

TF_Relatorio_Default::TF_Relatorio_Default()
    : report::Report(QStringLiteral("F_Relatorio_Default")) {
  page.setMargins(10);
  printIfEmpty = false;
  const report::Font base(QStringLiteral("Arial"), 10);

  QRBand2 = &pageHeader();
  QRBand2->name = QStringLiteral("QRBand2");
  QRBand2->height = 14.82;
  QRBand2->printOnFirstPage = true;
  QRImage1 = &QRBand2->add<report::Image>(QStringLiteral("QRImage1"));
  // The box ends at 0.53 + 12.44 = 12.97, level with the rule at 12.96; a taller logo box would
  // cross it.
  QRImage1->setGeometry(0.53, 0.53, 38.63, 12.44);
  QRImage1->stretch = true;
  QRLabel1 = &label(*QRBand2, "QRLabel1", QStringLiteral("Título do Relatório"), 0, 5.29);
  QRLabel1->font = report::Font(QStringLiteral("Tahoma"), 14);
  QRLabel1->alignment = report::Align::Right;
  // The band alignment puts the title at the right, so the left of 0 given above has no say.
  QRLabel1->bandAlign = report::BandAlign::Right;
  QRShape1 = &rule(*QRBand2, "QRShape1", 12.96);

  QRBand4 = &pageFooter();
  QRBand4->name = QStringLiteral("QRBand4");
  QRBand4->height = 9.0;
  QRBand4->printOnLastPage = true;
  QRShape2 = &rule(*QRBand4, "QRShape2", 0);
  QRLabel4 = &label(*QRBand4, "QRLabel4", produtoHost(), 0.53, 1.06);
  QRLabel5 = &label(*QRBand4, "QRLabel5", QStringLiteral("Emissão:"), 112.45, 1.06);
  QRSysData1 = &QRBand4->add<report::SystemVariable>(QStringLiteral("QRSysData1"),
                                                     report::SystemVariable::Kind::DateTime);
  QRSysData1->setGeometry(128.06, 1.06, 31.75);
  QRLabel6 = &label(*QRBand4, "QRLabel6", QStringLiteral("Página:"), 167.22, 1.06);
  QRSysData2 = &QRBand4->add<report::SystemVariable>(QStringLiteral("QRSysData2"),
                                                     report::SystemVariable::Kind::PageNumber);
  QRSysData2->setGeometry(0, 1.06);
  QRSysData2->alignment = report::Align::Right;
  QRSysData2->bandAlign = report::BandAlign::Right;
  // The casts give the list one element type, as labels and system variables are different
  // classes. The title is left out and keeps its Tahoma 14.
  for (auto* text :
       {static_cast<report::TextElement*>(QRLabel4), static_cast<report::TextElement*>(QRLabel5),
        static_cast<report::TextElement*>(QRSysData1), static_cast<report::TextElement*>(QRLabel6),
        static_cast<report::TextElement*>(QRSysData2)})
    text->font = base;

  // The call is virtual, so an override in a derived report is reached. Assigning another function
  // to beforePrint replaces this one, and the logo is then loaded only if the new function calls
  // the method itself.
  beforePrint = [this](report::Report& sender) { F_Relatorio_DefaultBeforePrint(sender); };
}

TF_Relatorio_Default::~TF_Relatorio_Default() = default;

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint(report::Report&) {
  // A hidden logo returns before the tag is set, so it can still be loaded if made visible for a
  // later printing.
  if (!QRImage1->visible || QRImage1->tag != 0) return;
  // Set before the attempt, so a load that fails is not repeated at the next printing.
  QRImage1->tag = 1;
  try {
    QRImage1->picture = LogotipoEmpresa();
  } catch (...) {
    // The report prints without the logo.
  }
}

}  // namespace entrega
