// The connection lamp.
#include "ConnectionLamp.h"

#include "SerialPort.h"

#include <QPainter>
#include <QRadialGradient>

namespace serial {

// Paints a round lamp that mirrors a serial port's connection. setPort() connects the port's
// signal to setLit(), which stores the state, changes the tool tip and asks for a repaint.
ConnectionLamp::ConnectionLamp(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setToolTip(QStringLiteral("Leitor desconectado"));
}

void ConnectionLamp::setPort(SerialPort* port) {
  // Otherwise the previous port would go on switching the lamp.
  if (connection_) disconnect(connection_);
  port_ = port;
  if (port)
    connection_ = connect(port, &SerialPort::connectionChanged, this, &ConnectionLamp::setLit);
  // The signal tells only of later changes, so the present state is read here; a null port turns
  // the lamp off.
  setLit(port && port->connected());
}

void ConnectionLamp::setLit(bool on) {
  if (lit_ == on) return;
  lit_ = on;
  setToolTip(on ? QStringLiteral("Leitor conectado") : QStringLiteral("Leitor desconectado"));
  update();
}

void ConnectionLamp::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The 2 pixels leave room for the outline: a 25 x 25 widget gets a circle of 23 placed at (1,
  // 1).
  const int side = qMin(width(), height()) - 2;
  const QRectF r((width() - side) / 2.0, (height() - side) / 2.0, side, side);
  const QColor face = lit_ ? litColor_ : litColor_.darker(350);
  QRadialGradient shine(r.center() - QPointF(side / 5.0, side / 5.0), side * 0.7);
  shine.setColorAt(0, lit_ ? face.lighter(170) : face.lighter(130));
  shine.setColorAt(1, face);
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.setBrush(shine);
  p.drawEllipse(r);
}

}  // namespace serial
