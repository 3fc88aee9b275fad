// The engine's own modal preview: a tool bar (print, first/prior/next/last page, page box, zoom,
// close) over a page viewer, with the viewer's status text at the bottom.
#pragma once

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QSpinBox;

namespace report {

class Report;
class Viewer;

class PreviewDialog : public QDialog {
  Q_OBJECT
 public:
  // Shows the report's pages; generate() (or run()) produces them.
  explicit PreviewDialog(Report& report, QWidget* parent = nullptr);

  // Generates the report and, when it has pages, shows this preview through the modal hook.
  // False (and no window) when there is no page.
  static bool run(Report& report, QWidget* parent = nullptr);

  void generate();
  Viewer& viewer() const { return *viewer_; }

  // The tool bar's parts, by role.
  QAction* printAction() const { return print_; }
  QAction* firstAction() const { return first_; }
  QAction* priorAction() const { return prior_; }
  QAction* nextAction() const { return next_; }
  QAction* lastAction() const { return last_; }
  QAction* closeAction() const { return close_; }
  QSpinBox* pageBox() const { return pageBox_; }
  QComboBox* zoomBox() const { return zoomBox_; }
  QLabel* statusLabel() const { return status_; }

 private:
  void applyZoom(int index);
  void showPage(int page);

  Viewer* viewer_;
  QAction* print_;
  QAction* first_;
  QAction* prior_;
  QAction* next_;
  QAction* last_;
  QAction* close_;
  QSpinBox* pageBox_;
  QLabel* pageCount_;
  QComboBox* zoomBox_;
  QLabel* status_;
};

}  // namespace report
