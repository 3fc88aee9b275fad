// A lamp that follows a serial port's connection: lit green while the port is open, dark while
// it is closed.
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace serial {

class SerialPort;

class ConnectionLamp : public QWidget {
  Q_OBJECT
 public:
  explicit ConnectionLamp(QWidget* parent = nullptr);

  void setPort(SerialPort* port);
  bool lit() const { return lit_; }

  QSize sizeHint() const override { return {25, 25}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void setLit(bool on);

  QPointer<SerialPort> port_;
  QMetaObject::Connection connection_;
  const QColor litColor_{0, 220, 0};
  bool lit_ = false;
};

}  // namespace serial
