// The line settings of a serial port as the screens configure it: port name, baud rate, data
// bits, stop bits, parity and the flow-control switches, with the three named flow modes.
#pragma once

#include <QString>

namespace serial {

enum class StopBits { One, OneAndHalf, Two };
enum class Parity { None, Odd, Even, Mark, Space };
enum class DtrControl { Disable, Enable, Handshake };
enum class RtsControl { Disable, Enable, Handshake, Toggle };

// The flow-control switches of a line. The named modes (setFlowMode) set some of them and leave
// the others alone, so a mode never changes DTR control or DSR output flow.
struct FlowControl {
  bool outCtsFlow = false;
  bool outDsrFlow = false;
  DtrControl dtr = DtrControl::Disable;
  RtsControl rts = RtsControl::Disable;
  bool xonXoffIn = false;
  bool xonXoffOut = false;

  bool operator==(const FlowControl&) const = default;
};

enum class FlowMode { None, Hardware, Software, Custom };

// None: RTS disabled, no CTS output flow, no XON/XOFF. Hardware: RTS handshake and CTS output
// flow, no XON/XOFF. Software: XON/XOFF in both directions, RTS disabled, no CTS output flow.
void setFlowMode(FlowControl& flow, FlowMode mode);
// The named mode the switches amount to; Custom when they match none.
FlowMode flowMode(const FlowControl& flow);

struct PortSettings {
  QString port;  // "COM1" (/dev/ttyS0), "ttyUSB0" or a device path such as "/dev/ttyUSB0"
  int baudRate = 9600;
  int dataBits = 8;  // 5 to 8
  StopBits stopBits = StopBits::One;
  Parity parity = Parity::None;
  FlowControl flow;

  bool operator==(const PortSettings&) const = default;
};

}  // namespace serial
