// Element look-up of a band.
#include "Band.h"

namespace report {

// When names repeat, the element added first wins. The band keeps ownership of the result.
Element* Band::find(const QString& elementName) const {
  for (const auto& element : elements_)
    if (element->name == elementName) return element.get();
  return nullptr;
}

// The band owns the label; the reference lets the caller set further properties.
Label& addLabel(Band& band, const char* name, const QString& text, double left, double top,
                const Font& font) {
  auto& label = band.add<Label>(QString::fromLatin1(name), text);
  label.setGeometry(left, top);
  label.font = font;
  return label;
}

}  // namespace report
