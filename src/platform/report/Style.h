// Units and text styles of the report engine. Positions are millimetres; text is measured and
// drawn in dots of 1/720 inch (a tenth of a point), so one layout serves every zoom and device.
#pragma once

#include <QFont>
#include <QString>
#include <utility>

namespace report {

inline constexpr double kMmPerInch = 25.4;
inline constexpr double kDotsPerInch = 720.0;
inline constexpr double kDotsPerMm = kDotsPerInch / kMmPerInch;
inline constexpr double kMmPerPoint = kMmPerInch / 72.0;

inline double mmToDots(double mm) {
  return mm * kDotsPerMm;
}
inline double dotsToMm(double dots) {
  return dots / kDotsPerMm;
}

// Horizontal alignment of a text inside its frame.
enum class Align { Left, Right, Center };

// Places an element against the band's edges instead of at its own left position.
enum class BandAlign { None, Left, Right, Center };

struct Font {
  enum Style { Plain = 0, Bold = 1, Italic = 2, Underline = 4 };

  Font() = default;
  Font(QString family, double pointSize, int style = Plain)
      : family(std::move(family)),
        pointSize(pointSize),
        bold(style & Bold),
        italic(style & Italic),
        underline(style & Underline) {}

  QString family = QStringLiteral("Arial");
  double pointSize = 10;
  bool bold = false;
  bool italic = false;
  bool underline = false;

  // The font sized in dots (pixel size = points x 10), without hinting so that widths scale
  // evenly with the zoom and without ligatures; the family's metric-compatible stand-in draws it
  // (Fonts.h).
  QFont toQFont() const;
  friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace report
