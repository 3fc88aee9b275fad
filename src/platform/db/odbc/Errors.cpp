// ODBC diagnostics mapped to the engine's error.
#include "Errors.h"

#include "../sqlite/OracleErrors.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace db::odbc {

namespace {

// The SQLite ODBC driver widens the bytes of SQLite's UTF-8 messages one by one: "não" arrives
// as "nÃ£o". Such a text is read again as the UTF-8 it was.
QString repairedUtf8(const QString& text) {
  for (QChar c : text)
    if (c.unicode() > 0xff) return text;
  const QByteArray bytes = text.toLatin1();
  QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = decode(bytes);
  return decode.hasError() ? text : decoded;
}

// "[unixODBC][Driver Manager]Connection not open" -> "Connection not open"; the SQLite ODBC
// driver also ends its texts with the SQLite result code: "no such table: X (1)".
QString serverText(const QString& text, Dialect dialect) {
  static const QRegularExpression tags(QStringLiteral("^(\\[[^\\]]*\\])+"));
  static const QRegularExpression resultCode(QStringLiteral("\\s\\(\\d+\\)$"));
  QString t = text;
  t.remove(tags);
  if (dialect == Dialect::Sqlite) {
    t.remove(resultCode);
    t = repairedUtf8(t);
  }
  return t.trimmed();
}

bool isConnectionState(const QString& state) {
  return state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("IM")) ||
         state == QLatin1String("HYT00") || state == QLatin1String("HYT01");
}

ErrorCategory categoryOfState(const QString& state) {
  if (isConnectionState(state)) return ErrorCategory::Connection;
  if (state.startsWith(QLatin1String("28"))) return ErrorCategory::Auth;
  if (state.startsWith(QLatin1String("23"))) return ErrorCategory::Constraint;
  if (state.startsWith(QLatin1String("22"))) return ErrorCategory::Conversion;
  if (state == QLatin1String("42S02") || state == QLatin1String("42S22"))
    return ErrorCategory::NotFound;
  if (state.startsWith(QLatin1String("42"))) return ErrorCategory::Syntax;
  return ErrorCategory::Other;
}

}  // namespace

DatabaseError errorOf(const QVector<Diagnostic>& records, Dialect dialect,
                      const QString& dataSource) {
  if (records.isEmpty())
    return DatabaseError(QStringLiteral("The ODBC driver reported a failure without a message"), 0,
                         ErrorCategory::Other);
  // Warnings (class 01) may come before the error itself.
  QVector<Diagnostic> errors;
  for (const Diagnostic& d : records)
    if (!d.sqlState.startsWith(QLatin1String("01"))) errors.append(d);
  if (errors.isEmpty()) errors = records;
  const Diagnostic& first = errors.first();
  QStringList lines;
  for (const Diagnostic& d : errors) lines << serverText(d.text, dialect);
  QString text = lines.join(QLatin1Char('\n'));
  int code = 0;
  // ODBC hands over the server's failure as text only: its ORA- number is read from there.
  static const QRegularExpression oracle(QStringLiteral("ORA-(\\d{5})"));
  if (dialect == Dialect::Sqlite) {
    static const QRegularExpression leading(QStringLiteral("^ORA-(\\d{5})"));
    const QRegularExpressionMatch raised = leading.match(lines.first());
    const sqlite::OracleMessage m = sqlite::oracleMessageOf(
        lines.first(), first.nativeCode, raised.hasMatch() ? raised.captured(1).toInt() : 0);
    code = m.code;
    lines.first() = m.text;
    text = lines.join(QLatin1Char('\n'));
  } else if (const QRegularExpressionMatch m = oracle.match(text); m.hasMatch()) {
    code = m.captured(1).toInt();
    text = text.mid(m.capturedStart());  // the server's own lines
  }
  if (code == 0 && dialect == Dialect::Oracle) code = first.nativeCode;

  ErrorCategory category = categoryOfState(first.sqlState);
  if (category == ErrorCategory::Other || category == ErrorCategory::Syntax)
    if (const ErrorCategory byCode = sqlite::categoryOfOracleCode(code);
        byCode != ErrorCategory::Other)
      category = byCode;
  // Whatever keeps a connection from opening (a driver that cannot be loaded says only 01000).
  if (!dataSource.isEmpty() && category != ErrorCategory::Auth)
    category = ErrorCategory::Connection;
  // With no server at hand to translate it, the user reads the first line.
  if (category == ErrorCategory::Connection) {
    const QString where = dataSource.isEmpty()
                              ? QString()
                              : QStringLiteral(" (fonte de dados ODBC \"%1\")").arg(dataSource);
    text = QStringLiteral("Sem conexão com o banco de dados%1.\n").arg(where) + text;
  } else if (category == ErrorCategory::Auth) {
    text = QStringLiteral("Usuário ou senha inválidos.\n") + text;
  }
  return DatabaseError(text, code, category, first.sqlState);
}

void raise(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, Dialect dialect,
           const QString& dataSource) {
  if (rc == SQL_INVALID_HANDLE)
    throw DatabaseError(QStringLiteral("Sem conexão com o banco de dados.\nInvalid ODBC handle"), 0,
                        ErrorCategory::Connection);
  throw errorOf(diagnosticsOf(type, handle), dialect, dataSource);
}

}  // namespace db::odbc
