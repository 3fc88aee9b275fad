// The font families a report names (the designer's Windows families) and the metric-compatible
// families that stand in for them here, so that positions and line breaks hold on every device.
#pragma once

#include <QString>

namespace report {

// The family that draws `family`: its stand-in when one is installed, else `family` itself.
// Fonts a stand-in needs from outside the system's font folders are loaded on first use.
QString printFamily(const QString& family);

}  // namespace report
