// The translation cache and the storage names of server objects.
#include "Translator.h"

#include "platform/db/Logging.h"

#include <QElapsedTimer>
#include <algorithm>

namespace db {
Q_LOGGING_CATEGORY(lcTranslator, "entrega.db.translator", QtWarningMsg)
}

namespace db::sqlite {

// The dot stays inside the quotes, so SQLite sees one identifier and not a schema and a table. A
// quote within the name is doubled.
QString storageName(const QString& upperQualifiedName) {
  QString escaped = upperQualifiedName;
  escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// At least one entry is allowed, so the eviction loop in get() does not drop the entry just added.
TranslationCache::TranslationCache(int capacity) : capacity_(std::max(1, capacity)) {}

std::shared_ptr<const Translation> TranslationCache::get(const QString& oracleSql,
                                                         const Catalog& catalog) {
  {
    std::lock_guard lock(mutex_);
    // Both containers are emptied together, since entries_ holds iterators into recent_.
    if (version_ != catalog.version()) {
      entries_.clear();
      recent_.clear();
      version_ = catalog.version();
    }
    if (auto it = entries_.constFind(oracleSql); it != entries_.constEnd()) {
      // splice() relinks the node without copying it, so the iterator stored in entries_ stays
      // valid.
      recent_.splice(recent_.begin(), recent_, it.value());  // now the most recently used
      return it.value()->translation;
    }
  }
  // Translate outside the lock; a concurrent duplicate is harmless.
  QElapsedTimer timer;
  timer.start();
  // If translate() raises, nothing has been stored, and the same text is translated again on the
  // next call.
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
  // The version is compared again because the catalog may have changed while the lock was
  // released; such a result is returned but not kept. The contains() test stops a second list node
  // for a text another thread has stored meanwhile.
  if (version_ == catalog.version() && !translation->holdsSecret && !entries_.contains(oracleSql)) {
    recent_.push_front({oracleSql, translation});
    entries_.insert(oracleSql, recent_.begin());
    while (int(recent_.size()) > capacity_) {
      // The key is read from the last node, so it has to leave the hash before the node is
      // destroyed.
      entries_.remove(recent_.back().sql);
      recent_.pop_back();
    }
  }
  return translation;
}

void TranslationCache::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
  recent_.clear();
}

QStringList TranslationCache::texts() const {
  std::lock_guard lock(mutex_);
  QStringList out;
  for (const Entry& entry : recent_) {
    out << entry.sql;
    for (const Step& step : entry.translation->steps) out << step.sql;
  }
  return out;
}

int TranslationCache::size() const {
  std::lock_guard lock(mutex_);
  return int(recent_.size());
}

}  // namespace db::sqlite
