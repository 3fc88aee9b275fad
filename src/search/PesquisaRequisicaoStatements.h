// Statements of the requisition search: the six lists (served, not served or all, each without
// or with a period) and the statements its material, authoriser and warehouse lookups show.
#pragma once

#include <QString>
#include <QStringList>

namespace entrega::pesquisa {

// Which requisitions a list holds, in the order of the dialog's radio group.
enum class Atendimento { Atendidas = 0, NaoAtendidas = 1, Todas = 2 };

// One row per requisition: NUMERO_REQUISICAO, ANO_REQUISICAO, DATA, ATENDIDA, AUTORIZANTE,
// TIPO_REQUISICAO (in this order), ordered by date, number and year. Parameters :AUTORIZANTE
// ('N' for any), :MATERIAL and :ALMOXARIFADO (0 for any) and, with a period, :DATA_INICIAL and
// :DATA_FINAL. Served and all requisitions are found through their items (so one without items
// never shows); the not served ones through any item or their destination warehouse.
QStringList requisicoesSql(Atendimento atendimento, bool periodo);

// The material lookup ("Código", "Material"), ordered by name.
QString materialLookupSql();
// The authoriser lookup of the simple search dialog, filtered by :WordSearch.
QStringList autorizanteLookupSql();
// The names shown beside the material and warehouse codes of the filters (BuscaValor; the key
// is :1).
QStringList nomeMaterialSql();
QStringList nomeAlmoxarifadoSql();
// The warehouse lookup ("Código", "Almoxarifado"), ordered by code.
QString almoxarifadoLookupSql();

}  // namespace entrega::pesquisa
