// The layout pass that turns a report and its pipeline into pages.
#pragma once

#include "Page.h"

namespace report {

class Report;

// Runs the report's events and bands in printing order and returns every page. Bands that do
// not fit above the page footer move to a new page (a band taller than a whole page prints on a
// page of its own and runs over); page numbers and counts are filled in at the end.
Document layoutReport(Report& report);

}  // namespace report
