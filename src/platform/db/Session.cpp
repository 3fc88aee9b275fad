// Sessions, the driver registry and connection handles.
#include "Session.h"

#include "Database.h"
#include "Error.h"

#include <QHash>
#include <QSet>
#include <atomic>
#include <mutex>

namespace db {

namespace {

struct DriverRegistry {
  std::mutex mutex;
  QHash<QString, DriverFactory> factories;  // keyed by upper-case name
};

// The process-wide lists below are never destroyed: a connection kept in a static of a host or a
// plug-in may be closed at exit after they would be.
DriverRegistry& registry() {
  static auto* instance = new DriverRegistry;
  return *instance;
}

// The handles alive in the process, so an opaque pointer can be checked before it is used.
struct LiveHandles {
  std::mutex mutex;
  QSet<const void*> handles;
};

LiveHandles& liveHandles() {
  static auto* instance = new LiveHandles;
  return *instance;
}

}  // namespace

ConnectionHandle::ConnectionHandle(Session* session, const QString& driverName,
                                   std::unique_ptr<DriverConnection> connection,
                                   ConnectParams params)
    : session_(session),
      driverName_(driverName),
      connection_(std::move(connection)),
      params_(std::move(params)) {
  static std::atomic<quint64> next{1};
  serial_ = next++;
  LiveHandles& live = liveHandles();
  std::lock_guard lock(live.mutex);
  live.handles.insert(this);
}

ConnectionHandle::~ConnectionHandle() {
  LiveHandles& live = liveHandles();
  std::lock_guard lock(live.mutex);
  live.handles.remove(this);
}

ConnectionHandle* ConnectionHandle::find(const void* pointer) {
  LiveHandles& live = liveHandles();
  std::lock_guard lock(live.mutex);
  return live.handles.contains(pointer) ? static_cast<ConnectionHandle*>(const_cast<void*>(pointer))
                                        : nullptr;
}

Session::Session() = default;
Session::~Session() = default;

Session& Session::defaultSession() {
  // Never destroyed: a database kept in a static of a host or a plug-in may be destroyed at
  // process exit after every other static, and it still leaves its session then.
  static Session* const instance = new Session;
  return *instance;
}

void Session::registerDriver(const QString& name, DriverFactory factory) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.factories.insert(name.toUpper(), std::move(factory));
}

std::unique_ptr<ConnectionHandle> Session::connect(const QString& driverName,
                                                   const ConnectParams& params) {
  DriverFactory factory;
  {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    factory = r.factories.value(driverName.toUpper());
  }
  if (!factory)
    throw DatabaseError(QStringLiteral("Driver not found: %1").arg(driverName), 0,
                        ErrorCategory::Connection);
  auto driver = factory();
  auto connection = driver->connect(params);
  return adopt(driverName, std::move(connection), params);
}

std::unique_ptr<ConnectionHandle> Session::adopt(const QString& driverName,
                                                 std::unique_ptr<DriverConnection> connection,
                                                 const ConnectParams& params) {
  return std::unique_ptr<ConnectionHandle>(
      new ConnectionHandle(this, driverName.toUpper(), std::move(connection), params));
}

Database* Session::findDatabase(const QString& alias) const {
  for (Database* d : databases_)
    if (d->databaseName().compare(alias, Qt::CaseInsensitive) == 0) return d;
  return nullptr;
}

Database& Session::database(const QString& alias) const {
  if (Database* d = findDatabase(alias)) return *d;
  throw DatabaseError(QStringLiteral("Unknown database: %1").arg(alias), 0,
                      ErrorCategory::NotFound);
}

void Session::addDatabase(Database* database) {
  if (!databases_.contains(database)) databases_.append(database);
}

void Session::removeDatabase(Database* database) {
  databases_.removeAll(database);
}

}  // namespace db
