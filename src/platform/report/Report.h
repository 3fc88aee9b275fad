// A banded report: paper and margins, bands with their elements, a data pipeline, before-print
// events, and the output device it prints to.
#pragma once

#include "Band.h"
#include "Page.h"
#include "Pipeline.h"

#include <QDateTime>
#include <array>
#include <functional>
#include <memory>

class QWidget;

namespace report {

struct Margins {
  double left = 6.35, top = 6.35, right = 6.35, bottom = 6.35;  // mm
};

struct PageSetup {
  double paperWidth = 210;   // mm, as the paper stands in portrait
  double paperHeight = 297;  // mm
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  Margins margins;

  double width() const;  // of the page as printed (orientation applied)
  double height() const;
  double printableWidth() const { return width() - margins.left - margins.right; }
  void setMargins(double all) { margins = {all, all, all, all}; }
};

enum class Device {
  Screen,   // print() shows the engine's own modal preview
  Printer,  // print() asks the print dialog (unless switched off), then prints
  PdfFile,  // print() writes `outputFileName` as PDF
};

class Report {
 public:
  explicit Report(QString name = {});
  ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  QString name;
  QString title;  // of print jobs, PDF files and the preview window; empty: the name
  PageSetup page;
  // False: a pipeline without records gives no page at all.
  bool printIfEmpty = true;

  Device device = Device::Screen;
  bool showPrintDialog = true;   // the printer device asks first
  bool allowPrintToFile = true;  // the print dialog offers printing to a (PDF) file
  QString outputFileName;        // for Device::PdfFile

  // Runs once when generation starts, before any band.
  std::function<void(Report&)> beforePrint;
  // Runs once after the last page is laid out.
  std::function<void(Report&)> afterPrint;
  // The printing date and time shown by system variables; empty: the local clock.
  std::function<QDateTime()> clock;

  // The band of a kind, created (empty, zero high) on first use.
  Band& band(BandKind kind);
  Band* findBand(BandKind kind) const { return bands_[size_t(kind)].get(); }
  Band& pageHeader() { return band(BandKind::PageHeader); }
  Band& titleBand() { return band(BandKind::Title); }
  Band& columnHeader() { return band(BandKind::ColumnHeader); }
  Band& detail() { return band(BandKind::Detail); }
  Band& summary() { return band(BandKind::Summary); }
  Band& pageFooter() { return band(BandKind::PageFooter); }

  void setPipeline(Pipeline* pipeline) { pipeline_ = pipeline; }
  Pipeline* pipeline() const { return pipeline_; }

  // An element of any band by name, or nullptr.
  Element* findElement(const QString& name) const;
  template <class T>
  T* find(const QString& name) const {
    return dynamic_cast<T*>(findElement(name));
  }

  // Lays out every page: runs the events, walks the pipeline from its first record. The page
  // count is known before anything is output.
  Document generate();

  // Outputs on `device` (see Device). False when nothing was output: no page, the print dialog
  // was cancelled, or the file could not be written.
  bool print(QWidget* parent = nullptr);
  // The engine's own modal preview (through the modal hook); false when there is no page.
  bool preview(QWidget* parent = nullptr);
  // Asks the print dialog when showPrintDialog is set, then prints.
  bool printToPrinter(QWidget* parent = nullptr);
  bool writePdf(const QString& fileName);

  QString displayTitle() const { return title.isEmpty() ? name : title; }

 private:
  std::array<std::unique_ptr<Band>, 6> bands_;
  Pipeline* pipeline_ = nullptr;
};

}  // namespace report
