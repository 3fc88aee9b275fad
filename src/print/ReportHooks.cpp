// The report engine's hooks on the UI layer's modal runner and print dialog service.
#include "ReportHooks.h"

#include "platform/report/Output.h"
#include "platform/ui/Modal.h"
#include "platform/ui/PrintDialogs.h"

#include <QPrinter>

namespace entrega {

void installReportHooks() {
  report::hooks().modal = [](QDialog& dialog) { ui::execModal(dialog); };
  report::hooks().printDialog = [](QPrinter& printer, bool allowPrintToFile) {
    ui::PrintRequest request;
    request.allowPrintToFile = allowPrintToFile;
    return ui::setUpPrinter(printer, request);
  };
}

void removeReportHooks() {
  report::hooks() = {};
}

}  // namespace entrega
