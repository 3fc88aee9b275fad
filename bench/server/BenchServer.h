// What the benchmarks share: one scaled demo server per run (ENTREGA_BENCH_SCALE, default 100:
// 100,000 materials and 1,000,000 stock movements) and the delivery screen's item statement
// written natively for SQLite, the yardstick of the engine's loading.
#pragma once

#include "platform/db/Database.h"
#include "server/Server.h"
#include "server/demo/Demo.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace bench {

struct ScaledServer {
  ScaledServer();
  QTemporaryDir dir;
  QString path;
  std::unique_ptr<db::Database> database;  // the owner's connection
  server::DemoResult demo;                 // the demo users' passwords
  sqlite3* handle();
};

// Created on first use, kept for the run.
ScaledServer& scaled();

// The items of a requisition with their current stock, as the delivery screen's statement gives
// them: ?1 number, ?2 year, ?3 warehouse (0: all), ?4 the moment of the stock (a day number).
extern const char* const kNativeItems;

// Runs kNativeItems (prepared) for a requisition of every warehouse, reading every column of
// every row (and handing each row to `row` when given); the rows read.
int loadItemsNatively(sqlite3_stmt* statement, int year, int number,
                      const std::function<void(sqlite3_stmt*)>& row = {});

}  // namespace bench
