// Shared database and environment routines.
#include "SharedRoutines.h"

#include "SharedRoutinesStatements.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"

#include <QSysInfo>
#include <optional>

namespace entrega {

namespace {

// Only the first row matters to these routines; no row gives null.
QVariant firstValue(db::Query& q, const QString& column) {
  q.open();
  if (q.isEmpty()) return {};
  return column.isEmpty() ? q.field(0).value() : q.fieldByName(column).value();
}

std::function<QDateTime()>& localClock() {
  static std::function<QDateTime()> clock;
  return clock;
}

}  // namespace

QDateTime DataHoraServidor() {
  auto q = db::makeTempQuery();
  q->setSql(data::dataHoraServidorSql());
  return firstValue(*q, QStringLiteral("Data")).toDateTime();
}

QString UsuarioBanco() {
  auto q = db::makeTempQuery();
  q->setSql(data::usuarioBancoSql());
  return firstValue(*q, QStringLiteral("USER")).toString();
}

QVariant EmpresaAtual() {
  auto q = db::makeTempQuery();
  q->setSql(data::empresaAtualSql());
  const QVariant v = firstValue(*q, QStringLiteral("EMPRESA"));
  return QVariant(qint64(db::isNull(v) ? 0 : v.toDouble()));
}

QString NomeEmpresa(double codigoEmpresa) {
  if (codigoEmpresa <= 0) return QStringLiteral("<Todas>");
  auto q = db::makeTempQuery();
  q->setSql(data::nomeEmpresaSql());
  q->paramByName(QStringLiteral("empresa")).setAsFloat(codigoEmpresa);
  return db::upperAscii(firstValue(*q, QStringLiteral("NOME")).toString());
}

QImage LogotipoEmpresa() {
  try {
    auto q = db::makeTempQuery();
    q->setSql(data::logotipoEmpresaSql());
    const QVariant v = firstValue(*q, QStringLiteral("LOGOTIPO"));
    if (db::isNull(v)) return {};
    return QImage::fromData(v.toByteArray());
  } catch (...) {
    return {};  // a missing or unreadable logo leaves the area empty, without a message
  }
}

QVariant ValorConfiguracao(const QString& column) {
  auto q = db::makeTempQuery();
  q->setSql(data::valorConfiguracaoSql(column));
  return firstValue(*q, QString());
}

QVariant BuscaValor(const QString& table, const QString& column, const QString& keyColumn,
                    const QString& predicate, const QVariant& keyValue) {
  return BuscaValor(data::buscaValorSql(table, column, keyColumn, predicate), keyValue);
}

QVariant BuscaValor(const QStringList& sql, const QVariant& keyValue) {
  auto q = db::makeTempQuery();
  q->setSql(sql);
  db::Param& key = q->paramByName(QStringLiteral("1"));
  if (db::isNull(keyValue))
    key.setAsString(QString());
  else if (keyValue.typeId() == QMetaType::Double)
    key.setAsString(db::floatToStr(keyValue.toDouble()));
  else
    key.setAsString(keyValue.toString());
  return firstValue(*q, QString());
}

namespace {

// Whether two different values of a field show different texts. A number against no value
// always does (a number's text is never empty): no need to format it.
bool differsInText(const db::Field& f, const QVariant& now, const QVariant& before) {
  const bool nowNull = db::isNull(now);
  if (nowNull != db::isNull(before) && (nowNull ? before : now).typeId() == QMetaType::Double)
    return true;
  return f.textOf(now) != f.textOf(before);
}

}  // namespace

bool DataSetAlterado(const db::DataSet* dataSet) {
  if (!dataSet || !dataSet->active() || dataSet->isEmpty()) return false;
  const auto state = dataSet->state();
  for (int i = 0; i < dataSet->fieldCount(); ++i) {
    const db::Field& f = dataSet->field(i);
    if (f.isBlob()) {
      if (f.blobModified()) return true;
      continue;
    }
    if (state == db::DataSet::State::Edit) {
      const QVariant now = f.newValue();
      const QVariant before = f.oldValue();
      if (now != before && differsInText(f, now, before)) return true;  // equal values: same text
    } else if (state == db::DataSet::State::Insert) {
      if (!f.isNull()) return true;
    }
  }
  return false;
}

QString NomeTerminal() {
  const QString raw = qEnvironmentVariable("ClientName");
  const QString name = raw.trimmed();
  const bool unusable = name.isEmpty() || name == QLatin1String("Console") ||
                        name == QLatin1String("MS Sans Serif") || name.size() < 4 ||
                        raw.contains(QLatin1Char('?')) || raw.contains(QChar(0xFF));
  if (!unusable) return db::upperAscii(name);
  // The computer name as the host reads it: a 16-character buffer, so at most 15 characters.
  QString computer = QSysInfo::machineHostName();
  computer = computer.section(QLatin1Char('.'), 0, 0).left(15);
  return db::upperAscii(computer);
}

QString ParametrosSessaoBDE() {
  static const QString kMarker = QStringLiteral("*BDE*");
  const QString alias = QStringLiteral("data_base");
  db::Database& database = db::databaseFor(alias);
  // The embedded server keeps a copy of the session table for each connection. A shared server
  // keeps one for every session: there the session reads and deletes only its own rows, in one
  // transaction, so that rows another session writes meanwhile are neither read nor deleted.
  const bool shared = database.connection().serverKind() == db::ServerKind::Shared;
  std::optional<db::SavepointGuard> transaction;
  if (shared) transaction.emplace(database, QStringLiteral("sessao_bde"));
  auto q = db::makeTempQuery(alias);
  q->setSql(data::sessaoBdeSql(shared));
  q->open();
  QStringList lines;
  for (; !q->eof(); q->next()) {
    QString name = q->fieldByName(QStringLiteral("name")).asString();
    name.remove(kMarker, Qt::CaseSensitive);
    lines << name + QLatin1Char('=') + q->fieldByName(QStringLiteral("c_value")).asString();
  }
  q->close();
  q->setSql(data::apagaSessaoBdeSql(shared));
  q->execSql();
  if (transaction) transaction->release();
  return lines.join(QLatin1Char('\n'));
}

bool TemPermissao(const QString& action, const QString& formName) {
  // The rights live on the server (ORVEX.DIREITO_USUARIO); its routine answers for the session's
  // user, so the library keeps no rights of its own.
  auto q = db::makeTempQuery();
  q->setSql(data::temPermissaoSql());
  q->paramByName(QStringLiteral("ACAO")).setAsString(action);
  q->paramByName(QStringLiteral("FORM")).setAsString(formName);
  return firstValue(*q, QStringLiteral("PERMITIDO")).toDouble() == 1;
}

QDateTime localNow() {
  const auto& clock = localClock();
  return clock ? clock() : QDateTime::currentDateTime();
}

void setLocalClock(std::function<QDateTime()> clock) {
  localClock() = std::move(clock);
}

}  // namespace entrega
