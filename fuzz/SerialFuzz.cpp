// Fuzz target: the serial packet detector on any byte stream. An input is a set-up and a stream:
//   byte 0  bits 0-1 start string length (0-3), bits 2-3 stop string length (0-3),
//           bits 4-7 the size of the detector's reads less one (1-16)
//   byte 1  the longest packet kept (0: the default)
//   then the start string, the stop string and the stream.
// The stream is cut three ways: in one read, a byte at a time and through the detector in reads
// of the given size. All three give the same packets, none longer than the limit nor holding a
// terminator, and the cutter never holds much more than a packet.
#include "platform/serial/PacketCutter.h"
#include "platform/serial/PacketDetector.h"
#include "platform/serial/SerialPort.h"  // the detector holds a guarded pointer to its port

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr size_t kMaxInput = 4096;

serial::PacketDetector* detector = nullptr;
QList<QByteArray> detected;

void check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

QList<QByteArray> cutInReads(const QByteArray& start, const QByteArray& stop, int maxPacket,
                             QByteArrayView stream, qsizetype readSize) {
  serial::PacketCutter cutter;
  cutter.setStartString(start);
  cutter.setStopString(stop);
  cutter.setMaxPacketLength(maxPacket);
  QList<QByteArray> packets;
  const qsizetype bound = maxPacket + std::max(start.size(), std::max<qsizetype>(stop.size(), 1));
  for (qsizetype at = 0; at < stream.size(); at += readSize) {
    packets += cutter.feed(stream.sliced(at, std::min(readSize, stream.size() - at)));
    check(cutter.buffered() <= bound, "the cutter holds more than a packet");
  }
  return packets;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  new QCoreApplication(*argc, *argv);
  detector = new serial::PacketDetector;
  detector->onPacket = [](QObject*, const QString& packet) { detected.append(packet.toLatin1()); };
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > kMaxInput) return -1;
  const qsizetype startLength = data[0] & 3, stopLength = (data[0] >> 2) & 3;
  const qsizetype readSize = (data[0] >> 4) + 1;
  const int maxPacket = data[1] ? data[1] : serial::PacketCutter::kDefaultMaxPacket;
  if (size < size_t(2 + startLength + stopLength)) return -1;
  const char* bytes = reinterpret_cast<const char*>(data);
  const QByteArray start(bytes + 2, startLength);
  const QByteArray stop(bytes + 2 + startLength, stopLength);
  const QByteArrayView stream(bytes + 2 + startLength + stopLength,
                              qsizetype(size) - 2 - startLength - stopLength);

  const QList<QByteArray> whole = cutInReads(start, stop, maxPacket, stream, stream.size() + 1);
  for (const QByteArray& packet : whole) {
    check(packet.size() <= maxPacket, "a packet is longer than the limit");
    if (!stop.isEmpty()) check(!packet.contains(stop), "a packet holds the stop string");
    if (stop.isEmpty()) {
      check(!packet.isEmpty(), "an empty line gave a packet");
      check(!packet.contains('\r') && !packet.contains('\n'), "a packet holds a line end");
    }
  }
  check(cutInReads(start, stop, maxPacket, stream, 1) == whole,
        "reads of one byte give other packets than one read");

  detected.clear();
  detector->setStartString(QString::fromLatin1(start));
  detector->setStopString(QString::fromLatin1(stop));
  detector->cutter().setMaxPacketLength(maxPacket);
  for (qsizetype at = 0; at < stream.size(); at += readSize)
    detector->receive(stream.sliced(at, std::min(readSize, stream.size() - at)).toByteArray());
  while (detector->waiting() > 0) QCoreApplication::processEvents();
  check(detected == whole, "the detector gives other packets than one read");
  return 0;
}
