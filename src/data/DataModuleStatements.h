// Statements the connection data module sends right after a connection opens.
#pragma once

#include <QStringList>

namespace entrega::data {

// The session's date and number formats.
QStringList setNlsParametersSql();
// Makes :empresa the session's company.
QStringList setEmpresaSql();

}  // namespace entrega::data
