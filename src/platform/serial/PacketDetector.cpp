// Packet delivery, one at a time.
#include "PacketDetector.h"

#include "SerialPort.h"
#include "platform/ui/Guard.h"

#include <QElapsedTimer>
#include <QTimer>

namespace serial {

PacketDetector::PacketDetector(QObject* parent) : QObject(parent), quiet_(new QTimer(this)) {
  quiet_->setSingleShot(true);
  quiet_->setInterval(kQuietTimeMs);
  connect(quiet_, &QTimer::timeout, this, &PacketDetector::dropPartial);
}

void PacketDetector::setPort(SerialPort* port) {
  if (portConnection_) disconnect(portConnection_);
  if (stateConnection_) disconnect(stateConnection_);
  port_ = port;
  dropPartial();
  if (!port) return;
  portConnection_ = connect(port, &SerialPort::received, this, &PacketDetector::receive);
  // Bytes from before a closing or an opening belong to no label read after it.
  stateConnection_ =
      connect(port, &SerialPort::connectionChanged, this, &PacketDetector::dropPartial);
}

void PacketDetector::setQuietTime(int ms) {
  quiet_->setInterval(ms);
}

int PacketDetector::quietTime() const {
  return quiet_->interval();
}

void PacketDetector::dropPartial() {
  quiet_->stop();
  cutter_.reset();
}

void PacketDetector::setStartString(const QString& start) {
  cutter_.setStartString(start.toLatin1());
}

void PacketDetector::setStopString(const QString& stop) {
  cutter_.setStopString(stop.toLatin1());
}

QString PacketDetector::startString() const {
  return QString::fromLatin1(cutter_.startString());
}

QString PacketDetector::stopString() const {
  return QString::fromLatin1(cutter_.stopString());
}

void PacketDetector::receive(const QByteArray& bytes) {
  for (const QByteArray& packet : cutter_.feed(bytes)) {
    if (queue_.size() >= kMaxWaiting) {
      ++dropped_;
      continue;
    }
    queue_.enqueue(QString::fromLatin1(packet));
  }
  // The quiet time counts from the last byte of an unfinished packet.
  if (cutter_.buffered() > 0)
    quiet_->start();
  else
    quiet_->stop();
  scheduleDelivery();
}

void PacketDetector::scheduleDelivery() {
  if (delivering_ || scheduled_ || queue_.isEmpty()) return;
  scheduled_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        scheduled_ = false;
        deliverNext();
      },
      Qt::QueuedConnection);
}

void PacketDetector::deliverNext() {
  if (delivering_) return;
  QPointer<PacketDetector> self(this);
  QElapsedTimer slice;
  slice.start();
  // Packets that wait go one after the other for up to a frame's time; then the screen gets to
  // paint. So a backlog (labels read while a message box was open) is not slowed down by a
  // repaint after every label, and the screen still follows.
  while (!queue_.isEmpty() && slice.elapsed() < kSliceMs) {
    const QString packet = queue_.dequeue();
    delivering_ = true;
    // A message box shown by the handler runs an event loop of its own: bytes read meanwhile
    // are cut and queued, and wait for this packet to finish.
    if (onPacket) ui::guarded([&] { onPacket(this, packet); });
    if (!self) return;  // the handler's form was freed with the detector
    delivering_ = false;
  }
  scheduleDelivery();
}

}  // namespace serial
