// Test double: a dialog service with a queue of expected messages, each with the answer to
// give. An unexpected message, a different text or an expectation left unshown is a failure,
// reported with both texts through a hook (a test installs one that fails the test).
#pragma once

#include "platform/ui/Dialogs.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

namespace ui {

class ScriptedDialogs : public DialogService {
 public:
  struct Expectation {
    QString text;
    MsgButton answer = MsgButton::Ok;
    std::optional<MsgKind> kind;  // checked when given
    std::optional<QString> caption;
    std::optional<MsgButtons> buttons;
  };

  // Queues the next expected message and the button to answer it with.
  ScriptedDialogs& expect(const QString& text, MsgButton answer = MsgButton::Ok);
  ScriptedDialogs& expect(const Expectation& expectation);

  MsgButton show(const Message& message) override;

  // Reports every expectation still queued as a failure and clears the queue.
  void verifyAllShown();
  int pending() const { return int(queue_.size()); }
  const QList<Message>& shown() const { return shown_; }
  const QStringList& failures() const { return failures_; }
  void clearFailures() { failures_.clear(); }

  // Called with each failure as it happens (besides recording it).
  std::function<void(const QString&)> onFailure;
  // Answer to an unexpected message.
  MsgButton unexpectedAnswer = MsgButton::None;

 private:
  void fail(const QString& text);
  QList<Expectation> queue_;
  QList<Message> shown_;
  QStringList failures_;
};

}  // namespace ui
