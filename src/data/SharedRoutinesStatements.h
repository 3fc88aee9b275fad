// Statements of the shared database routines (SharedRoutines.h), as the routines send them.
#pragma once

#include <QStringList>

namespace entrega::data {

QStringList dataHoraServidorSql();
QStringList usuarioBancoSql();
QStringList empresaAtualSql();
// Bound: :empresa.
QStringList nomeEmpresaSql();
QStringList logotipoEmpresaSql();
// `column` is pasted into the statement: callers pass fixed setting names only.
QStringList valorConfiguracaoSql(const QString& column);
// The select on its first line, the predicate (when given) on a second one; the key is bound as
// :1. The names and the predicate are pasted: callers pass fixed texts only.
QStringList buscaValorSql(const QString& table, const QString& column, const QString& keyColumn,
                          const QString& predicate);
// The connection parameters the host leaves in the session table, and their deletion; on a
// shared server only the rows of the session itself.
QStringList sessaoBdeSql(bool sharedServer);
QStringList apagaSessaoBdeSql(bool sharedServer);
// Bound: :ACAO and :FORM.
QStringList temPermissaoSql();

}  // namespace entrega::data
