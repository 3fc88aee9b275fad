// Fuzz target: the numeric edit's keystroke filter and the reading and writing of its texts, on
// Qt's offscreen platform. An input is a set-up and a run of keys:
//   byte 0  decimals (0-7)      byte 1  flags: 1 thousands separators shown, 2 all selected
//   bytes 2..  the edit's starting text (UTF-8) up to a zero byte, then one key per byte:
//   printable ASCII types itself; 0x01 Home, 0x02 Left, 0x03 Ctrl+C, 0x04 Delete, 0x05 End,
//   0x06 Right, 0x08 Backspace, 0x0e Shift+Left, 0x10 Shift+Right, 0x11 Shift+Home,
//   0x12 Shift+End, 0x16 Ctrl+V, 0x18 Ctrl+X, 0x19 Ctrl+A, 0x1a Ctrl+Z; any other byte types its
//   Latin-1 character.
// Whatever the text, the value read from it is a number and both faces can be written.
#include "platform/ui/Beep.h"
#include "platform/ui/TNumEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr size_t kMaxInput = 512;

ui::TNumEdit* edit = nullptr;

struct Binding {
  uint8_t byte;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier, kShift = Qt::ShiftModifier,
                                kCtrl = Qt::ControlModifier;
const Binding kKeys[] = {
    {0x01, Qt::Key_Home, kNone},      {0x02, Qt::Key_Left, kNone},  {0x03, Qt::Key_C, kCtrl},
    {0x04, Qt::Key_Delete, kNone},    {0x05, Qt::Key_End, kNone},   {0x06, Qt::Key_Right, kNone},
    {0x08, Qt::Key_Backspace, kNone}, {0x0e, Qt::Key_Left, kShift}, {0x10, Qt::Key_Right, kShift},
    {0x11, Qt::Key_Home, kShift},     {0x12, Qt::Key_End, kShift},  {0x16, Qt::Key_V, kCtrl},
    {0x18, Qt::Key_X, kCtrl},         {0x19, Qt::Key_A, kCtrl},     {0x1a, Qt::Key_Z, kCtrl},
};

void typeByte(uint8_t b) {
  for (const Binding& k : kKeys)
    if (k.byte == b) return QTest::keyClick(edit, k.key, k.modifiers);
  if (b >= 0x20 && b < 0x7f) return QTest::keyClick(edit, char(b));
  const QString text{QChar(char16_t(b))};
  QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
  QApplication::sendEvent(edit, &down);
  QApplication::sendEvent(edit, &up);
}

void check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "%s; text \"%s\"\n", what, qPrintable(edit->text()));
  std::abort();
}

// Reads the value and writes both faces.
void readAndWrite() {
  const double value = edit->Value();
  check(!std::isnan(value), "the value read is not a number");
  check(!edit->ShownText().isEmpty(), "the shown face is empty");
  check(!edit->EditText(value).isEmpty(), "the edit face is empty");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  new QApplication(*argc, *argv);
  ui::setBeepHook([] {});
  edit = new ui::TNumEdit;
  edit->resize(200, 24);
  edit->show();
  edit->activateWindow();
  edit->setFocus();
  QCoreApplication::processEvents();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > kMaxInput) return -1;
  QGuiApplication::clipboard()->clear();  // nothing carries over from the previous input
  edit->setDecimals(data[0] % 8);
  edit->setShowSeparator(data[1] & 1);
  size_t at = 2;
  while (at < size && data[at] != 0) ++at;
  edit->setText(QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(at - 2)));
  readAndWrite();
  if (data[1] & 2) edit->selectAll();
  for (++at; at < size; ++at) typeByte(data[at]);
  readAndWrite();
  return 0;
}
