// The text-mode report's own setup dialog: the printer model, the pages, the number of copies
// and whether to preview first, with the destination the pages will go to.
#pragma once

#include "TextReport.h"

#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace textprint {

class TextPrintSetup : public ui::Form {
  Q_OBJECT
 public:
  explicit TextPrintSetup(QWidget* parent = nullptr);

  // Fills the controls: the report's settings, its page count and where its pages would go.
  void prepare(const PrintChoice& initial, int pageCount, const Destination& destination);
  // The choice the controls hold.
  PrintChoice choice() const;

  // "Padrão do spooler", "Impressora X" or "Arquivo /path".
  static QString describe(const Destination& destination);

  QLabel* lblDestino;
  QComboBox* cbModelo;
  QRadioButton* rbTodas;
  QRadioButton* rbIntervalo;
  QSpinBox* sePaginaInicial;
  QSpinBox* sePaginaFinal;
  QSpinBox* seCopias;
  QCheckBox* cbVisualizar;
  QPushButton* btnOK;
  QPushButton* btnCancelar;
};

}  // namespace textprint
