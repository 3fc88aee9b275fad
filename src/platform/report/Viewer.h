// The page viewer: shows a report's generated pages one at a time in a scrolling area, with
// dead space around the page, page navigation, zoom modes and printing.
#pragma once

#include "Page.h"

#include <QAbstractScrollArea>
#include <QPixmap>

namespace report {

class Report;

class Viewer : public QAbstractScrollArea {
  Q_OBJECT
 public:
  enum class ZoomMode { PageWidth, WholePage, Percentage };

  explicit Viewer(QWidget* parent = nullptr);

  // The report whose pages generate() shows and print() prints; the viewer does not own it.
  void setReport(Report* report) { report_ = report; }
  Report* report() const { return report_; }
  // Generates the report's pages and shows the first one.
  void generate();
  // Shows pages produced elsewhere, from the first one.
  void setDocument(Document document);
  const Document& document() const { return document_; }

  int pageCount() const { return document_.pageCount(); }
  // The absolute number of the page shown, from 1; 0 without pages.
  int currentPage() const { return page_ + 1; }
  void firstPage() { gotoPage(1); }
  void priorPage() { gotoPage(currentPage() - 1); }
  void nextPage() { gotoPage(currentPage() + 1); }
  void lastPage() { gotoPage(pageCount()); }
  // Shows page `page`, kept within 1..pageCount, from its top. Emits pageChanged even when the
  // page stays the same, so a page box that asked for page 99 of 5 shows 5 again.
  void gotoPage(int page);

  // "Página 2 de 5"; "Nenhuma página" without pages.
  QString statusText() const { return status_; }

  ZoomMode zoomMode() const { return zoomMode_; }
  void setZoomMode(ZoomMode mode);
  // The percentage of the percentage mode (kept while other modes are on); 100 is the paper's
  // real size at the screen's logical resolution.
  int zoomPercentage() const { return zoomPercentage_; }
  // Sets the percentage and switches to the percentage mode.
  void setZoomPercentage(int percent);
  // Screen pixels to the millimetre of the page as shown now.
  double pixelsPerMm() const { return pixelsPerMm_; }
  // The page's rectangle in viewport coordinates (after scrolling).
  QRect pageRect() const;

  int deadSpace() const { return deadSpace_; }
  void setDeadSpace(int pixels);
  QColor backgroundColor() const { return background_; }
  void setBackgroundColor(const QColor& color);
  QColor pageColor() const { return pageColor_; }
  void setPageColor(const QColor& color);
  // The scroll bars' single step, in pixels.
  int scrollIncrement() const { return increment_; }
  void setScrollIncrement(int pixels);
  // The visible height of the scrolling area (the viewport), in pixels.
  int clientHeight() const;
  // The size of what scrolls: the page at the current zoom with the dead space around it. The
  // scroll bars' maximum is this less the viewport's size (0 when it all shows).
  QSize contentSize() const { return pageSize_ + QSize(2 * deadSpace_, 2 * deadSpace_); }

  // Prints the pages shown, through the print dialog hook first when the report asks for it
  // (always without a report). False when there is no page or the dialog was cancelled.
  bool print(QWidget* dialogParent = nullptr);

 signals:
  void pageChanged(int page);
  void statusChanged(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void relayout();
  double scaleFor(ZoomMode mode) const;
  void updateStatus();
  const QPixmap& pagePixmap();

  Report* report_ = nullptr;
  Document document_;
  int page_ = -1;
  ZoomMode zoomMode_ = ZoomMode::PageWidth;
  int zoomPercentage_ = 100;
  double pixelsPerMm_ = 1;
  QSize pageSize_;  // pixels at the current zoom
  int deadSpace_ = 30;
  int increment_ = 16;
  QColor background_;
  QColor pageColor_;
  QString status_;
  QPixmap cache_;
  int cachedPage_ = -1;
  double cachedScale_ = 0;
};

}  // namespace report
