// Statements of the shared database routines.
#include "SharedRoutinesStatements.h"

namespace entrega::data {

// Builds the SQL texts that the shared routines run, without touching the database. Values are
// left as named parameters for the caller to bind, while table and column names are joined into
// the text. The column aliases are part of the contract, since the routines look results up by
// them.
QStringList dataHoraServidorSql() {
  return {QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")};
}

QStringList usuarioBancoSql() {
  // USER is a reserved word in Oracle, so the alias needs its quotes.
  return {QStringLiteral("select user \"USER\" from dual")};
}

QStringList empresaAtualSql() {
  return {QStringLiteral("select ORVEX.PKG_ORVEX.Get_Empresa EMPRESA from dual")};
}

QStringList nomeEmpresaSql() {
  return {QStringLiteral(
      "select RAZAO_SOCIAL NOME from ORVEX_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")};
}

QStringList logotipoEmpresaSql() {
  return {QStringLiteral("SELECT LOGOTIPO FROM ORVEX_FIS.EMPRESA"),
          QStringLiteral(" WHERE CODIGO_EMPRESA = ORVEX.PKG_ORVEX.GET_EMPRESA")};
}

QStringList valorConfiguracaoSql(const QString& column) {
  return {QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ORVEX.CONFIG_ORVEX")};
}

QStringList buscaValorSql(const QString& table, const QString& column, const QString& keyColumn,
                          const QString& predicate) {
  QStringList lines{QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table +
                    QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = :1")};
  // The parentheses keep an OR inside the predicate from bypassing the key condition: "A = 1 OR B
  // = 2" still applies only to rows matching :1.
  if (!predicate.isEmpty()) lines << QStringLiteral("AND (") + predicate + QStringLiteral(")");
  return lines;
}

QStringList sessaoBdeSql(bool sharedServer) {
  // In LIKE the asterisks are literal and only % is a wildcard. The order by n_value fixes the
  // order of the lines ParametrosSessaoBDE returns.
  return {sharedServer ? QStringLiteral("select * from orvex.orvex_session where name like "
                                        "'*BDE*%' and session_id = sys_context('USERENV', "
                                        "'SESSIONID') order by n_value")
                       : QStringLiteral("select * from orvex.orvex_session where name like "
                                        "'*BDE*%' order by n_value")};
}

QStringList apagaSessaoBdeSql(bool sharedServer) {
  // The filter must match the one in sessaoBdeSql, so that the rows deleted are those the caller
  // has just read.
  return {sharedServer ? QStringLiteral("delete from orvex.orvex_session where name like '*BDE*%' "
                                        "and session_id = sys_context('USERENV', 'SESSIONID')")
                       : QStringLiteral("delete orvex.orvex_session where name like '*BDE*%'")};
}

QStringList temPermissaoSql() {
  return {QStringLiteral("SELECT ORVEX.TEM_PERMISSAO(:ACAO, :FORM) PERMITIDO FROM DUAL")};
}

}  // namespace entrega::data
