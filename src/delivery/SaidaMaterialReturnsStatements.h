// Statements of the delivery screen's returns panel: the employee's open account entries (all of
// them, or only those of the material groups of the requisition), the return-type lookup and
// the block that marks one entry as returned.
#pragma once

#include <QString>
#include <QStringList>

namespace entrega::saida {

// The employee's entries not yet returned whose material group occurs among the requisition's
// items. Parameters :p_ano_requisicao and :p_numero_requisicao (each used twice).
QStringList materialDevolverRequisicaoSql();
// Every entry of the employee not yet returned. Same parameters.
QStringList materialDevolverTodosSql();
// The return types of company `empresa`, for the lookup ("Código", "Tipo Devolução"). The code
// is a number the server gave, written in its shortest form.
QString tipoDevolucaoLookupSql(double empresa);
// Marks the entry :sequencial_material as returned by the session's user now, with the type
// :id_tipo_devolucao, and commits. An entry already returned is left as it is.
QStringList devolverMaterialSql();
// The description of a return type (BuscaValor; the key is :1).
QStringList descricaoTipoDevolucaoSql();

}  // namespace entrega::saida
