// Printer and PDF output, the modal and print-dialog hooks, and the report's device dispatch.
#include "Output.h"

#include "PreviewDialog.h"
#include "Report.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <stdexcept>

namespace report {

Hooks& hooks() {
  static Hooks instance;
  return instance;
}

int execModal(QDialog& dialog) {
  if (hooks().modal)
    hooks().modal(dialog);
  else
    dialog.exec();
  return dialog.result();
}

namespace {

QPageLayout pageLayoutOf(const Document& document) {
  // The paper as it stands in portrait; the orientation turns it.
  QSizeF paper = document.sizeMm;
  if (document.orientation == QPageLayout::Landscape) paper.transpose();
  QPageLayout layout(QPageSize(paper, QPageSize::Millimeter), document.orientation,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  // Pages are laid out on the whole paper; the painter starts at the paper's corner.
  layout.setMode(QPageLayout::FullPageMode);
  return layout;
}

bool askPrinter(QPrinter& printer, bool allowPrintToFile, int pageCount, QWidget* parent) {
  if (hooks().printDialog) return hooks().printDialog(printer, allowPrintToFile);
  QPrintDialog dialog(&printer, parent);
  dialog.setMinMax(1, pageCount);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, allowPrintToFile);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  return execModal(dialog) == QDialog::Accepted;
}

}  // namespace

void preparePrinter(QPrinter& printer, const Document& document) {
  printer.setPageLayout(pageLayoutOf(document));
  printer.setDocName(document.title);
}

bool paintDocument(const Document& document, QPagedPaintDevice& device, int from, int to) {
  const int count = document.pageCount();
  const int first = from > 0 ? from : 1;
  const int last = to > 0 ? std::min(to, count) : count;
  if (first > last) return false;
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const double pixelsPerMm = device.logicalDpiX() / kMmPerInch;
  for (int page = first; page <= last; ++page) {
    if (page > first) device.newPage();
    paintPage(painter, document.pages[size_t(page - 1)], pixelsPerMm);
  }
  return painter.end();
}

bool printDocument(const Document& document, const PrintSettings& settings, QWidget* parent) {
  if (document.isEmpty()) return false;
  QPrinter printer(QPrinter::HighResolution);
  preparePrinter(printer, document);
  if (settings.showPrintDialog &&
      !askPrinter(printer, settings.allowPrintToFile, document.pageCount(), parent))
    return false;
  // The report decides the paper, whatever the dialog left (an output file changes the format).
  printer.setPageLayout(pageLayoutOf(document));
  const bool range = printer.printRange() == QPrinter::PageRange;
  if (paintDocument(document, printer, range ? printer.fromPage() : 0,
                    range ? printer.toPage() : 0))
    return true;
  if (!settings.showPrintDialog) return false;
  // The user chose where to print and nothing came out there: say so, never pass it as printed.
  const QString target =
      printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
  throw std::runtime_error(
      QStringLiteral("Não foi possível imprimir em \"%1\".").arg(target).toStdString());
}

bool writePdf(const Document& document, const QString& fileName) {
  if (document.isEmpty() || fileName.isEmpty()) return false;
  QPdfWriter writer(fileName);
  writer.setPageLayout(pageLayoutOf(document));
  writer.setTitle(document.title);
  writer.setCreator(QStringLiteral("Entrega de Materiais"));
  return paintDocument(document, writer);
}

bool Report::print(QWidget* parent) {
  switch (device) {
    case Device::Screen:
      return preview(parent);
    case Device::Printer:
      return printToPrinter(parent);
    case Device::PdfFile:
      return writePdf(outputFileName);
  }
  return false;
}

bool Report::preview(QWidget* parent) {
  return PreviewDialog::run(*this, parent);
}

bool Report::printToPrinter(QWidget* parent) {
  return printDocument(generate(), {showPrintDialog, allowPrintToFile}, parent);
}

bool Report::writePdf(const QString& fileName) {
  return report::writePdf(generate(), fileName);
}

}  // namespace report
