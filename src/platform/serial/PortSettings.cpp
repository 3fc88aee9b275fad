// The named flow-control modes.
#include "PortSettings.h"

namespace serial {

// Maps each named flow mode to fixed switch values, and names given switches by trying each mode
// on a copy and comparing.
void setFlowMode(FlowControl& flow, FlowMode mode) {
  switch (mode) {
    case FlowMode::None:
      flow.rts = RtsControl::Disable;
      flow.outCtsFlow = false;
      flow.xonXoffIn = flow.xonXoffOut = false;
      break;
    case FlowMode::Hardware:
      flow.rts = RtsControl::Handshake;
      flow.outCtsFlow = true;
      flow.xonXoffIn = flow.xonXoffOut = false;
      break;
    case FlowMode::Software:
      flow.rts = RtsControl::Disable;
      flow.outCtsFlow = false;
      flow.xonXoffIn = flow.xonXoffOut = true;
      break;
    case FlowMode::Custom:
      break;
  }
}

FlowMode flowMode(const FlowControl& flow) {
  for (FlowMode mode : {FlowMode::None, FlowMode::Hardware, FlowMode::Software}) {
    // Switches a mode leaves alone stay equal in the copy, so DTR Handshake with all else off is
    // still None, while RTS Enable ends as Custom.
    FlowControl named = flow;
    setFlowMode(named, mode);
    if (named == flow) return mode;
  }
  return FlowMode::Custom;
}

}  // namespace serial
