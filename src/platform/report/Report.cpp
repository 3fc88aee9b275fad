// The report model: page geometry, bands and element look-up.
#include "Report.h"

#include "Layout.h"

namespace report {

// Holds one band slot per kind, applies the orientation to the paper size and leaves page
// generation to layoutReport(). Landscape swaps the paper's sides: 210 x 297 mm becomes 297 wide
// and 210 high.
double PageSetup::width() const {
  return orientation == QPageLayout::Landscape ? paperHeight : paperWidth;
}

double PageSetup::height() const {
  return orientation == QPageLayout::Landscape ? paperWidth : paperHeight;
}

Report::Report(QString name) : name(std::move(name)) {}

Report::~Report() = default;

Band& Report::band(BandKind kind) {
  // The kind's number is the slot index, so it has to stay below the array's size of 6.
  auto& slot = bands_[size_t(kind)];
  if (!slot) slot = std::make_unique<Band>(kind);
  return *slot;
}

Element* Report::findElement(const QString& elementName) const {
  for (const auto& band : bands_)
    if (band)
      if (Element* element = band->find(elementName)) return element;
  return nullptr;
}

Document Report::generate() {
  return layoutReport(*this);
}

}  // namespace report
