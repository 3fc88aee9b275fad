// Text for a printer that knows only plain ASCII: accented letters become their plain letters.
#pragma once

#include <QByteArray>
#include <QString>

namespace textprint {

// "Funcionário" gives "Funcionario", "AÇÃO" gives "ACAO", "º" and "ª" give "o" and "a"; any
// other character outside ASCII becomes "?", and control characters become blanks, so that a
// text can never carry printer commands of its own.
QByteArray transliterate(const QString& text);

}  // namespace textprint
