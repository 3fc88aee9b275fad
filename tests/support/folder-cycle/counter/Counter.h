// A folder that uses the one below it: with report/Report.h it closes a cycle that the folder
// cycle check must find.
#pragma once

#include "report/Report.h"
