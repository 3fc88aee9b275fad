// The page viewer: zoom arithmetic, scroll ranges, navigation and painting of the current page.
#include "Viewer.h"

#include "Output.h"
#include "Report.h"

#include <QPainter>
#include <QScrollBar>
#include <QtMath>

namespace report {

// Shows one page of a Document at a time, scaled by the zoom mode. relayout() derives the scale,
// the page's pixel size and the scroll ranges, and has to run after a change of document, zoom,
// dead space or viewport size. Painting uses these results and draws the page from a pixmap cache
// that holds a single page. Navigation goes through gotoPage(), which reports the page by signal.
Viewer::Viewer(QWidget* parent)
    : QAbstractScrollArea(parent),
      background_(palette().color(QPalette::Dark)),
      pageColor_(Qt::white) {
  setZoomMode(ZoomMode::PageWidth);
  updateStatus();
}

void Viewer::generate() {
  if (report_) setDocument(report_->generate());
}

void Viewer::setDocument(Document document) {
  document_ = std::move(document);
  page_ = document_.isEmpty() ? -1 : 0;
  // The cache is recognised by page index and scale, not by document, so page 0 of the new
  // document could otherwise show the old picture.
  cachedPage_ = -1;
  relayout();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  viewport()->update();
  emit pageChanged(currentPage());
  updateStatus();
}

void Viewer::gotoPage(int page) {
  // Besides having nothing to show, an empty document would give std::clamp a range of 1 to 0,
  // which is undefined.
  if (document_.isEmpty()) return;
  const int index = std::clamp(page, 1, pageCount()) - 1;
  if (index != page_) {
    page_ = index;
    // Only the vertical position goes back to the top; a sideways scroll is kept from page to
    // page.
    verticalScrollBar()->setValue(0);
    viewport()->update();
  }
  emit pageChanged(currentPage());
  updateStatus();
}

void Viewer::setZoomMode(ZoomMode mode) {
  zoomMode_ = mode;
  // Page width needs the vertical bar's room reserved, or showing the bar would narrow the
  // page, which could hide the bar again.
  setVerticalScrollBarPolicy(mode == ZoomMode::PageWidth ? Qt::ScrollBarAlwaysOn
                                                         : Qt::ScrollBarAsNeeded);
  relayout();
}

void Viewer::setZoomPercentage(int percent) {
  // Stored before the mode is set, because setZoomMode() lays out at once with this value.
  zoomPercentage_ = std::max(1, percent);
  setZoomMode(ZoomMode::Percentage);
}

// Gives pixels per millimetre. In a viewport 900 wide with dead space 30, page width mode gives
// (900 - 60) / 210 = 4 for A4 portrait. In percentage mode, 100% at 96 dpi gives 96 / 25.4, about
// 3.78.
double Viewer::scaleFor(ZoomMode mode) const {
  const QSizeF paper = document_.sizeMm;
  const double width = viewport()->width() - 2.0 * deadSpace_;
  const double height = viewport()->height() - 2.0 * deadSpace_;
  switch (mode) {
    case ZoomMode::PageWidth:
      return std::max(width, 1.0) / paper.width();
    case ZoomMode::WholePage:
      // The smaller ratio makes both sides fit; the floor keeps the scale positive when the
      // viewport is smaller than its dead space.
      return std::max(std::min(width / paper.width(), height / paper.height()), 0.01);
    case ZoomMode::Percentage:
      break;
  }
  return logicalDpiX() / kMmPerInch * zoomPercentage_ / 100.0;
}

void Viewer::relayout() {
  pixelsPerMm_ = scaleFor(zoomMode_);
  pageSize_ = QSize(qRound(document_.sizeMm.width() * pixelsPerMm_),
                    qRound(document_.sizeMm.height() * pixelsPerMm_));
  const QSize content = contentSize();
  const QSize visible = viewport()->size();
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  h->setRange(0, std::max(0, content.width() - visible.width()));
  v->setRange(0, std::max(0, content.height() - visible.height()));
  h->setPageStep(visible.width());
  v->setPageStep(visible.height());
  h->setSingleStep(increment_);
  v->setSingleStep(increment_);
  viewport()->update();
}

QRect Viewer::pageRect() const {
  const int visibleWidth = viewport()->width();
  const int contentWidth = pageSize_.width() + 2 * deadSpace_;
  // A page narrower than the view is centred; a wider one scrolls.
  const int x = contentWidth <= visibleWidth ? (visibleWidth - pageSize_.width()) / 2
                                             : deadSpace_ - horizontalScrollBar()->value();
  const int y = deadSpace_ - verticalScrollBar()->value();
  return QRect(QPoint(x, y), pageSize_);
}

void Viewer::setDeadSpace(int pixels) {
  deadSpace_ = std::max(0, pixels);
  relayout();
}

void Viewer::setBackgroundColor(const QColor& color) {
  background_ = color;
  viewport()->update();
}

void Viewer::setPageColor(const QColor& color) {
  pageColor_ = color;
  // The page colour is painted into the cached pixmap, so the pixmap has to be drawn again; the
  // background is not part of it.
  cachedPage_ = -1;
  viewport()->update();
}

void Viewer::setScrollIncrement(int pixels) {
  increment_ = std::max(1, pixels);
  relayout();
}

int Viewer::clientHeight() const {
  return viewport()->height();
}

bool Viewer::print(QWidget* dialogParent) {
  PrintSettings settings;
  if (report_) settings = {report_->showPrintDialog, report_->allowPrintToFile};
  return printDocument(document_, settings, dialogParent ? dialogParent : this);
}

void Viewer::updateStatus() {
  const QString text = document_.isEmpty()
                           ? QStringLiteral("Nenhuma página")
                           : QStringLiteral("Página %1 de %2").arg(currentPage()).arg(pageCount());
  if (text == status_) return;
  status_ = text;
  emit statusChanged(status_);
}

// Redraws the pixmap only when the page, scale, size or screen ratio has changed. Needs a valid
// page_ and a page size that is not empty, which paintEvent() checks first.
const QPixmap& Viewer::pagePixmap() {
  // Drawn at the screen's device pixels, so pages stay sharp on high-density screens.
  const qreal ratio = devicePixelRatioF();
  if (cachedPage_ != page_ || cachedScale_ != pixelsPerMm_ ||
      cache_.deviceIndependentSize().toSize() != pageSize_ || cache_.devicePixelRatio() != ratio) {
    cache_ = QPixmap(pageSize_ * ratio);
    cache_.setDevicePixelRatio(ratio);
    cache_.fill(pageColor_);
    QPainter painter(&cache_);
    // A painter on this pixmap works in logical pixels; this undoes that, so paintPage() counts
    // device pixels. At ratio 2 and 4 pixels per mm it draws with 8.
    painter.scale(1 / ratio, 1 / ratio);
    paintPage(painter, document_.pages[size_t(page_)], pixelsPerMm_ * ratio);
    cachedPage_ = page_;
    cachedScale_ = pixelsPerMm_;
  }
  return cache_;
}

void Viewer::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), background_);
  if (page_ < 0 || pageSize_.isEmpty()) return;
  const QRect page = pageRect();
  // A shadow: the page drawn next covers all but a 3 pixel strip at the right and bottom.
  painter.fillRect(page.translated(3, 3), background_.darker(150));
  painter.drawPixmap(page.topLeft(), pagePixmap());
}

void Viewer::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  relayout();
}

void Viewer::scrollContentsBy(int, int) {
  // pageRect() reads the scroll bars while painting, so a full repaint is enough to move the page.
  viewport()->update();
}

}  // namespace report
