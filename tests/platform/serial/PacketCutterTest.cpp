// Cutting a byte stream into packets: reads that split packets and terminators anywhere, noise,
// start strings, letter case, over-long lines and a stream that never ends a packet.
#include "platform/serial/PacketCutter.h"

#include <gtest/gtest.h>

#include <QList>

using serial::PacketCutter;

namespace {

// Feeds byte sequences to a packet cutter, split across reads in many ways, and compares the
// packets that come out. A table case gives the start and stop strings, the reads in order, the
// packets expected from them together, and the bytes the cutter should still hold. The cutter
// keeps unfinished input between calls to feed(), so how the stream is split must not change the
// result. The tests after the table cover limits, memory use and reset().
struct CutCase {
  const char* name;
  QByteArray start;
  QByteArray stop;
  QList<QByteArray> reads;
  QList<QByteArray> packets;
  qsizetype leftOver = 0;  // bytes still held for a packet in progress
};

class Cutting : public ::testing::TestWithParam<CutCase> {};

TEST_P(Cutting, GivesEachPacketOnce) {
  const CutCase& c = GetParam();
  PacketCutter cutter;
  cutter.setStartString(c.start);
  cutter.setStopString(c.stop);
  QList<QByteArray> packets;
  // Packets from all reads go into one list, so the case checks content and order but not which
  // read completed a packet. For "1\r\n2" then "2\r\n" the first read gives "1" and holds one
  // byte, and the second completes "22".
  for (const QByteArray& read : c.reads) packets += cutter.feed(read);
  EXPECT_EQ(packets, c.packets);
  // Without a stop the bytes stay held: "77" and "88" leave 4. After a complete packet nothing
  // remains.
  EXPECT_EQ(cutter.buffered(), c.leftOver);
}

const QByteArray kCrLf("\r\n");
// Longer than the default limit, so lines built from it are dropped whole, including what arrives
// before their stop in later reads.
const QByteArray kLong(300, '9');
// Exactly at the limit, which counts the packet's content without its stop string.
const QByteArray kLongest(PacketCutter::kDefaultMaxPacket, '1');

// For an over-long line, one byte is kept with a two-byte stop, as the last byte may be the first
// half of that stop. A stop cut after "E" or "N" must not count towards the length, or the longest
// packet would be lost. With no stop string, CR, LF and CR LF all end a line and empty lines give
// no packet, whereas a lone stop that was set gives an empty one.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cutting,
    ::testing::Values(
        CutCase{"Whole", {}, kCrLf, {"123\r\n"}, {"123"}},
        CutCase{"SplitAcrossReads", {}, kCrLf, {"1", "23", "\r\n"}, {"123"}},
        CutCase{"TwoInOneRead", {}, kCrLf, {"1\r\n22\r\n"}, {"1", "22"}},
        CutCase{"OneAndAHalf", {}, kCrLf, {"1\r\n2", "2\r\n"}, {"1", "22"}},
        CutCase{"CrLfSplit", {}, kCrLf, {"5\r", "\n6\r", "\n"}, {"5", "6"}},
        CutCase{"NoCrLfNoPacket", {}, kCrLf, {"77", "88"}, {}, 4},
        CutCase{"LoneCrAndLfStayInThePacket", {}, kCrLf, {"1\r2\n3\r\n"}, {"1\r2\n3"}},
        CutCase{"CrCrLf", {}, kCrLf, {"4\r\r\n"}, {"4\r"}},
        CutCase{"EmptyPacket", {}, kCrLf, {"\r\n"}, {""}},
        CutCase{"BinaryNoise",
                {},
                kCrLf,
                {QByteArray("\x00\xff\x01\x7f", 4), "\r\n42\r\n"},
                {QByteArray("\x00\xff\x01\x7f", 4), "42"}},
        CutCase{"OverLongLineDroppedWhole", {}, kCrLf, {kLong + "\r\n7\r\n"}, {"7"}},
        CutCase{"OverLongAcrossReads",
                {},
                kCrLf,
                {kLong.left(200), kLong.left(200), "tail\r", "\n8\r\n"},
                {"8"}},
        CutCase{"OverLongWithoutEndKeepsLittle", {}, kCrLf, {kLong, kLong, kLong}, {}, 1},
        // A read that ends inside the stop of a packet of the longest length does not make the
        // packet over-long.
        CutCase{
            "LongestWithItsStopSplit", {}, kCrLf, {kLongest + "\r", "\n2\r\n"}, {kLongest, "2"}},
        CutCase{"LongestWithALongStopSplit",
                {},
                "END",
                {kLongest + "E", "N", "D3END"},
                {kLongest, "3"}},
        CutCase{"OneMoreThanTheLongestWithItsStopSplit",
                {},
                kCrLf,
                {kLongest + "1\r", "\n4\r\n"},
                {"4"}},
        CutCase{
            "StartStringSkipsWhatPrecedesIt", "#", kCrLf, {"noise#12\r\n#34\r\n"}, {"12", "34"}},
        CutCase{"StartStringSplit", "<<", kCrLf, {"x<", "<5\r\n"}, {"5"}},
        CutCase{"StartStringIsCaseSensitive", "ab", kCrLf, {"AB1\r\nab2\r\n"}, {"2"}},
        CutCase{"StopStringIsCaseSensitive", {}, "XY", {"1xy2XY"}, {"1xy2"}},
        CutCase{"AnyLineEndWithoutStop", {}, {}, {"1\r", "\n2\r3\n\n4\r\n"}, {"1", "2", "3", "4"}},
        CutCase{"CrAloneWithoutStop", {}, {}, {"11\r22\r"}, {"11", "22"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PacketCutterTest, AStreamWithoutStopsNeverHoldsMoreThanALongPacket) {
  PacketCutter cutter;
  cutter.setStopString("\r\n");
  const QByteArray chunk(4096, 'x');
  for (int i = 0; i < 256; ++i) {  // a megabyte
    EXPECT_TRUE(cutter.feed(chunk).isEmpty());
    // Checked after each read, so the bound holds throughout the 256 * 4096 = 1,048,576 bytes and
    // not just at the end. ASSERT stops at the first breach.
    ASSERT_LE(cutter.buffered(), PacketCutter::kDefaultMaxPacket);
  }
  // The first stop ends the over-long packet; the next one is read.
  EXPECT_EQ(cutter.feed("x\r\n15\r\n"), QList<QByteArray>{"15"});
}

TEST(PacketCutterTest, APacketOfTheLongestLengthIsKept) {
  PacketCutter cutter;
  cutter.setStopString("\r\n");
  const QByteArray longest(PacketCutter::kDefaultMaxPacket, '1');
  EXPECT_EQ(cutter.feed(longest + "\r\n"), QList<QByteArray>{longest});
  // One byte over the limit drops the line even when its stop arrives in the same read.
  EXPECT_TRUE(cutter.feed(longest + "1\r\n").isEmpty());
}

TEST(PacketCutterTest, ResetForgetsAPacketInProgress) {
  PacketCutter cutter;
  cutter.setStopString("\r\n");
  cutter.feed("12");
  cutter.reset();
  // Without the reset the held "12" would be joined to this read and give "123".
  EXPECT_EQ(cutter.feed("3\r\n"), QList<QByteArray>{"3"});
}

}  // namespace
