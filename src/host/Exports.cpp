// The library's exported entries, in the calling convention of the public header.
#include "Library.h"

#include "entrega/entrega.h"

extern "C" {

ENTREGA_EXPORT void ENTREGA_CALL DBSync(int32_t, EntregaDatabaseHandle handle, int32_t) {
  entrega::DBSync(handle);
}

ENTREGA_EXPORT void ENTREGA_CALL executa_saida_material(int32_t, int32_t modal) {
  entrega::ExecutaSaidaMaterial((modal & 0xff) != 0);  // only the low byte carries the flag
}

ENTREGA_EXPORT void ENTREGA_CALL LibExit(void) {
  entrega::LibExit();
}

}  // extern "C"

namespace {

// The library start runs once, when the host loads the library.
[[gnu::constructor]] void libraryLoaded() {
  entrega::LibraryStart();
}

// What lives until the library is unloaded goes when it is.
[[gnu::destructor]] void libraryUnloaded() {
  entrega::LibraryEnd();
}

}  // namespace
