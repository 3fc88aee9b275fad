// Turns what a serial port receives into packets (see PacketCutter) and hands them to a handler
// on the user-interface thread, each as an event of its own and one at a time: a packet is
// handled to completion, message boxes included, before the next is handed over. Packets that
// arrive meanwhile wait in order. A packet left unfinished (a reader unplugged in the middle of
// a label, a glitch on the line) is forgotten after a quiet time and whenever the port closes or
// opens, so that it is never glued onto the next label.
#pragma once

#include "PacketCutter.h"

#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <functional>

class QTimer;

namespace serial {

class SerialPort;

class PacketDetector : public QObject {
  Q_OBJECT
 public:
  // Packets waiting for the handler beyond this many are dropped: only a line gone wild sends
  // that many while one packet is being handled.
  static constexpr int kMaxWaiting = 10000;
  // How long waiting packets go one after the other before the event loop runs again.
  static constexpr int kSliceMs = 16;
  // How long the line may stay quiet in the middle of a packet before the packet is dropped. A
  // reader sends a label in one burst (a dozen characters take about 12 ms at 9600 bits per
  // second), so a pause this long means that the rest of the label is not coming.
  static constexpr int kQuietTimeMs = 300;

  explicit PacketDetector(QObject* parent = nullptr);

  // The port whose bytes are cut; nullptr detaches.
  void setPort(SerialPort* port);
  SerialPort* port() const { return port_; }

  // The strings are compared as Latin-1 bytes, letter case included (see PacketCutter for an
  // empty stop string).
  void setStartString(const QString& start);
  void setStopString(const QString& stop);
  QString startString() const;
  QString stopString() const;
  PacketCutter& cutter() { return cutter_; }

  // Called with the detector and the text of each packet, through the guarded dispatcher (what
  // it raises goes to the application's exception handler). Each byte is one character
  // (Latin-1), so no byte a line sends is lost or refused.
  std::function<void(QObject* sender, const QString& packet)> onPacket;

  // Takes bytes as the port received them (the port calls this; tests may too).
  void receive(const QByteArray& bytes);

  int waiting() const { return int(queue_.size()); }
  qint64 dropped() const { return dropped_; }

  // The quiet time that drops an unfinished packet (kQuietTimeMs unless set; tests shorten it).
  void setQuietTime(int ms);
  int quietTime() const;

 private:
  void scheduleDelivery();
  void deliverNext();
  // Forgets the packet in progress (see the class comment).
  void dropPartial();

  PacketCutter cutter_;
  QTimer* quiet_;
  QPointer<SerialPort> port_;
  QMetaObject::Connection portConnection_;
  QMetaObject::Connection stateConnection_;
  QQueue<QString> queue_;
  bool delivering_ = false;
  bool scheduled_ = false;
  qint64 dropped_ = 0;
};

}  // namespace serial
