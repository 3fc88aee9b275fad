// The scripted print dialog double.
#include "ScriptedPrintDialogs.h"

namespace ui {

// Plays back print answers in the order the test queued them, first in, first out. The expect
// calls return the same object, so they chain. Failures are kept in a list even when no hook is
// set, and verifyAllUsed empties the queue so that a second call reports nothing again.
ScriptedPrintDialogs& ScriptedPrintDialogs::expectFile(const QString& fileName) {
  return expect(PrintTarget::toFile(fileName));
}

ScriptedPrintDialogs& ScriptedPrintDialogs::expectPrinter(const QString& printerName) {
  return expect(PrintTarget::toPrinter(printerName));
}

ScriptedPrintDialogs& ScriptedPrintDialogs::expectCancel() {
  return expect(PrintTarget());
}

ScriptedPrintDialogs& ScriptedPrintDialogs::expect(const PrintTarget& answer) {
  queue_.append(answer);
  return *this;
}

void ScriptedPrintDialogs::fail(const QString& text) {
  failures_.append(text);
  if (onFailure) onFailure(text);
}

PrintTarget ScriptedPrintDialogs::choose(const PrintRequest& request) {
  requests_.append(request);
  if (queue_.isEmpty()) {
    fail(QStringLiteral("unexpected print dialog for \"%1\"").arg(request.title));
    // The same value expectCancel queues, so the caller goes on as after a cancel.
    return {};
  }
  return queue_.takeFirst();
}

void ScriptedPrintDialogs::verifyAllUsed() {
  for (const PrintTarget& answer : queue_)
    fail(
        QStringLiteral("expected print dialog (answer: %1) was never shown").arg(describe(answer)));
  queue_.clear();
}

}  // namespace ui
