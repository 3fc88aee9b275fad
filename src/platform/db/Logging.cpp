// The engine's logging category and the statement text it may log.
#include "Logging.h"

#include <QRegularExpression>

namespace db {

Q_LOGGING_CATEGORY(lcDb, "entrega.db", QtWarningMsg)

QString loggableSql(const QString& sql) {
  // A bind variable (":name") is no secret; anything else written there is.
  static const QRegularExpression written(
      QStringLiteral("(\\bIDENTIFIED\\s+BY\\s+)(?!:)(\"[^\"]*\"?|\\S+)"),
      QRegularExpression::CaseInsensitiveOption);
  QString text = sql;
  return text.replace(written, QStringLiteral("\\1***"));
}

}  // namespace db
