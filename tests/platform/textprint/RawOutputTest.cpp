// Where the pages go: a file chosen in the print dialog, else the site's device, else the chosen
// printer queue (or the default one) through the spooler as a raw job.
#include "platform/settings/Settings.h"
#include "platform/textprint/RawOutput.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

using textprint::Destination;

class RecordingSpooler : public textprint::Spooler {
 public:
  void submitRaw(const QString& queue, const QString& title, const QByteArray& data) override {
    queues << queue;
    titles << title;
    jobs << data;
  }
  QStringList queues, titles;
  QList<QByteArray> jobs;
};

class RawOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    qputenv("ENTREGA_CONFIG", dir.filePath("entrega.conf").toUtf8());
    qunsetenv("ENTREGA_TEXT_DEVICE");
    textprint::clearSelection();
    previous = textprint::setSpooler(&spooler);
  }
  void TearDown() override {
    textprint::setSpooler(previous);
    textprint::clearSelection();
    qunsetenv("ENTREGA_TEXT_DEVICE");
    qunsetenv("ENTREGA_CONFIG");
  }
  static QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir;
  RecordingSpooler spooler;
  textprint::Spooler* previous = nullptr;
};

TEST_F(RawOutputTest, TheChoiceOfTheDialogTheSiteDeviceAndTheDefaultPrinter) {
  EXPECT_EQ(textprint::currentDestination(), (Destination{Destination::Kind::Printer, ""}));
  textprint::selectPrinter("EPSON_LX350");
  EXPECT_EQ(textprint::currentDestination(),
            (Destination{Destination::Kind::Printer, "EPSON_LX350"}));
  // A device in the site settings takes the pages without the spooler...
  settings::setValue(settings::Key::TextDevice, "/dev/usb/lp0");
  EXPECT_EQ(textprint::currentDestination(),
            (Destination{Destination::Kind::Path, "/dev/usb/lp0"}));
  qputenv("ENTREGA_TEXT_DEVICE", "/dev/usb/lp1");
  EXPECT_EQ(textprint::currentDestination().name, "/dev/usb/lp1");
  // ...but a file chosen in the print dialog gets them.
  textprint::selectFile(dir.filePath("vale.prn"));
  EXPECT_EQ(textprint::currentDestination(),
            (Destination{Destination::Kind::Path, dir.filePath("vale.prn")}));
}

TEST_F(RawOutputTest, AFileGetsTheBytesUnchangedAndAPrinterARawJob) {
  const QByteArray data(
      "\x1B@\x1B"
      "E\xE9\x00\x0C",
      7);
  const QString path = dir.filePath("out.prn");
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write(QByteArray(100, 'x'));
  old.close();
  textprint::sendRaw(data, {Destination::Kind::Path, path}, "Vale");
  EXPECT_EQ(read(path), data);  // replaced, not appended to

  textprint::sendRaw(data, {Destination::Kind::Printer, "MATRICIAL"}, "Vale");
  ASSERT_EQ(spooler.jobs.size(), 1);
  EXPECT_EQ(spooler.queues[0], "MATRICIAL");
  EXPECT_EQ(spooler.titles[0], "Vale");
  EXPECT_EQ(spooler.jobs[0], data);
}

TEST_F(RawOutputTest, APathThatCannotBeWrittenIsReportedWithItsName) {
  const QString path = dir.filePath("missing/folder/lp0");
  try {
    textprint::sendRaw("x", {Destination::Kind::Path, path}, "Vale");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(path)) << e.what();
  }
}

// Without a print server on this machine the spooler refuses the job; the error names the queue.
TEST_F(RawOutputTest, TheSpoolerRefusingAJobIsAnError) {
  textprint::setSpooler(nullptr);
  qputenv("CUPS_SERVER", dir.filePath("no-cupsd.sock").toUtf8());
  try {
    textprint::sendRaw("x", {Destination::Kind::Printer, "FILA_INEXISTENTE"}, "Vale");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains("FILA_INEXISTENTE")) << e.what();
  }
  qunsetenv("CUPS_SERVER");
}

}  // namespace
