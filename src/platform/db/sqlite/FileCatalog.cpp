// The translator's catalog of a server file and the value kinds of declared column types.
#include "FileCatalog.h"

namespace db::sqlite {

namespace {

// Answers which schemas, columns and routines a server file has, querying it through the caller's
// reader on first need and keeping the answers until objectsChanged. Routines are fixed at
// construction and read without a lock, while mutex_ guards the two caches. Versions are drawn
// from this one counter, so two catalogs in the process do not share a number and cached
// translations can be told apart.
std::atomic<quint64> nextCatalogVersion{1};

}  // namespace

FileCatalog::FileCatalog(const QVector<RoutineInfo>& routines) : version_(nextCatalogVersion++) {
  for (const RoutineInfo& r : routines) routines_.insert(r.name.toUpper(), r);
}

void FileCatalog::objectsChanged() {
  version_ = nextCatalogVersion++;
  std::lock_guard lock(mutex_);
  columns_.clear();
  schemas_.clear();
}

const RoutineInfo* FileCatalog::routine(const QString& name) const {
  // The key must already be in upper case. The pointer stays valid as long as the catalog, since
  // routines_ does not change after construction.
  auto it = routines_.constFind(name);
  return it == routines_.constEnd() ? nullptr : &it.value();
}

bool FileCatalog::isSchema(const QString& name, const CatalogReader& read) {
  std::lock_guard lock(mutex_);
  // An empty set means nothing was read yet. SYS goes in first, so a filled set is never empty and
  // the query is not repeated until objectsChanged clears it.
  if (schemas_.isEmpty()) {
    schemas_.insert(QStringLiteral("SYS"));
    for (auto it = routines_.cbegin(); it != routines_.cend(); ++it)
      if (it.key().contains(QLatin1Char('.')))
        schemas_.insert(it.key().section(QLatin1Char('.'), 0, 0));
    // Objects of a schema are stored under their qualified names ("ORVEX_MAT.REQUISICAO").
    const auto rows = read(
        "SELECT name FROM sqlite_master WHERE type IN ('table','view') AND instr(name,'.')>0", {});
    for (const QStringList& row : rows)
      schemas_.insert(row.value(0).section(QLatin1Char('.'), 0, 0).toUpper());
  }
  return schemas_.contains(name);
}

std::optional<QVector<ColumnDef>> FileCatalog::columns(const QString& name,
                                                       const CatalogReader& read) {
  std::lock_guard lock(mutex_);
  if (auto it = columns_.constFind(name); it != columns_.constEnd()) return it.value();
  std::optional<QVector<ColumnDef>> result;
  QVector<ColumnDef> defs;
  for (const QStringList& row : read("SELECT name, type FROM pragma_table_info(?)", name)) {
    ColumnDef d;
    d.name = row.value(0).toUpper();
    d.kind = kindOfDeclaredType(row.value(1));
    defs.append(d);
  }
  if (!defs.isEmpty()) result = defs;
  // A name without columns is stored too, as an empty optional, so asking for it again costs no
  // query until objectsChanged.
  columns_.insert(name, result);
  return result;
}

ValueKind kindOfDeclaredType(const QString& declared) {
  const QString t = declared.toUpper();
  if (t.isEmpty()) return ValueKind::Unknown;
  if (t.startsWith(QLatin1String("DATE")) || t.startsWith(QLatin1String("TIMESTAMP")))
    return ValueKind::Date;
  if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) ||
      t.contains(QLatin1String("TEXT")))
    return ValueKind::Text;
  if (t.contains(QLatin1String("BLOB"))) return ValueKind::Blob;
  // Whatever matched nothing above counts as a number, NUMBER(4) and INTEGER included.
  return ValueKind::Number;
}

FieldType fieldTypeOf(ValueKind kind, const QString& declared) {
  switch (kind) {
    case ValueKind::Date:
      return FieldType::DateTime;
    case ValueKind::Number:
      return FieldType::Float;
    case ValueKind::Text:
      return declared.toUpper().contains(QLatin1String("CLOB")) ? FieldType::Memo
                                                                : FieldType::String;
    case ValueKind::Blob:
      return FieldType::Blob;
    case ValueKind::Unknown:
      break;
  }
  return FieldType::Unknown;
}

}  // namespace db::sqlite
