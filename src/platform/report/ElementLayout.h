// Inside the layout pass: a band being laid out collects its elements' page items here, in the
// band's own millimetres, before the band is placed on a page.
#pragma once

#include "Elements.h"
#include "Page.h"

#include <functional>
#include <vector>

namespace report {

// Which edge of an auto-sized text frame stays put when its text is filled in later.
enum class Anchor { Fixed, Left, Right, Center };

// A text item whose text depends on the page count, filled in after the last page.
struct PendingText {
  size_t item = 0;  // index into the band's (later the page's) items
  Anchor anchor = Anchor::Fixed;
  std::function<QString(int page, int pageCount)> text;
};

class BandBuilder {
 public:
  BandBuilder(const PrintContext& context, double width, double height)
      : context(context), width(width), height(height) {}

  const PrintContext& context;
  double width;   // the band's width (the page's printable width)
  double height;  // the declared height, grown by stretching elements
  std::vector<Item> items;
  std::vector<PendingText> pending;

  void add(Item item) { items.push_back(std::move(item)); }
  void grow(double bottom) { height = std::max(height, bottom); }
};

// The frame of a one-line text of `textWidth` mm, by the element's sizing and anchoring rules.
QRectF textFrame(const TextElement& element, double textWidth, double lineHeight, double bandWidth);
Anchor anchorOf(const TextElement& element);
// Sets a text item's text and, unless its frame is fixed, fits the frame to it around the anchor.
void refit(TextItem& item, Anchor anchor, const QString& text);

}  // namespace report
