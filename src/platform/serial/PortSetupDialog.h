// The setup dialog of a serial port: port, baud rate, data bits, stop bits, parity and flow
// control, with OK and Cancel. What it applies stays in the port object; nothing is stored.
#pragma once

#include "PortSettings.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace serial {

class SerialPort;

class PortSetupDialog : public QDialog {
  Q_OBJECT
 public:
  explicit PortSetupDialog(const PortSettings& settings, QWidget* parent = nullptr);

  // The settings as the dialog shows them; the flow switches change only when another mode was
  // chosen, so a mode never touches DTR control or DSR output flow.
  PortSettings settings() const;

  // Shows the dialog modally (through the modal runner) on the port's settings; OK gives them
  // to the port. True when OK was pressed.
  static bool edit(SerialPort& port, QWidget* parent = nullptr);

  QComboBox* cbPorta;
  QComboBox* cbVelocidade;
  QComboBox* cbBitsDados;
  QComboBox* cbBitsParada;
  QComboBox* cbParidade;
  QComboBox* cbFluxo;
  QPushButton* btnOK;
  QPushButton* btnCancelar;

 private:
  PortSettings original_;
};

}  // namespace serial
