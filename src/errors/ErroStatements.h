// Statements of the error dialog, as it sends them.
#pragma once

#include <QStringList>

namespace entrega::erro {

// The server's translation of an error message; bound: :1, the message.
QStringList mensagemErroSql();
// Records the accounting inconsistencies of the failure being handled, then clears them: each
// block is one line (its pieces joined without line breaks).
QStringList gravaInconsistenciaSql();
QStringList zeraInconsistenciaSql();

}  // namespace entrega::erro
