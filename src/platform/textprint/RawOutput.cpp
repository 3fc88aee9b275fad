// Raw output: a file or device written directly, or a CUPS job whose document format is raw, so
// that the spooler passes the printer's control codes through untouched.
#include "RawOutput.h"

#include <QFile>
#include <stdexcept>

#include <cups/cups.h>

#include "platform/settings/Settings.h"

namespace textprint {

namespace {

// Keeps the process-wide choice of destination and delivers finished bytes to it. The select
// functions set the choice, currentDestination() weighs it against the site's device, and
// sendRaw() writes to a path or calls the spooler in use. sendRaw() goes by the destination it is
// given and does not consult the stored choice, so callers resolve that first. Failures on either
// route end in fail(), which throws with a message for the user.
Destination selection;  // Kind::Printer with an empty name: no choice made

[[noreturn]] void fail(const QString& text) {
  throw std::runtime_error(text.toStdString());
}

class CupsSpooler : public Spooler {
 public:
  void submitRaw(const QString& queue, const QString& title, const QByteArray& data) override {
    QByteArray name = queue.toUtf8();
    if (name.isEmpty()) {
      cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
      // The name is copied into the byte array before the destination that owns it is freed.
      if (dest) name = dest->name;
      cupsFreeDests(dest ? 1 : 0, dest);
      if (name.isEmpty())
        fail(QStringLiteral("Nenhuma impressora padrão no spooler: %1")
                 .arg(QString::fromUtf8(cupsLastErrorString())));
    }
    const QString printer = QString::fromUtf8(name);
    const QByteArray jobTitle = title.toUtf8();
    // CUPS returns the job's number, or 0 when it could not create one.
    const int job =
        cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(), 0, nullptr);
    if (job == 0)
      fail(QStringLiteral("A impressora %1 recusou o trabalho: %2")
               .arg(printer, QString::fromUtf8(cupsLastErrorString())));
    // The steps must run in this order, and the first failure stops the chain. The job exists by
    // now, so any failure has to cancel it as well as report it.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, jobTitle.constData(),
                          CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, data.constData(), size_t(data.size())) !=
            HTTP_STATUS_CONTINUE ||
        cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
      // Read before the cancel request, which can replace CUPS's last error with its own result.
      const QString reason = QString::fromUtf8(cupsLastErrorString());
      cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
      fail(QStringLiteral("Falha ao enviar para a impressora %1: %2").arg(printer, reason));
    }
  }
};

// Not owned: whoever installs a spooler keeps it alive until another one, or null, takes its
// place. Null means CUPS.
Spooler* installed = nullptr;

void writePath(const QString& path, const QByteArray& data) {
  QFile file(path);
  // A device takes the bytes as they come; a file is replaced.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
    fail(QStringLiteral("Não foi possível abrir %1: %2").arg(path, file.errorString()));
  // With the file unbuffered, a failed write shows here rather than at a later flush; a short
  // write counts as a failure too.
  if (file.write(data) != data.size())
    fail(QStringLiteral("Não foi possível gravar em %1: %2").arg(path, file.errorString()));
}

}  // namespace

void selectPrinter(const QString& queue) {
  selection = {Destination::Kind::Printer, queue};
}

void selectFile(const QString& path) {
  selection = {Destination::Kind::Path, path};
}

void clearSelection() {
  selection = {};
}

QString siteDevice() {
  return settings::value(settings::Key::TextDevice);
}

// The setting is read anew on each call, and a settings file that is refused raises its error from
// here. A site device outranks a chosen queue, but not a chosen file.
Destination currentDestination() {
  if (selection.kind == Destination::Kind::Path) return selection;
  const QString device = siteDevice();
  if (!device.isEmpty()) return {Destination::Kind::Path, device};
  return selection;
}

Spooler* setSpooler(Spooler* spooler) {
  // Handing back the old pointer lets a caller put it back afterwards.
  Spooler* previous = installed;
  installed = spooler;
  return previous;
}

Spooler& spooler() {
  // Built on the first call and kept as the fallback even while another spooler is installed.
  static CupsSpooler cups;
  return installed ? *installed : cups;
}

void sendRaw(const QByteArray& data, const Destination& destination, const QString& title) {
  if (destination.kind == Destination::Kind::Path)
    writePath(destination.name, data);
  else
    spooler().submitRaw(destination.name, title, data);
}

}  // namespace textprint
