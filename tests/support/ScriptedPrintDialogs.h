// A print dialog service for tests: a queue of answers (a file, a printer or a cancel), each
// taken by the next print dialog. A print dialog that no answer waits for, or an answer left
// unused, is a failure reported through a hook (a test installs one that fails the test).
#pragma once

#include "platform/ui/PrintDialogs.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace ui {

class ScriptedPrintDialogs : public PrintDialogService {
 public:
  ScriptedPrintDialogs& expectFile(const QString& fileName);
  ScriptedPrintDialogs& expectPrinter(const QString& printerName);
  ScriptedPrintDialogs& expectCancel();
  ScriptedPrintDialogs& expect(const PrintTarget& answer);

  PrintTarget choose(const PrintRequest& request) override;

  // Reports every answer still queued as a failure and clears the queue.
  void verifyAllUsed();
  int pending() const { return int(queue_.size()); }
  // The requests seen, in order (the printer pointer is only valid during the call).
  const QList<PrintRequest>& requests() const { return requests_; }
  const QStringList& failures() const { return failures_; }

  std::function<void(const QString&)> onFailure;

 private:
  void fail(const QString& text);
  QList<PrintTarget> queue_;
  QList<PrintRequest> requests_;
  QStringList failures_;
};

}  // namespace ui
