// The port on QSerialPort.
#include "SerialPort.h"

#include "PortNames.h"

#include <QSerialPort>

namespace serial {

namespace {

QSerialPort::StopBits toQt(StopBits bits) {
  switch (bits) {
    case StopBits::One:
      return QSerialPort::OneStop;
    case StopBits::OneAndHalf:
      return QSerialPort::OneAndHalfStop;
    case StopBits::Two:
      return QSerialPort::TwoStop;
  }
  return QSerialPort::OneStop;
}

QSerialPort::Parity toQt(Parity parity) {
  switch (parity) {
    case Parity::None:
      return QSerialPort::NoParity;
    case Parity::Odd:
      return QSerialPort::OddParity;
    case Parity::Even:
      return QSerialPort::EvenParity;
    case Parity::Mark:
      return QSerialPort::MarkParity;
    case Parity::Space:
      return QSerialPort::SpaceParity;
  }
  return QSerialPort::NoParity;
}

// QSerialPort knows the three named modes only; switches that match none are taken by what
// they ask for most: XON/XOFF, else an RTS or CTS handshake, else nothing.
QSerialPort::FlowControl toQt(const FlowControl& flow) {
  switch (flowMode(flow)) {
    case FlowMode::None:
      return QSerialPort::NoFlowControl;
    case FlowMode::Hardware:
      return QSerialPort::HardwareControl;
    case FlowMode::Software:
      return QSerialPort::SoftwareControl;
    case FlowMode::Custom:
      break;
  }
  if (flow.xonXoffIn || flow.xonXoffOut) return QSerialPort::SoftwareControl;
  if (flow.outCtsFlow || flow.rts == RtsControl::Handshake) return QSerialPort::HardwareControl;
  return QSerialPort::NoFlowControl;
}

}  // namespace

SerialPort::SerialPort(QObject* parent) : QObject(parent), port_(new QSerialPort(this)) {
  connect(port_, &QSerialPort::readyRead, this, &SerialPort::readAvailable);
  connect(port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
    // The device went away (a USB reader unplugged, the other end of a line closed): reads
    // fail from then on, and an open port would keep reporting it.
    if (e == QSerialPort::ResourceError || e == QSerialPort::ReadError) lost();
  });
}

SerialPort::~SerialPort() {
  // Closed quietly: whoever listens may be going away too.
  port_->close();
}

bool SerialPort::connected() const {
  return port_->isOpen();
}

void SerialPort::open() {
  if (connected()) return;
  const PortSettings& s = settings_;
  const QString name = s.port.isEmpty() ? QStringLiteral("(no port name)") : s.port;
  if (s.dataBits < 5 || s.dataBits > 8)
    throw PortError(QStringLiteral("%1: %2 data bits").arg(name).arg(s.dataBits).toStdString());
  if (s.baudRate <= 0)
    throw PortError(
        QStringLiteral("%1: %2 bits per second").arg(name).arg(s.baudRate).toStdString());
  // The settings' names are Windows names or device paths (PortNames.h).
  const QString device = devicePath(s.port);
  port_->setPortName(device);
  port_->setBaudRate(s.baudRate);
  port_->setDataBits(QSerialPort::DataBits(s.dataBits));
  port_->setStopBits(toQt(s.stopBits));
  port_->setParity(toQt(s.parity));
  const QSerialPort::FlowControl flow = toQt(s.flow);
  port_->setFlowControl(flow);
  // A reader only sends; the port is opened for reading alone.
  if (!port_->open(QIODevice::ReadOnly))
    throw PortError(
        QStringLiteral("%1 (%2): %3").arg(name, device, port_->errorString()).toStdString());
  // The modem lines the modes leave to the port: DTR as set; RTS as set unless it is the
  // hardware handshake's (QSerialPort drives it then). A line without modem lines (a
  // pseudo-terminal) refuses them, which is no reason not to read it.
  port_->setDataTerminalReady(s.flow.dtr != DtrControl::Disable);
  if (flow != QSerialPort::HardwareControl)
    port_->setRequestToSend(s.flow.rts == RtsControl::Enable);
  port_->clearError();
  emit connectionChanged(true);
}

void SerialPort::close() {
  if (!connected()) return;
  port_->close();
  emit connectionChanged(false);
}

void SerialPort::readAvailable() {
  const QByteArray bytes = port_->readAll();
  if (!bytes.isEmpty()) emit received(bytes);
}

void SerialPort::lost() {
  if (!connected()) return;
  readAvailable();  // what arrived before the line went away still counts
  close();
}

}  // namespace serial
