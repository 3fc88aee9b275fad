// Port names to devices.
#include "PortNames.h"

#include <QRegularExpression>

namespace serial {

namespace {

QString& folderSetting() {
  static QString folder;
  return folder;
}

}  // namespace

QString deviceFolder() {
  const QString& folder = folderSetting();
  return folder.isEmpty() ? QStringLiteral("/dev") : folder;
}

void setDeviceFolder(const QString& folder) {
  folderSetting() = folder;
}

QString devicePath(const QString& portName) {
  if (portName.startsWith(QLatin1Char('/'))) return portName;
  // Windows writes the letters in any case; COM0 names no port and stays as it is.
  static const QRegularExpression windowsName(QStringLiteral("^COM([1-9][0-9]{0,2})$"),
                                              QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch com = windowsName.match(portName);
  const QString device =
      com.hasMatch() ? QStringLiteral("ttyS%1").arg(com.captured(1).toInt() - 1) : portName;
  return deviceFolder() + QLatin1Char('/') + device;
}

}  // namespace serial
