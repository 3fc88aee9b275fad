// Cuts the byte stream of a serial line into packets: an optional start string opens a packet,
// a stop string ends it, and neither is part of the packet. Bytes are compared exactly (so the
// strings are case-sensitive). A packet still open when a read ends waits for the next read.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace serial {

class PacketCutter {
 public:
  // The longest packet kept. A label carries a material code of a few digits, so anything
  // longer is noise or a reader sending in another mode: such a packet is dropped whole, the
  // bytes buffered so far and everything after them up to the next stop, and the packet after
  // that stop is read normally. This also bounds the memory a line without stops can take.
  static constexpr int kDefaultMaxPacket = 256;

  // Empty: a packet starts right after the previous one ends.
  void setStartString(const QByteArray& start);
  // Empty: a line end of any kind ends a packet (CR, LF or CR LF; the empty lines that a CR LF
  // pair or blank lines make are skipped), so readers that end a code with CR alone work too.
  void setStopString(const QByteArray& stop);
  void setMaxPacketLength(int bytes);
  QByteArray startString() const { return start_; }
  QByteArray stopString() const { return stop_; }

  // Takes the bytes of one read and returns the packets they complete, in order.
  QList<QByteArray> feed(QByteArrayView bytes);
  // Forgets a packet in progress (the port was closed or reopened).
  void reset();
  // Bytes held for a packet in progress; never much more than the longest packet.
  qsizetype buffered() const { return buffer_.size(); }

 private:
  // Where the packet in the buffer ends and how long its terminator is; -1 when not yet.
  qsizetype findEnd(qsizetype& terminatorLength) const;
  // Keeps only the last `count` bytes of the buffer (the start of a string cut by the read).
  void keepTail(qsizetype count);

  QByteArray start_;
  QByteArray stop_;
  int maxPacket_ = kDefaultMaxPacket;
  QByteArray buffer_;
  bool inPacket_ = false;    // the start string was seen (or there is none)
  bool discarding_ = false;  // inside an over-long packet, up to its stop
};

}  // namespace serial
