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
// The name of the warehouse typed in the header (BuscaValor; the key is :1).
QStringList nomeAlmoxarifadoSql();
// The warehouse lookup list.
QString almoxarifadoLookupSql();
// The declaration of materials received: one row per item of the requisition, with the company,
// the employee and his job title, and the quantity returned of each item.
QStringList declaracaoSql();

// Q_DurabilidadeMaterial: the employee's last delivered type 'F' requisition of the material (or
// of its group), the one being delivered left out, with the days since it and the equipment's
// durability; the latest first.
QStringList durabilidadeMaterialSql();
// The current stock of a material in a warehouse.
QStringList estoqueAtualSql();
// Whether a database user may release protective equipment before its durability has run out.
QStringList liberaRequisicaoEpiSql();
// The time limit of a material, in days.
QStringList tempoRequisicaoMaterialSql();
// A row when the requisition waits for its approval in the workflow.
QStringList aprovacaoWorkflowSql();
// The server procedure that records a delivery, and its parameters.
QString confirmaSaidaProcedure();
QStringList confirmaSaidaParams();

}  // namespace entrega::saida
