// Statements of the connection data module.
#include "DataModuleStatements.h"

namespace entrega::data {

QStringList setNlsParametersSql() {
  return {QStringLiteral("BEGIN ORVEX.SET_NLS_PARAMETERS; END;")};
}

QStringList setEmpresaSql() {
  return {QStringLiteral("BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(:empresa); END;")};
}

}  // namespace entrega::data
