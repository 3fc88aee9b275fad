// One run of the host: the session, the library's three calls in order, and the script player
// when a script is given.
#pragma once

#include "HostOptions.h"

namespace host {

// Runs the host with a QApplication already created. Returns the exit status: 0 success (every
// step passed), 1 a failed step or a failure of the host, 2 a usage error (missing files, a
// script that does not parse). Messages go to standard error; dumps to standard output.
int runHost(const HostOptions& options);

}  // namespace host
