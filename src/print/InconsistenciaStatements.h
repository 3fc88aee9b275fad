// Statements of the accounting inconsistency report, as it sends them.
#pragma once

#include <QStringList>

namespace entrega::inconsistencia {

// Every column of the table, and the description cut to what a grid cell can show.
QStringList inconsistenciasSql();

}  // namespace entrega::inconsistencia
