// The port setup dialog.
#include "PortSetupDialog.h"

#include "SerialPort.h"
#include "platform/ui/Components.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QVBoxLayout>

namespace serial {

namespace {

// Builds a form of combo boxes from a port's settings and turns the choices back into settings.
// Every box but the port's is read through its item data, so captions and item order can change
// freely; the port is read as text. The result starts from a copy of the settings given at
// construction, which keeps the switches that have no box of their own. The port itself is written
// once, after OK.
const int kBaudRates[] = {110,  300,   600,   1200,  2400,  4800,
                          9600, 14400, 19200, 38400, 57600, 115200};

// Combo items carry their value as item data.
template <class T>
void addItem(QComboBox* box, const QString& text, T value) {
  // Enums and plain numbers are both stored as int, so that findData() and toInt() work alike on
  // every box.
  box->addItem(text, QVariant::fromValue(int(value)));
}

void select(QComboBox* box, int value) {
  // A value that no item carries falls back to the first item, so unusual values must be added
  // before this is called.
  const int at = box->findData(value);
  box->setCurrentIndex(at >= 0 ? at : 0);
}

// The cast is unchecked: T must be the enum the box was filled with.
template <class T>
T selected(const QComboBox* box) {
  return T(box->currentData().toInt());
}

}  // namespace

PortSetupDialog::PortSetupDialog(const PortSettings& settings, QWidget* parent)
    : QDialog(parent), original_(settings) {
  setObjectName(QStringLiteral("PortSetupDialog"));
  setWindowTitle(QStringLiteral("Configuração da porta serial"));

  cbPorta = ui::make<QComboBox>(this, "cbPorta");
  cbPorta->setEditable(true);  // a port the system does not list (a device path) may be typed
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
    cbPorta->addItem(info.portName());
  // The box must be editable by now: only then does a port missing from the list still appear as
  // text.
  cbPorta->setCurrentText(settings.port);

  cbVelocidade = ui::make<QComboBox>(this, "cbVelocidade");
  for (int rate : kBaudRates) addItem(cbVelocidade, QString::number(rate), rate);
  // A rate outside the table, such as 250000, gets an item of its own; otherwise the box would
  // show 110 and OK would apply that.
  if (cbVelocidade->findData(settings.baudRate) < 0)
    addItem(cbVelocidade, QString::number(settings.baudRate), settings.baudRate);
  select(cbVelocidade, settings.baudRate);

  cbBitsDados = ui::make<QComboBox>(this, "cbBitsDados");
  for (int bits = 5; bits <= 8; ++bits) addItem(cbBitsDados, QString::number(bits), bits);
  select(cbBitsDados, settings.dataBits);

  cbBitsParada = ui::make<QComboBox>(this, "cbBitsParada");
  addItem(cbBitsParada, QStringLiteral("1"), StopBits::One);
  addItem(cbBitsParada, QStringLiteral("1,5"), StopBits::OneAndHalf);
  addItem(cbBitsParada, QStringLiteral("2"), StopBits::Two);
  select(cbBitsParada, int(settings.stopBits));

  cbParidade = ui::make<QComboBox>(this, "cbParidade");
  addItem(cbParidade, QStringLiteral("Nenhuma"), Parity::None);
  // Even stands before Odd here but after it in the enum, so an item's index is not its value.
  addItem(cbParidade, QStringLiteral("Par"), Parity::Even);
  addItem(cbParidade, QStringLiteral("Ímpar"), Parity::Odd);
  addItem(cbParidade, QStringLiteral("Marca"), Parity::Mark);
  addItem(cbParidade, QStringLiteral("Espaço"), Parity::Space);
  select(cbParidade, int(settings.parity));

  cbFluxo = ui::make<QComboBox>(this, "cbFluxo");
  addItem(cbFluxo, QStringLiteral("Nenhum"), FlowMode::None);
  addItem(cbFluxo, QStringLiteral("Hardware"), FlowMode::Hardware);
  addItem(cbFluxo, QStringLiteral("Software"), FlowMode::Software);
  // Custom is offered only to a port that already has it, since picking it sets no switches.
  if (flowMode(settings.flow) == FlowMode::Custom)
    addItem(cbFluxo, QStringLiteral("Personalizado"), FlowMode::Custom);
  select(cbFluxo, int(flowMode(settings.flow)));

  // Made without a parent; the dialog's layout takes it over in addLayout() below.
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Porta"), cbPorta);
  form->addRow(QStringLiteral("Bits por segundo"), cbVelocidade);
  form->addRow(QStringLiteral("Bits de dados"), cbBitsDados);
  form->addRow(QStringLiteral("Paridade"), cbParidade);
  form->addRow(QStringLiteral("Bits de parada"), cbBitsParada);
  form->addRow(QStringLiteral("Controle de fluxo"), cbFluxo);

  auto* buttons = new QDialogButtonBox(this);
  btnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnCancelar = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

PortSettings PortSetupDialog::settings() const {
  PortSettings s = original_;
  s.port = cbPorta->currentText().trimmed();
  s.baudRate = cbVelocidade->currentData().toInt();
  s.dataBits = cbBitsDados->currentData().toInt();
  s.stopBits = selected<StopBits>(cbBitsParada);
  s.parity = selected<Parity>(cbParidade);
  // For Custom this changes nothing, so the original switches come back as they were.
  setFlowMode(s.flow, selected<FlowMode>(cbFluxo));
  return s;
}

// Cancelling or closing the window returns before the port is touched.
bool PortSetupDialog::edit(SerialPort& port, QWidget* parent) {
  PortSetupDialog dialog(port.settings(), parent);
  if (ui::execModal(dialog) != QDialog::Accepted) return false;
  port.setSettings(dialog.settings());
  return true;
}

}  // namespace serial
