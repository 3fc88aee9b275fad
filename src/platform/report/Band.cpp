// Element look-up of a band.
#include "Band.h"

namespace report {

Element* Band::find(const QString& elementName) const {
  for (const auto& element : elements_)
    if (element->name == elementName) return element.get();
  return nullptr;
}

}  // namespace report
