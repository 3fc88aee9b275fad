// The progress window of the text-mode report.
#include "TextPrintProgress.h"

#include "TextPrintSetup.h"

#include "platform/ui/Components.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QLayout>
#include <QVBoxLayout>

namespace textprint {

TextPrintProgress::TextPrintProgress(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("TextPrintProgress"));
  setWindowTitle(QStringLiteral("Imprimindo"));
  setBorderStyle(ui::BorderStyle::Dialog);
  setPosition(ui::FormPosition::ScreenCenter);
  lblTitulo = ui::make<QLabel>(this, "lblTitulo");
  lblStatus = ui::make<QLabel>(this, "lblStatus");
  pbPaginas = ui::make<QProgressBar>(this, "pbPaginas");
  pbPaginas->setMinimumWidth(280);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblTitulo);
  layout->addWidget(lblStatus);
  layout->addWidget(pbPaginas);
}

void TextPrintProgress::start(const QString& title, const Destination& destination) {
  destination_ = destination;
  lblTitulo->setText(title);
  pbPaginas->setRange(0, 1);
  pbPaginas->setValue(0);
  lblStatus->setText(QStringLiteral("Preparando as páginas"));
  adjustSize();
  show();
  // The window comes on screen before the work starts; the user's input waits.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  refresh();
}

void TextPrintProgress::pageReady(int done, int total) {
  pbPaginas->setRange(0, std::max(total, 1));
  pbPaginas->setValue(done);
  lblStatus->setText(QStringLiteral("Página %1 de %2").arg(done).arg(total));
  refresh();
}

void TextPrintProgress::sending() {
  pbPaginas->setValue(pbPaginas->maximum());
  lblStatus->setText(QStringLiteral("Enviando: %1").arg(TextPrintSetup::describe(destination_)));
  refresh();
}

void TextPrintProgress::refresh() {
  if (!isVisible()) return;
  // A longer text (a file's whole path) widens the window rather than being cut; it never
  // narrows while the job runs.
  resize(size().expandedTo(sizeHint()));
  layout()->activate();  // the labels take the new width before the window paints
  repaint();
}

}  // namespace textprint
