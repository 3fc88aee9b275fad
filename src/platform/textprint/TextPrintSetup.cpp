// The setup dialog of the text-mode report.
#include "TextPrintSetup.h"

#include "platform/ui/Components.h"
#include "platform/ui/Connect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace textprint {

// Holds the user's choices for one print job in plain widgets. The constructor builds the controls
// and wires the buttons to accept() and reject(); prepare() then loads a report's settings and
// page count, and choice() turns the state of the controls back into a PrintChoice. Call prepare()
// before showing the dialog, since the page limits and the caption of rbTodas come from there.
TextPrintSetup::TextPrintSetup(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("TextPrintSetup"));
  setWindowTitle(QStringLiteral("Configurar Impressão"));
  setBorderStyle(ui::BorderStyle::Dialog);

  auto* form = new QFormLayout;
  lblDestino = ui::make<QLabel>(this, "lblDestino");
  form->addRow(QStringLiteral("Destino:"), lblDestino);
  cbModelo = ui::make<QComboBox>(this, "cbModelo");
  // The order of the items is a contract: prepare() and choice() treat index 1 as PlainText and
  // index 0 as EpsonEscP.
  cbModelo->addItem(QStringLiteral("Epson matricial (ESC/P)"));
  cbModelo->addItem(QStringLiteral("Somente texto"));
  form->addRow(QStringLiteral("&Modelo:"), cbModelo);

  auto* pages = ui::make<QGroupBox>(this, "gbPaginas");
  pages->setTitle(QStringLiteral("Páginas"));
  // Both radio buttons have the group box as parent, which makes them exclusive: checking one
  // unchecks the other.
  rbTodas = ui::make<QRadioButton>(pages, "rbTodas");
  rbIntervalo = ui::make<QRadioButton>(pages, "rbIntervalo");
  rbIntervalo->setText(QStringLiteral("&De"));
  sePaginaInicial = ui::make<QSpinBox>(pages, "sePaginaInicial");
  sePaginaFinal = ui::make<QSpinBox>(pages, "sePaginaFinal");
  auto* range = new QHBoxLayout;
  range->addWidget(rbIntervalo);
  range->addWidget(sePaginaInicial);
  range->addWidget(new QLabel(QStringLiteral("até"), pages));
  range->addWidget(sePaginaFinal);
  range->addStretch();
  auto* pagesLayout = new QVBoxLayout(pages);
  pagesLayout->addWidget(rbTodas);
  pagesLayout->addLayout(range);

  seCopias = ui::make<QSpinBox>(this, "seCopias");
  // The spin box clamps what prepare() sets, so 0 copies show as 1 and 150 as 99.
  seCopias->setRange(1, 99);
  auto* copies = new QFormLayout;
  copies->addRow(QStringLiteral("&Cópias:"), seCopias);
  cbVisualizar = ui::make<QCheckBox>(this, "cbVisualizar");
  cbVisualizar->setText(QStringLiteral("&Visualizar antes de imprimir"));

  btnOK = ui::make<QPushButton>(this, "btnOK");
  btnOK->setText(QStringLiteral("&OK"));
  btnOK->setDefault(true);
  btnCancelar = ui::make<QPushButton>(this, "btnCancelar");
  btnCancelar->setText(QStringLiteral("&Cancelar"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancelar);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(pages);
  layout->addLayout(copies);
  layout->addWidget(cbVisualizar);
  layout->addLayout(buttons);

  auto rangeFollows = [this] {
    sePaginaInicial->setEnabled(rbIntervalo->isChecked());
    sePaginaFinal->setEnabled(rbIntervalo->isChecked());
  };
  // The signal fires on checking and on unchecking, so this one connection also covers a click on
  // rbTodas.
  ui::connect(rbIntervalo, &QRadioButton::toggled, this, rangeFollows);
  ui::onClick(btnOK, this, [this] { accept(); });
  ui::onClick(btnCancelar, this, [this] { reject(); });
  rbTodas->setChecked(true);
  // rbIntervalo starts unchecked, so checking rbTodas emits no toggle from it; without this call
  // the page boxes would start enabled.
  rangeFollows();
}

QString TextPrintSetup::describe(const Destination& destination) {
  if (destination.kind == Destination::Kind::Path)
    return QStringLiteral("Arquivo %1").arg(destination.name);
  // For a destination that is not a path, an empty name stands for the system's default printer.
  if (destination.name.isEmpty()) return QStringLiteral("Impressora padrão do sistema");
  return QStringLiteral("Impressora %1").arg(destination.name);
}

void TextPrintSetup::prepare(const PrintChoice& initial, int pageCount,
                             const Destination& destination) {
  lblDestino->setText(describe(destination));
  cbModelo->setCurrentIndex(initial.family == PrinterFamily::PlainText ? 1 : 0);
  rbTodas->setText(QStringLiteral("&Todas (%1)").arg(pageCount));
  // A report with 0 pages gives 1 here, so both boxes are limited to page 1.
  const int last = std::max(pageCount, 1);
  // Ranges go before values: a new spin box stops at 99, so setting 120 first would leave 99.
  sePaginaInicial->setRange(1, last);
  sePaginaFinal->setRange(1, last);
  sePaginaInicial->setValue(1);
  sePaginaFinal->setValue(last);
  seCopias->setValue(initial.copies);
  cbVisualizar->setChecked(initial.preview);
}

PrintChoice TextPrintSetup::choice() const {
  PrintChoice c;
  c.family = cbModelo->currentIndex() == 1 ? PrinterFamily::PlainText : PrinterFamily::EpsonEscP;
  // With rbTodas checked, the defaults of PrintChoice stay: first page 1 and last page 0, which
  // means up to the end.
  if (rbIntervalo->isChecked()) {
    c.firstPage = sePaginaInicial->value();
    // A reversed range shrinks to its first page: 5 to 3 becomes 5 to 5.
    c.lastPage = std::max(sePaginaFinal->value(), c.firstPage);
  }
  c.copies = seCopias->value();
  c.preview = cbVisualizar->isChecked();
  return c;
}

}  // namespace textprint
