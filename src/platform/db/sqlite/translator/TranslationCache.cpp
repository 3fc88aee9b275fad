// The translation cache and the storage names of server objects.
#include "Translator.h"

#include "platform/db/Logging.h"

#include <QElapsedTimer>

namespace db {
Q_LOGGING_CATEGORY(lcTranslator, "entrega.db.translator", QtWarningMsg)
}

namespace db::sqlite {

QString storageName(const QString& upperQualifiedName) {
  QString escaped = upperQualifiedName;
  escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + escaped + QLatin1Char('"');
}

std::shared_ptr<const Translation> TranslationCache::get(const QString& oracleSql,
                                                         const Catalog& catalog) {
  {
    std::lock_guard lock(mutex_);
    if (version_ != catalog.version()) {
      entries_.clear();
      version_ = catalog.version();
    }
    if (auto it = entries_.constFind(oracleSql); it != entries_.constEnd()) return it.value();
  }
  // Translate outside the lock; a concurrent duplicate is harmless.
  QElapsedTimer timer;
  timer.start();
  auto translation = std::make_shared<const Translation>(translate(oracleSql, catalog));
  if (lcTranslator().isDebugEnabled()) {
    QStringList steps;
    for (const Step& step : translation->steps) steps << step.sql;
    if (translation->holdsSecret)
      qCDebug(lcTranslator) << "translated a statement holding a password (not shown) in"
                            << timer.elapsed() << "ms";
    else
      qCDebug(lcTranslator).noquote()
          << "translated:" << oracleSql << "->" << steps.join(QStringLiteral(" ; ")) << "|"
          << timer.elapsed() << "ms";
  }
  std::lock_guard lock(mutex_);
  if (version_ == catalog.version() && !translation->holdsSecret)
    entries_.insert(oracleSql, translation);
  return translation;
}

void TranslationCache::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

QStringList TranslationCache::texts() const {
  std::lock_guard lock(mutex_);
  QStringList out;
  for (auto it = entries_.constBegin(); it != entries_.constEnd(); ++it) {
    out << it.key();
    for (const Step& step : it.value()->steps) out << step.sql;
  }
  return out;
}

int TranslationCache::size() const {
  std::lock_guard lock(mutex_);
  return int(entries_.size());
}

}  // namespace db::sqlite
