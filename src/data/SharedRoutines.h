// Small reads from the server and the environment that the screens share: the server clock, the
// connected user, the current company, configuration values, a single-value lookup, the client
// terminal's name and the connection parameters the host leaves for the library. Each database
// routine runs one statement on a temporary query on the alias Data_Base and frees it.
#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace db {
class DataSet;
}

namespace entrega {

QDateTime DataHoraServidor();
QString UsuarioBanco();
QVariant EmpresaAtual();
QString NomeEmpresa(double codigoEmpresa);
// The company logo, or a null image when there is none or it cannot be read.
QImage LogotipoEmpresa();
// `column` is pasted into the statement: callers pass fixed setting names only.
QVariant ValorConfiguracao(const QString& column);
// `table`, `column`, `keyColumn` and `predicate` are pasted into the statement: callers pass
// fixed names only. The key value always travels as a bound parameter.
QVariant BuscaValor(const QString& table, const QString& column, const QString& keyColumn,
                    const QString& predicate, const QVariant& keyValue);
// The same with the statement a screen keeps (see data::buscaValorSql).
QVariant BuscaValor(const QStringList& sql, const QVariant& keyValue);
bool DataSetAlterado(const db::DataSet* dataSet);
QString NomeTerminal();
// The connection parameters the host left in orvex.orvex_session, read once: the rows are
// deleted. On a shared server only the rows of this session (column SESSION_ID) count.
QString ParametrosSessaoBDE();
bool TemPermissao(const QString& action, const QString& formName);

// The local clock the screens compare with the server's; tests may fix it.
QDateTime localNow();
void setLocalClock(std::function<QDateTime()> clock);  // an empty function restores it

}  // namespace entrega
