// entrega-host: the demo host. Loads the delivery library as an ERP host does and shows its
// screen, or plays a delivery script headless against the real screens.
#include "HostOptions.h"
#include "HostRun.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  const QString program = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
  host::HostOptions options;
  QString error;
  switch (host::parseArguments(args, options, error)) {
    case host::ParseResult::Help:
      QTextStream(stdout) << host::usageText(program);
      return 0;
    case host::ParseResult::Version:
      QTextStream(stdout) << host::versionText();
      return 0;
    case host::ParseResult::Error:
      QTextStream(stderr) << program << ": " << error << '\n' << host::usageText(program);
      return 2;
    case host::ParseResult::Ok:
      break;
  }
  // The platform asked for wins, then the environment's; without either a script plays
  // headless and the screen needs a display.
  const bool platformChosen =
      !options.platform.isEmpty() || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
  if (!options.platform.isEmpty()) {
    qputenv("QT_QPA_PLATFORM", options.platform.toLocal8Bit());
  } else if (!platformChosen && !options.script.isEmpty()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  } else if (!platformChosen && qEnvironmentVariableIsEmpty("DISPLAY") &&
             qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    QTextStream(stderr) << program << ": no display to show the screen on; --script plays a "
                        << "delivery without one\n";
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("entrega-host"));
  return host::runHost(options);
}
