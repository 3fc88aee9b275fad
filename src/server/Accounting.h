// The online accounting integration of deliveries and the session's pending inconsistencies.
#pragma once

#include "SessionState.h"

#include <optional>

namespace server {

// Keeps an inconsistency for PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia.
void recordInconsistency(SessionState& state, const Inconsistency& inconsistency);

// A movement type that posts online (CONTABILIZA_ONLINE = 1) needs its account (CONTA_CONTABIL):
// without it the delivery cannot be posted, the inconsistency is recorded and the delivery
// fails with an error that carries the marker CTB_ONLINE, which the library's error handler
// turns into the inconsistency report.
void checkOnlineAccounting(SessionState& state, qint64 requisitionId, std::optional<qint64> company,
                           std::optional<qint64> movementType, const QString& requisitionLabel);

}  // namespace server
