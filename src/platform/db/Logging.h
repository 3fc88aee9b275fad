// Logging categories of the data engine and the dialect translator, off by default. They log
// statement texts and timings at debug level, never bound values nor passwords; turn them on
// with QT_LOGGING_RULES="entrega.*.debug=true" (docs/architecture.md).
#pragma once

#include <QLoggingCategory>
#include <QString>

namespace db {

Q_DECLARE_LOGGING_CATEGORY(lcDb)          // "entrega.db": statements the engine runs
Q_DECLARE_LOGGING_CATEGORY(lcTranslator)  // "entrega.db.translator": translations made

// `sql` as it may be logged: a password written after IDENTIFIED BY is withheld.
QString loggableSql(const QString& sql);

}  // namespace db
