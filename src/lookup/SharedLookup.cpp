// The refusal of a shared lookup asked for after LibExit.
#include "SharedLookup.h"

namespace entrega {

LibraryEnded::LibraryEnded()
    : std::runtime_error("A biblioteca de entrega de materiais já foi encerrada (LibExit).") {}

}  // namespace entrega
