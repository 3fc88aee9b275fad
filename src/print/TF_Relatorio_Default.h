// TF_Relatorio_Default: the default page layout of the library's list reports. A4 portrait with
// 10 mm margins, Arial 10; a page header with the company logo and a right-aligned title, a page
// footer with the product caption, the printing date and time and the page number; nothing
// printed without data. Derived reports keep these bands and add their own.
#pragma once

#include "platform/report/Report.h"

namespace entrega {

class TF_Relatorio_Default : public report::Report {
 public:
  TF_Relatorio_Default();
  virtual ~TF_Relatorio_Default();

  // Before the report prints: loads the company logo into QRImage1, once for the life of the
  // report (the tag remembers it); a missing or unreadable logo prints nothing, silently.
  virtual void F_Relatorio_DefaultBeforePrint(report::Report& sender);

  report::Band* QRBand2;  // page header
  report::Image* QRImage1;
  report::Label* QRLabel1;  // the title
  report::Shape* QRShape1;
  report::Band* QRBand4;  // page footer
  report::Shape* QRShape2;
  report::Label* QRLabel4;
  report::Label* QRLabel5;
  report::SystemVariable* QRSysData1;
  report::Label* QRLabel6;
  report::SystemVariable* QRSysData2;
};

}  // namespace entrega
