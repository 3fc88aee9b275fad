// A serial port on QSerialPort with the settings of PortSettings. It reads on the thread it
// lives on (the user-interface thread): QSerialPort is driven by the event loop, so no thread
// of its own is needed, and the bytes of each read are handed on with received().
#pragma once

#include "PortSettings.h"

#include <QObject>
#include <stdexcept>

class QSerialPort;

namespace serial {

// A port that cannot be opened: the message names the port and the reason.
class PortError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SerialPort : public QObject {
  Q_OBJECT
 public:
  explicit SerialPort(QObject* parent = nullptr);
  ~SerialPort() override;

  // Settings changed while the port is open take effect at its next opening.
  const PortSettings& settings() const { return settings_; }
  void setSettings(const PortSettings& settings) { settings_ = settings; }
  PortSettings& editSettings() { return settings_; }

  // Opens the port with the settings for reading; raises PortError when the device does not
  // exist, is busy or refuses the settings. Opening an open port does nothing.
  void open();
  void close();
  bool connected() const;

 signals:
  void connectionChanged(bool connected);
  void received(const QByteArray& bytes);

 private:
  void readAvailable();
  void lost();

  PortSettings settings_;
  QSerialPort* port_;
};

}  // namespace serial
