// Statements of the employee voucher, as the form sends them.
#pragma once

#include <QString>
#include <QStringList>

namespace entrega::vale {

// The employee's total per cost object for a period (Q_Vale_Funcionario).
QStringList valeFuncionarioSql();
// The same restricted to one document of one kind (Q_Vale_Documentos).
QStringList valeDocumentosSql();
// The employee's total per material, with one installment each (Q_Item_Vale_Funcionario).
QStringList itemValeFuncionarioSql();
// The insert of one installment (Q_Grava_Vales).
QStringList gravaValesSql();
// The installments stored for a year, document and material (0: the document's set, stored
// without a material), in their order.
QStringList valesGravadosSql();
// The employee's name.
QStringList nomeFuncionarioSql();
// The employee of a document of a kind.
QStringList documentoSql();
// The employee lookup list.
QString funcionarioLookupSql();

}  // namespace entrega::vale
