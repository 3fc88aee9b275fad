// The library's exported entries, in the calling convention of the public header. This is the
// C boundary into the host's process: nothing raised inside the library ever crosses it.
#include "Library.h"

#include "data/DataModuleLibrary.h"
#include "platform/ui/Guard.h"

#include "entrega/entrega.h"

#include <QDebug>
#include <stdexcept>
#include <string>

namespace {

// Why the start at load time failed; empty when it succeeded. The failure cannot be shown from
// inside the host's dlopen, so the first entry called reports it.
std::string& startFailure() {
  static std::string text;
  return text;
}

// The shared objects exist: the start succeeded and LibExit has not run.
void requireStarted() {
  if (!startFailure().empty()) throw std::runtime_error(startFailure());
  if (!entrega::DataModule_Library)
    throw std::runtime_error("A biblioteca de entrega de materiais já foi encerrada (LibExit).");
}

// Runs an entry's body. A failure goes to the application's exception handler (the error dialog
// once DBSync has installed it) and becomes the status the header documents.
template <class Body>
int32_t entry(Body&& body) noexcept {
  try {
    return body() ? ENTREGA_OK : ENTREGA_FAILED;
  } catch (...) {
    ui::handleException(std::current_exception());
    return ENTREGA_FAILED;
  }
}

}  // namespace

extern "C" {

ENTREGA_EXPORT int32_t ENTREGA_CALL DBSync(int32_t, EntregaDatabaseHandle handle, int32_t) {
  return entry([handle] {
    requireStarted();
    entrega::DBSync(handle);
    return true;
  });
}

ENTREGA_EXPORT int32_t ENTREGA_CALL executa_saida_material(int32_t, int32_t modal) {
  return entry([modal] {
    requireStarted();
    return entrega::ExecutaSaidaMaterial((modal & 0xff) != 0);  // only the low byte is the flag
  });
}

ENTREGA_EXPORT int32_t ENTREGA_CALL LibExit(void) {
  // Also after a failed start: what was created before the failure is freed.
  return entry([] {
    entrega::LibExit();
    return true;
  });
}

}  // extern "C"

namespace {

// The library start runs once, when the host loads the library. An exception escaping here would
// end the host inside dlopen.
[[gnu::constructor]] void libraryLoaded() noexcept {
  try {
    entrega::LibraryStart();
  } catch (const std::exception& e) {
    startFailure() =
        std::string("A biblioteca de entrega de materiais não pôde ser iniciada: ") + e.what();
  } catch (...) {
    startFailure() = "A biblioteca de entrega de materiais não pôde ser iniciada.";
  }
  if (!startFailure().empty()) qWarning("%s", startFailure().c_str());
}

// What lives until the library is unloaded goes when it is.
[[gnu::destructor]] void libraryUnloaded() {
  entrega::LibraryEnd();
}

}  // namespace
