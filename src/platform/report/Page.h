// Generated pages: what the layout pass produces and every device draws. Items are placed in
// millimetres from the top left corner of the paper.
#pragma once

#include "Style.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <variant>
#include <vector>

class QPainter;

namespace report {

// One line of text in its frame. Wrapped texts give one item per line.
struct TextItem {
  QRectF rect;
  QString text;
  Font font;
  QColor color = Qt::black;
  Align align = Align::Left;
  bool clip = false;  // cut at the frame instead of running over it
};

struct LineItem {
  QLineF line;
  double weight = 0.75;  // points
  QColor color = Qt::black;
};

struct RectItem {
  QRectF rect;
  double weight = 0.75;  // points; 0 draws no outline
  QColor pen = Qt::black;
  QColor fill = Qt::transparent;
};

struct ImageItem {
  QRectF rect;
  QImage image;
};

using Item = std::variant<TextItem, LineItem, RectItem, ImageItem>;

struct Page {
  std::vector<Item> items;

  // The texts of the page in the order they were placed; for look-ups and tests.
  QStringList texts() const;
  // The first text item whose text equals `text`, or nullptr.
  const TextItem* findText(const QString& text) const;
};

struct Document {
  QString title;
  QSizeF sizeMm{210, 297};  // as printed: width and height after orientation
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  std::vector<Page> pages;

  int pageCount() const { return int(pages.size()); }
  bool isEmpty() const { return pages.empty(); }
};

// Draws `page` with the painter's origin at the paper's top left corner, `pixelsPerMm` device
// pixels to the millimetre. Lines never get thinner than one device pixel.
void paintPage(QPainter& painter, const Page& page, double pixelsPerMm);

// The page as an image on a white background (previews, tests).
QImage renderPage(const Document& document, int index, double pixelsPerMm);

}  // namespace report
