// The port and the packet detector on a real pseudo-terminal: what a reader writes arrives as
// packets, each once, in order, handed over one at a time; the lamp follows the port; the line
// settings reach the line; Windows port names open their serial devices; a port that cannot open
// says why.
#include "PseudoTerminal.h"
#include "UiTestSupport.h"

#include "platform/serial/ConnectionLamp.h"
#include "platform/serial/PacketDetector.h"
#include "platform/serial/PortNames.h"
#include "platform/serial/SerialPort.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using serial::PacketDetector;
using serial::SerialPort;
using serialtest::PseudoTerminal;

namespace {

class SerialPortTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    port.editSettings().port = pty.slavePath();
    detector.setPort(&port);
    detector.setStopString(QStringLiteral("\r\n"));
    detector.onPacket = [this](QObject*, const QString& packet) { packets << packet; };
    // Packets split across writes wait for their rest however slow the machine is; the quiet
    // time has a test of its own.
    detector.setQuietTime(60000);
  }

  // Writes what the reader sends and waits until the port has taken all of it in.
  void send(const QByteArray& bytes, qsizetype heldAfter = 0) {
    const qsizetype before = packets.size() + detector.waiting();
    pty.write(bytes);
    ASSERT_TRUE(QTest::qWaitFor([&] {
      return detector.cutter().buffered() == heldAfter && detector.waiting() == 0 &&
             packets.size() >= before;
    }));
    // A read may still be on its way in the line; let it arrive.
    QTest::qWait(20);
  }

  PseudoTerminal pty;
  SerialPort port;
  PacketDetector detector;
  QStringList packets;
};

TEST_F(SerialPortTest, EveryPacketArrivesOnceWhateverTheReadsAre) {
  port.open();
  ASSERT_TRUE(port.connected());
  send("101\r\n");
  send("10", 2);  // a packet split across writes: the first part waits for the rest
  send("2\r\n");
  send("103\r\n104\r\n");  // two in one write
  send("105\r", 4);        // CR LF split across writes
  send("\n");
  send(QByteArray("\x00\xfe\x07", 3) + "\r\n");  // noise is a packet of its own
  send(QByteArray(1000, '8') + "\r\n");          // an over-long line is dropped
  send("106\r\n");
  send("107", 3);  // no CR LF: no packet
  const QStringList expected = {QStringLiteral("101"), QStringLiteral("102"),
                                QStringLiteral("103"), QStringLiteral("104"),
                                QStringLiteral("105"), QString::fromLatin1("\x00\xfe\x07", 3),
                                QStringLiteral("106")};
  EXPECT_EQ(packets, expected);
}

TEST_F(SerialPortTest, PacketsAreHandedOverOneAtATime) {
  int depth = 0;
  int deepest = 0;
  int waitingDuringFirst = -1;
  detector.onPacket = [&](QObject* sender, const QString& packet) {
    EXPECT_EQ(sender, &detector);
    deepest = std::max(deepest, ++depth);
    packets << packet;
    if (packet == QLatin1String("1")) {
      // As a message box would: an event loop of its own while more labels are read.
      pty.write("2\r\n3\r\n");
      EXPECT_TRUE(QTest::qWaitFor([&] { return detector.waiting() == 2; }));
      waitingDuringFirst = detector.waiting();
    }
    --depth;
  };
  port.open();
  pty.write("1\r\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return packets.size() == 3; }));
  EXPECT_EQ(packets, (QStringList{"1", "2", "3"}));
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(waitingDuringFirst, 2);
}

TEST_F(SerialPortTest, AHandlerThatRaisesLeavesTheNextPacketsToCome) {
  detector.onPacket = [&](QObject*, const QString& packet) {
    packets << packet;
    if (packet == QLatin1String("bad")) throw std::runtime_error("conversion");
  };
  dialogs.expect("conversion");
  port.open();
  pty.write("bad\r\n9\r\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return packets.size() == 2; }));
  EXPECT_EQ(packets, (QStringList{"bad", "9"}));
}

// A label cut short (the reader unplugged in the middle, a glitch) is not glued onto the next
// one: the line quiet for a while, or the port closed or opened again, drops it.
TEST_F(SerialPortTest, AnUnfinishedPacketIsDroppedAfterAQuietTime) {
  PacketDetector alone;  // fed directly: no port, no other timing
  QStringList cut;
  alone.onPacket = [&](QObject*, const QString& packet) { cut << packet; };
  alone.setStopString(QStringLiteral("\r\n"));
  EXPECT_EQ(alone.quietTime(), PacketDetector::kQuietTimeMs);
  EXPECT_GE(PacketDetector::kQuietTimeMs, 100);
  EXPECT_LE(PacketDetector::kQuietTimeMs, 1000);
  // Bytes that follow before the event loop runs again belong to the same label.
  alone.receive("12");
  alone.receive("3\r\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return cut.size() == 1; }));
  // A quiet time (shortened here) after the unfinished "45" drops it.
  alone.setQuietTime(1);
  alone.receive("45");
  EXPECT_EQ(alone.cutter().buffered(), 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return alone.cutter().buffered() == 0; }));
  alone.receive("678\r\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return cut.size() == 2; }));
  EXPECT_EQ(cut, (QStringList{"123", "678"}));
}

TEST_F(SerialPortTest, AnUnfinishedPacketIsDroppedWhenThePortClosesOrOpens) {
  port.open();
  send("99", 2);
  port.close();
  EXPECT_EQ(detector.cutter().buffered(), 0);
  detector.receive("88");  // bytes from before the port opened
  port.open();
  EXPECT_EQ(detector.cutter().buffered(), 0);
  pty.write("101\r\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return packets.size() == 1; }));
  EXPECT_EQ(packets, QStringList{"101"});
}

TEST_F(SerialPortTest, TheLampFollowsThePort) {
  serial::ConnectionLamp lamp;
  lamp.setPort(&port);
  EXPECT_FALSE(lamp.lit());
  port.open();
  EXPECT_TRUE(lamp.lit());
  port.close();
  EXPECT_FALSE(lamp.lit());
  port.open();
  lamp.setPort(nullptr);
  EXPECT_FALSE(lamp.lit());
  lamp.setPort(&port);
  EXPECT_TRUE(lamp.lit());
}

TEST_F(SerialPortTest, ALineThatGoesAwayClosesThePort) {
  serial::ConnectionLamp lamp;
  lamp.setPort(&port);
  port.open();
  pty.write("55\r\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return packets.size() == 1; }));
  pty.closeMaster();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !port.connected(); }));
  EXPECT_FALSE(lamp.lit());
  EXPECT_EQ(packets, QStringList{"55"});
}

TEST_F(SerialPortTest, TheSettingsReachTheLine) {
  serial::PortSettings& s = port.editSettings();
  s.baudRate = 4800;
  s.dataBits = 7;
  s.stopBits = serial::StopBits::Two;
  s.parity = serial::Parity::Odd;
  serial::setFlowMode(s.flow, serial::FlowMode::Hardware);
  port.open();
  // A pseudo-terminal always carries 8 bits without a parity bit (the kernel resets those two
  // settings), so the character size and the parity switch cannot be seen on it.
  termios t = pty.attributes();
  EXPECT_EQ(cfgetispeed(&t), speed_t(B4800));
  EXPECT_TRUE(t.c_cflag & CSTOPB);
  EXPECT_TRUE(t.c_cflag & PARODD);
  EXPECT_TRUE(t.c_cflag & CRTSCTS);
  port.close();

  s.dataBits = 8;
  s.stopBits = serial::StopBits::One;
  s.parity = serial::Parity::None;
  serial::setFlowMode(s.flow, serial::FlowMode::Software);
  port.open();
  t = pty.attributes();
  EXPECT_FALSE(t.c_cflag & (CSTOPB | PARODD | CRTSCTS));
  EXPECT_TRUE((t.c_iflag & IXON) && (t.c_iflag & IXOFF));
}

// The settings name ports the Windows way; COMn is the n-th serial port, /dev/ttyS(n-1), and a
// device path is taken as written.
TEST(PortNamesTest, AWindowsNameIsTheSerialDeviceAPathIsTakenAsWritten) {
  struct Case {
    const char* name;
    const char* device;  // in the device folder, or a path
  };
  const Case cases[] = {
      {"COM1", "/dev/ttyS0"},
      {"COM2", "/dev/ttyS1"},
      {"com10", "/dev/ttyS9"},
      {"COM256", "/dev/ttyS255"},
      {"COM0", "/dev/COM0"},
      {"COM", "/dev/COM"},
      {"COM1:", "/dev/COM1:"},
      {"ttyUSB0", "/dev/ttyUSB0"},
      {"/dev/ttyUSB0", "/dev/ttyUSB0"},
      {"/dev/serial/by-id/usb-Leitor_123-if00", "/dev/serial/by-id/usb-Leitor_123-if00"},
      {"/tmp/COM1", "/tmp/COM1"}};
  for (const Case& c : cases)
    EXPECT_EQ(serial::devicePath(QString::fromLatin1(c.name)), QString::fromLatin1(c.device))
        << c.name;
  serial::setDeviceFolder(QStringLiteral("/tmp/dispositivos"));
  EXPECT_EQ(serial::devicePath(QStringLiteral("COM3")), "/tmp/dispositivos/ttyS2");
  EXPECT_EQ(serial::devicePath(QStringLiteral("/dev/ttyUSB0")), "/dev/ttyUSB0");
  serial::setDeviceFolder(QString());
  EXPECT_EQ(serial::devicePath(QStringLiteral("COM3")), "/dev/ttyS2");
}

TEST_F(SerialPortTest, COM2OpensTheSecondSerialPort) {
  QTemporaryDir devices;
  ASSERT_TRUE(devices.isValid());
  ASSERT_TRUE(QFile::link(pty.slavePath(), devices.filePath(QStringLiteral("ttyS1"))));
  serial::setDeviceFolder(devices.path());
  port.editSettings().port = QStringLiteral("COM2");
  port.open();
  serial::setDeviceFolder(QString());
  ASSERT_TRUE(port.connected());
  pty.write("202\r\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return packets.size() == 1; }));
  EXPECT_EQ(packets, QStringList{"202"});
}

TEST_F(SerialPortTest, APortThatCannotOpenSaysWhy) {
  QTemporaryDir devices;  // no serial port there
  ASSERT_TRUE(devices.isValid());
  serial::setDeviceFolder(devices.path());
  port.editSettings().port = QStringLiteral("COM1");
  try {
    port.open();
    ADD_FAILURE() << "opened";
  } catch (const serial::PortError& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
        QStringLiteral("COM1 (%1/ttyS0): ").arg(devices.path())))
        << e.what();
  }
  serial::setDeviceFolder(QString());
  EXPECT_FALSE(port.connected());
  port.editSettings().port = pty.slavePath();
  port.editSettings().dataBits = 9;
  EXPECT_THROW(port.open(), serial::PortError);
  EXPECT_FALSE(port.connected());
}

TEST(FlowModeTest, NamedModesSetTheirSwitchesAndLeaveDtrAndDsr) {
  using serial::DtrControl;
  using serial::FlowMode;
  using serial::RtsControl;
  serial::FlowControl flow;
  flow.dtr = DtrControl::Enable;
  flow.outDsrFlow = true;
  serial::setFlowMode(flow, FlowMode::Hardware);
  EXPECT_EQ(flow.rts, RtsControl::Handshake);
  EXPECT_TRUE(flow.outCtsFlow);
  EXPECT_FALSE(flow.xonXoffIn || flow.xonXoffOut);
  EXPECT_EQ(serial::flowMode(flow), FlowMode::Hardware);
  serial::setFlowMode(flow, FlowMode::Software);
  EXPECT_EQ(flow.rts, RtsControl::Disable);
  EXPECT_FALSE(flow.outCtsFlow);
  EXPECT_TRUE(flow.xonXoffIn && flow.xonXoffOut);
  serial::setFlowMode(flow, FlowMode::None);
  EXPECT_FALSE(flow.outCtsFlow || flow.xonXoffIn || flow.xonXoffOut);
  EXPECT_EQ(flow.rts, RtsControl::Disable);
  EXPECT_EQ(flow.dtr, DtrControl::Enable);
  EXPECT_TRUE(flow.outDsrFlow);
  flow.xonXoffIn = true;
  EXPECT_EQ(serial::flowMode(flow), FlowMode::Custom);
}

}  // namespace
