// Where the bytes of a text-mode report go: a printer queue of the CUPS spooler as a raw job
// (the printer gets the bytes unchanged), or a device or file path written directly.
#pragma once

#include <QByteArray>
#include <QString>

namespace textprint {

struct Destination {
  enum class Kind { Printer, Path };
  Kind kind = Kind::Printer;
  QString name;  // the queue (empty: the spooler's default printer), or the path
  bool operator==(const Destination&) const = default;
};

// The choice of the standard print dialog, kept for the life of the process as the host keeps
// its selected printer: a printer queue, or a file that receives the bytes.
void selectPrinter(const QString& queue);
void selectFile(const QString& path);
// Back to no choice: the site's device, else the spooler's default printer.
void clearSelection();

// The site setting of a device or file path that takes the pages without the spooler (for
// example /dev/usb/lp0): key "textprint/device" of the settings file, or the environment
// variable ENTREGA_TEXT_DEVICE. Empty when not set.
QString siteDevice();

// Where the pages go now: a chosen file; else the site's device; else the chosen queue (or the
// spooler's default printer).
Destination currentDestination();

// The spooler: submits one raw job. Replaceable so that the routing can be tested without a
// print server.
class Spooler {
 public:
  virtual ~Spooler() = default;
  // Raises std::runtime_error with the spooler's reason when the job is refused.
  virtual void submitRaw(const QString& queue, const QString& title, const QByteArray& data) = 0;
};
// The spooler in use: the installed one, else CUPS. Returns the previous one.
Spooler* setSpooler(Spooler* spooler);
Spooler& spooler();

// Sends `data` to `destination`; raises std::runtime_error (with the path or queue and the
// reason) when it cannot be delivered.
void sendRaw(const QByteArray& data, const Destination& destination, const QString& title);

}  // namespace textprint
