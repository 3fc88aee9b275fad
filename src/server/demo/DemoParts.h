// Pieces of the demo data generator (Demo.cpp orchestrates; see DEMO.md for what it holds).
#pragma once

#include "server/SessionState.h"

#include <QByteArray>
#include <QDate>
#include <QVariantList>

namespace server::demo {

// A day number for a date and time of the demo's fixed calendar.
double day(int year, int month, int dayOfMonth, int hour = 0, int minute = 0);

// Runs one native INSERT with positional values (null QVariant binds NULL).
void insert(native::Statement& statement, const QVariantList& values);

// Companies, warehouses, materials with stock, employees, registers and parameters.
void createCatalog(sqlite3* db);  // DemoCatalog.cpp

// Requisitions in every state, with the past deliveries replayed through the server's own
// confirmation on `state`'s connection.
void createRequisitions(SessionState& state);  // DemoRequisitions.cpp

// A small company logo: a 24-bit Windows bitmap drawn in code.
QByteArray logoBitmap();  // DemoLogo.cpp

// The generated materials 1001.. with their stock records and movements, and the benchmark
// requisition 2026/900 of 500 items. DemoScale.cpp.
void createScaledData(sqlite3* db, int scale);

}  // namespace server::demo
