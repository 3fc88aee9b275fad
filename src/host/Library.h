// The library's lifecycle behind its three exports: the start that creates the objects living
// as long as the library is loaded, the hand-over of the host's connection, the opening of the
// delivery screen and the release of the shared objects.
#pragma once

#include <QDateTime>

namespace entrega {

// Creates the shared lookup dialogs, the error dialog and the connection data module, and sets
// the short date format. Runs once when the library is loaded (a QApplication must exist or
// is created).
void LibraryStart();

// Adopts the host's connection, reads (and deletes) the connection parameters the host left in
// the session table and selects the language. Raises to the host on failure. The handle is a
// connection of the shared engine session (a db::ConnectionHandle), or a connected ODBC handle
// (SQLHDBC) of the host, used until the next DBSync or LibExit and never closed here.
void DBSync(void* handle);

// Opens a new delivery screen. Modal: refused with a warning when the server clock differs
// from the local clock by more than three hours; returns when the screen is closed. Modeless:
// returns at once; the screen frees itself when it closes. Never throws: a failure goes to the
// application's exception handler and gives false.
bool ExecutaSaidaMaterial(bool modal);

// Frees the shared objects, each global cleared before its object is freed. The multi-select
// lookup stays until the library is unloaded.
void LibExit();

// The library is being unloaded: frees the multi-select lookup.
void LibraryEnd();

// The clock rule of the modal screen: true when the two clocks are at most three hours apart.
bool clocksAgree(const QDateTime& server, const QDateTime& local);

}  // namespace entrega
