// The preview window of the text-mode report.
#include "TextPreview.h"

#include "TextPageView.h"

#include "platform/ui/Components.h"
#include "platform/ui/Connect.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace textprint {

// Shows a report page by page and sends it to the printer on request. The constructor builds the
// window and ties the navigation buttons to showPage(), which is the one place that sets the
// current page, the label and the enabled buttons. prepare() must supply the report and print
// choice before the window is of use; until then showPage() and print() return without acting.
// Printing closes the window as accepted, the close button as rejected.
TextPreview::TextPreview(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("TextPreview"));
  setWindowTitle(QStringLiteral("Visualização"));
  auto button = [this](const char* name, const QString& caption) {
    auto* b = ui::make<QPushButton>(this, name);
    b->setText(caption);
    // Otherwise Enter in a dialog could press whichever button has the focus.
    b->setAutoDefault(false);
    return b;
  };
  btnPrimeira = button("btnPrimeira", QStringLiteral("|<"));
  btnAnterior = button("btnAnterior", QStringLiteral("<"));
  lblPagina = ui::make<QLabel>(this, "lblPagina");
  lblPagina->setAlignment(Qt::AlignCenter);
  lblPagina->setMinimumWidth(110);
  btnProxima = button("btnProxima", QStringLiteral(">"));
  btnUltima = button("btnUltima", QStringLiteral(">|"));
  btnImprimir = button("btnImprimir", QStringLiteral("&Imprimir"));
  btnFechar = button("btnFechar", QStringLiteral("&Fechar"));
  for (QPushButton* b : {btnPrimeira, btnAnterior, btnProxima, btnUltima}) b->setFixedWidth(36);

  auto* bar = new QHBoxLayout;
  // The type is spelled out because a label and buttons together have no common type to deduce.
  for (QWidget* w :
       std::initializer_list<QWidget*>{btnPrimeira, btnAnterior, lblPagina, btnProxima, btnUltima})
    bar->addWidget(w);
  bar->addStretch();
  bar->addWidget(btnImprimir);
  bar->addWidget(btnFechar);

  pageView = ui::make<TextPageView>(this, "pageView");
  scroll_ = new QScrollArea(this);
  // The scroll area takes ownership of the view here.
  scroll_->setWidget(pageView);
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setBackgroundRole(QPalette::Dark);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(scroll_);

  ui::onClick(btnPrimeira, this, [this] { showPage(1); });
  // No bounds check here or in the next button: showPage() brings the number into range.
  ui::onClick(btnAnterior, this, [this] { showPage(page_ - 1); });
  ui::onClick(btnProxima, this, [this] { showPage(page_ + 1); });
  ui::onClick(btnUltima, this, [this] { showPage(report_ ? report_->pageCount() : 1); });
  ui::onClick(btnImprimir, this, [this] { print(); });
  ui::onClick(btnFechar, this, [this] { reject(); });
}

void TextPreview::prepare(const TextReport& report, const PrintChoice& choice) {
  // Only the address is kept, while the choice below is copied.
  report_ = &report;
  choice_ = choice;
  setWindowTitle(QStringLiteral("Visualização - %1").arg(report.title));
  // Comes before the size is read, since the view's size hint depends on the page it holds.
  showPage(1);
  const QSize page = pageView->sizeHint();
  resize(page.width() + 60, page.height() + 90);
}

void TextPreview::showPage(int page) {
  const int count = report_ ? report_->pageCount() : 0;
  if (count == 0) return;
  // With 5 pages, 0 becomes 1 and 6 becomes 5.
  page_ = std::clamp(page, 1, count);
  // Points into the report's own list, so that list must not change while the page is shown.
  pageView->setPage(&report_->pages()[size_t(page_ - 1)]);
  lblPagina->setText(QStringLiteral("Página %1 de %2").arg(page_).arg(count));
  btnPrimeira->setEnabled(page_ > 1);
  btnAnterior->setEnabled(page_ > 1);
  btnProxima->setEnabled(page_ < count);
  btnUltima->setEnabled(page_ < count);
}

void TextPreview::print() {
  if (!report_) return;
  // Sends the whole report, not just the page on view. If this throws, accept() is not reached and
  // the window is not closed from here.
  report_->send(choice_);
  accept();
}

}  // namespace textprint
