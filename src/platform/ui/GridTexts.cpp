// The grids' texts.
#include "GridTexts.h"

#include <utility>

namespace ui {

namespace {
GridTextSource& source() {
  static GridTextSource s;
  return s;
}
}  // namespace

GridTextSource setGridTextSource(GridTextSource next) {
  return std::exchange(source(), std::move(next));
}

// The built-in text is passed to the source too, so it can fall back on it for an id it does not
// know.
QString gridText(const char* id, const QString& builtIn) {
  const GridTextSource& s = source();
  return s ? s(QString::fromLatin1(id), builtIn) : builtIn;
}

}  // namespace ui
