// The scripted dialog double.
#include "ScriptedDialogs.h"

namespace ui {

// Answers messages from a queue filled by expect and records whatever differs. Each show takes the
// front expectation, compares the text and any optional fields given, and returns the scripted
// answer. Failures are stored and passed to onFailure, and verifyAllShown at the end of a test
// reports what is left.
ScriptedDialogs& ScriptedDialogs::expect(const QString& text, MsgButton answer) {
  Expectation e;
  e.text = text;
  e.answer = answer;
  return expect(e);
}

ScriptedDialogs& ScriptedDialogs::expect(const Expectation& expectation) {
  queue_.append(expectation);
  return *this;
}

void ScriptedDialogs::fail(const QString& text) {
  failures_.append(text);
  if (onFailure) onFailure(text);
}

MsgButton ScriptedDialogs::show(const Message& m) {
  shown_.append(m);
  if (queue_.isEmpty()) {
    fail(QStringLiteral("unexpected message: %1").arg(describe(m)));
    if (unexpectedAnswer != MsgButton::None) return unexpectedAnswer;
    // The negative answer, as closing the box would give.
    return m.buttons == MsgButtons::YesNo      ? MsgButton::No
           : m.buttons == MsgButtons::OkCancel ? MsgButton::Cancel
                                               : MsgButton::Ok;
  }
  // Taken off before comparing, so a wrong message still uses up its expectation and gets its
  // answer. The checks are independent: one message can report up to four failures.
  const Expectation e = queue_.takeFirst();
  if (m.text != e.text)
    fail(QStringLiteral("expected message \"%1\" but got %2").arg(e.text, describe(m)));
  if (e.kind && *e.kind != m.kind)
    fail(QStringLiteral("message \"%1\" has another kind: %2").arg(e.text, describe(m)));
  if (e.caption && *e.caption != m.caption)
    fail(QStringLiteral("message \"%1\" expected caption \"%2\": %3")
             .arg(e.text, *e.caption, describe(m)));
  if (e.buttons && *e.buttons != m.buttons)
    fail(QStringLiteral("message \"%1\" has other buttons: %2").arg(e.text, describe(m)));
  return e.answer;
}

void ScriptedDialogs::verifyAllShown() {
  for (const Expectation& e : queue_)
    fail(QStringLiteral("expected message \"%1\" was never shown").arg(e.text));
  // A second call then reports nothing twice.
  queue_.clear();
}

}  // namespace ui
