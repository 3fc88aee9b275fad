// Statements of the label reading dialog, as the dialog sends them.
#pragma once

#include <QStringList>

namespace entrega::etiqueta {

// The item of the loaded requisition for one material, with the material's name (at most one
// row). Parameters ANO_REQUISICAO, NUMERO_REQUISICAO, CODIGO_MATERIAL.
QStringList itemRequisicaoSql();
// Adds the quantity of one read (negative for a reversal) to the item's withdrawn quantity,
// unless the new quantity would fall below zero or pass the approved quantity: then no row
// changes. Parameters QUANTIDADE_RETIRADA, ANO_REQUISICAO, NUMERO_REQUISICAO, CODIGO_MATERIAL.
QStringList incrementoSql();
// The reader's settings for a company and a workstation. Parameters codigo_empresa, estacao.
QStringList parametroPerifericosSql();

}  // namespace entrega::etiqueta
