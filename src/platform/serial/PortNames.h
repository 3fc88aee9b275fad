// Port names as the reader's settings write them, turned into this system's devices. The
// settings table keeps Windows names ("COM1", "COM2", also its defaults): COMn is the n-th serial
// port, /dev/ttyS(n-1). A device path ("/dev/ttyUSB0", "/dev/serial/by-id/...") is taken as
// written, and any other name ("ttyUSB0") is a device of the device folder.
#pragma once

#include <QString>

namespace serial {

// The device a port name opens.
QString devicePath(const QString& portName);

// Where COMn and bare device names are looked for: /dev. Tests point it at a folder of their
// own, so that a name's mapping can be opened without touching /dev; empty restores /dev.
QString deviceFolder();
void setDeviceFolder(const QString& folder);

}  // namespace serial
