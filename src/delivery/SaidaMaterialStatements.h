// Statements of the delivery screen, as the screen sends them. Each carries the program tag
// right after its leading keyword.
#pragma once

#include <QStringList>

namespace entrega::saida {

// The requisition header (at most one row).
QStringList requisicaoSql();
// The approved items of a requisition with the current stock of each; set before every load.
QStringList itemRequisicaoSql();
// The update statements of the cached item changes.
QStringList itemModifySql();
QStringList itemInsertSql();
QStringList itemDeleteSql();
// The company's materials parameters.
QStringList parametrosSql();
// The name of an employee.
QStringList nomeFuncionarioSql();
// The warehouse lookup list.
QString almoxarifadoLookupSql();
// The declaration of materials received: one row per item of the requisition, with the company,
// the employee and his job title, and the quantity returned of each item.
QStringList declaracaoSql();

}  // namespace entrega::saida
