// How the report engine reaches the user: its windows (its own preview, the print dialog) run
// through the modal runner, and every print asks the print dialog service where to print.
#pragma once

namespace entrega {

// Installs the report engine's hooks; done at library start (and by tests of printing screens).
void installReportHooks();
// Back to the engine's own defaults.
void removeReportHooks();

}  // namespace entrega
