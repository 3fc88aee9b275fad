// The engine's own modal preview window on the page viewer.
#include "PreviewDialog.h"

#include "Output.h"
#include "Report.h"
#include "Viewer.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace report {

namespace {

// Builds a modal window around a Viewer and keeps its tool bar in step with the page shown.
// Buttons, page box and zoom list only send requests to the viewer; its pageChanged signal comes
// back to showPage(), which sets the box and enables the buttons. The constructor attaches the
// report but produces no pages, so generate() has to run before there is anything to show; run()
// does both and opens the window.
struct ZoomChoice {
  const char* text;
  Viewer::ZoomMode mode;
  int percent;
};

// The position in this table is the index in the zoom list, which applyZoom() uses to find the
// entry. The first entry has to match the viewer's starting mode, page width. `percent` is read
// only for percentage entries.
constexpr ZoomChoice kZoomChoices[] = {
    {"Largura da página", Viewer::ZoomMode::PageWidth, 0},
    {"Página inteira", Viewer::ZoomMode::WholePage, 0},
    {"50%", Viewer::ZoomMode::Percentage, 50},
    {"75%", Viewer::ZoomMode::Percentage, 75},
    {"100%", Viewer::ZoomMode::Percentage, 100},
    {"150%", Viewer::ZoomMode::Percentage, 150},
    {"200%", Viewer::ZoomMode::Percentage, 200},
};

}  // namespace

PreviewDialog::PreviewDialog(Report& report, QWidget* parent)
    : QDialog(parent), viewer_(new Viewer(this)) {
  setWindowTitle(QStringLiteral("Visualização - %1").arg(report.displayTitle()));
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  resize(900, 700);
  viewer_->setReport(&report);

  auto* bar = new QToolBar(this);
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  QStyle* s = style();
  print_ = bar->addAction(s->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Imprimir"));
  print_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  bar->addSeparator();
  first_ =
      bar->addAction(s->standardIcon(QStyle::SP_MediaSkipBackward), QStringLiteral("Primeira"));
  prior_ =
      bar->addAction(s->standardIcon(QStyle::SP_MediaSeekBackward), QStringLiteral("Anterior"));
  pageBox_ = new QSpinBox(bar);
  pageBox_->setAlignment(Qt::AlignCenter);
  pageBox_->setToolTip(QStringLiteral("Ir para a página ..."));
  // Without this, typing 12 would jump to page 1 on the first digit and to page 12 on the second.
  pageBox_->setKeyboardTracking(false);
  bar->addWidget(pageBox_);
  pageCount_ = new QLabel(bar);
  bar->addWidget(pageCount_);
  next_ = bar->addAction(s->standardIcon(QStyle::SP_MediaSeekForward), QStringLiteral("Próxima"));
  last_ = bar->addAction(s->standardIcon(QStyle::SP_MediaSkipForward), QStringLiteral("Última"));
  bar->addSeparator();
  zoomBox_ = new QComboBox(bar);
  zoomBox_->setToolTip(QStringLiteral("Zoom"));
  for (const ZoomChoice& choice : kZoomChoices) zoomBox_->addItem(QString::fromUtf8(choice.text));
  bar->addWidget(zoomBox_);
  bar->addSeparator();
  close_ = bar->addAction(s->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Fechar"));

  status_ = new QLabel(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(viewer_, 1);
  layout->addWidget(status_);

  connect(print_, &QAction::triggered, this, [this] { viewer_->print(this); });
  connect(first_, &QAction::triggered, viewer_, &Viewer::firstPage);
  connect(prior_, &QAction::triggered, viewer_, &Viewer::priorPage);
  connect(next_, &QAction::triggered, viewer_, &Viewer::nextPage);
  connect(last_, &QAction::triggered, viewer_, &Viewer::lastPage);
  connect(close_, &QAction::triggered, this, &QDialog::reject);
  connect(pageBox_, &QSpinBox::valueChanged, viewer_, &Viewer::gotoPage);
  // Connected after the list is filled: adding the first item already selects it, which would
  // otherwise call applyZoom() during construction.
  connect(zoomBox_, &QComboBox::currentIndexChanged, this, &PreviewDialog::applyZoom);
  connect(viewer_, &Viewer::pageChanged, this, &PreviewDialog::showPage);
  connect(viewer_, &Viewer::statusChanged, status_, &QLabel::setText);
  // The viewer set its first status in its own constructor, before the connection above existed,
  // so that text is fetched once by hand.
  status_->setText(viewer_->statusText());
}

void PreviewDialog::generate() {
  viewer_->generate();
  const int count = viewer_->pageCount();
  // Changing the range can move the box's value, and that would call the viewer's gotoPage(). The
  // value is set again after the range because showPage() has already run against the old one:
  // coming from an empty report (0 to 0), its page 1 was cut to 0.
  const QSignalBlocker block(pageBox_);
  pageBox_->setRange(count ? 1 : 0, count);
  pageBox_->setValue(viewer_->currentPage());
  pageCount_->setText(QStringLiteral(" de %1 ").arg(count));
}

// Pages are generated before the window is shown, so an empty report never opens one. The result
// is true however the user closes the window, printed or not.
bool PreviewDialog::run(Report& report, QWidget* parent) {
  PreviewDialog dialog(report, parent);
  dialog.generate();
  if (dialog.viewer().pageCount() == 0) return false;
  dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
  execModal(dialog);
  return true;
}

void PreviewDialog::applyZoom(int index) {
  // A combo box reports -1 when nothing is selected.
  if (index < 0 || index >= int(std::size(kZoomChoices))) return;
  const ZoomChoice& choice = kZoomChoices[index];
  if (choice.mode == Viewer::ZoomMode::Percentage)
    viewer_->setZoomPercentage(choice.percent);
  else
    viewer_->setZoomMode(choice.mode);
}

// Without pages both `page` and the count are 0, so the comparisons disable all four buttons; on
// page 1 of 5 only the two forward ones are enabled.
void PreviewDialog::showPage(int page) {
  // Otherwise a changed value would go back into gotoPage(), which emits pageChanged again.
  const QSignalBlocker block(pageBox_);
  pageBox_->setValue(page);
  const int count = viewer_->pageCount();
  first_->setEnabled(page > 1);
  prior_->setEnabled(page > 1);
  next_->setEnabled(page < count);
  last_->setEnabled(page < count);
}

}  // namespace report
