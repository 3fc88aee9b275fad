// Packet cutting.
#include "PacketCutter.h"

#include <algorithm>

namespace serial {

void PacketCutter::setStartString(const QByteArray& start) {
  start_ = start;
  reset();
}

void PacketCutter::setStopString(const QByteArray& stop) {
  stop_ = stop;
  reset();
}

void PacketCutter::setMaxPacketLength(int bytes) {
  maxPacket_ = std::max(1, bytes);
}

void PacketCutter::reset() {
  buffer_.clear();
  inPacket_ = false;
  discarding_ = false;
}

void PacketCutter::keepTail(qsizetype count) {
  if (buffer_.size() > count) buffer_.remove(0, buffer_.size() - count);
}

qsizetype PacketCutter::findEnd(qsizetype& terminatorLength) const {
  if (!stop_.isEmpty()) {
    terminatorLength = stop_.size();
    return buffer_.indexOf(stop_);
  }
  terminatorLength = 1;
  for (qsizetype i = 0; i < buffer_.size(); ++i)
    if (buffer_.at(i) == '\r' || buffer_.at(i) == '\n') return i;
  return -1;
}

QList<QByteArray> PacketCutter::feed(QByteArrayView bytes) {
  buffer_.append(bytes);
  QList<QByteArray> packets;
  for (;;) {
    if (!inPacket_ && !start_.isEmpty()) {
      const qsizetype at = buffer_.indexOf(start_);
      if (at < 0) {
        keepTail(start_.size() - 1);  // what precedes a start string is not a packet
        break;
      }
      buffer_.remove(0, at + start_.size());
    }
    inPacket_ = true;

    qsizetype terminatorLength = 0;
    const qsizetype end = findEnd(terminatorLength);
    if (end < 0) {
      // The last bytes may be the beginning of a stop that the read cut: only what lies before
      // them surely belongs to the packet, so a packet of the longest length whose stop comes in
      // two reads is kept, as it is when its stop comes whole.
      const qsizetype stopBegun = std::max<qsizetype>(0, stop_.size() - 1);
      if (discarding_ || buffer_.size() - stopBegun > maxPacket_) {
        discarding_ = true;
        keepTail(stopBegun);
      }
      break;
    }
    const bool keep = !discarding_ && end <= maxPacket_ && (end > 0 || !stop_.isEmpty());
    if (keep) packets.append(buffer_.left(end));
    buffer_.remove(0, end + terminatorLength);
    discarding_ = false;
    inPacket_ = false;
  }
  return packets;
}

}  // namespace serial
