// The script player: plays a delivery script against the library's real screens. It is the
// modal runner (every modal form of the library is driven by the script's lines instead of a
// user), the dialog service (message boxes are answered and checked from the script) and the
// print dialog service (a print dialog is answered with a file in the output folder).
#pragma once

#include "Script.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "platform/ui/PrintDialogs.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QAbstractItemView;
class QWidget;

namespace host {

// Where and why a script stopped. `line` 0: outside any line (before the first, after the last).
struct StepFailure {
  int line = 0;
  QString step;     // the line as written
  QString message;  // what was expected and what was found instead
};

// "FILE:LINE: STEP: MESSAGE", the report of a failed script.
QString describeFailure(const StepFailure& failure, const QString& scriptName);

class ScriptPlayer : public ui::ModalHost, public ui::DialogService, public ui::PrintDialogService {
 public:
  // `outDir`: the folder of screenshots and printed files.
  ScriptPlayer(QList<Command> commands, QString outDir);
  ~ScriptPlayer() override;
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  // Lines written by dump and by the unattended part of a script; standard output unless
  // replaced.
  std::function<void(const QString&)> print;
  // The password of a database user for type-password: the site settings' by default (the
  // library's account, or a demo user of [demoUsers]); empty when unknown.
  std::function<QString(const QString& user)> passwordOf;
  // How long wait waits for its file.
  int waitTimeoutMs = 120000;

  // The next modal form to open is the screen the script plays on (the host calls this right
  // before it asks the library for the screen). Every other modal form needs a `modal` line.
  void expectScreen() { expectingScreen_ = true; }

  // ModalHost: shows the form without a loop of its own and plays lines on it until it closes.
  // When the script ends with the form still open, the player closes it as its close box would.
  int run(QDialog& dialog) override;
  // DialogService: answers a message box from the script.
  ui::MsgButton show(const ui::Message& message) override;
  // PrintDialogService: answers a print dialog with the file of the last `print-to` line.
  ui::PrintTarget choose(const ui::PrintRequest& request) override;

  // Called once the host's call has returned: a line that never played, or an expectation that
  // nothing met, fails the script.
  void finish();

  // The text of an error that reached the application's exception handler, quoted in the report
  // of the step during which it happened.
  void noteError(const QString& text);

  bool failed() const { return failure_.has_value(); }
  const std::optional<StepFailure>& failure() const { return failure_; }
  int stepsPlayed() const { return played_; }
  bool screenOpened() const { return screenOpened_; }

 private:
  struct Expectation {
    int line = 0;
    QString step;
    std::optional<QString> text;  // none: any text
    ui::MsgButton answer = ui::MsgButton::Ok;
  };
  struct Frame {
    QPointer<QDialog> dialog;
    QString label;
    QList<Expectation> outerExpected;  // the opener's expectations, set aside while it runs
    std::optional<Expectation> outerAnswer;
    std::optional<Expectation> outerPrint;
  };

  void drive(QDialog& dialog);
  void closeAtEnd(QDialog& dialog);
  void step(const Command& command);
  void act(const Command& command);
  bool takeFromLookahead(Expectation& expectation);
  bool takeModalFromLookahead();
  void checkExpectationsUsed();
  void fail(const QString& message);
  void failAt(int line, const QString& step, const QString& message);
  QDialog* activeForm() const;

  // The commands (ScriptCommands.cpp).
  QObject* resolve(const QString& name);
  QWidget* resolveWidget(const QString& name);
  bool focusControl(QWidget* target);
  void pressKey(const KeyStroke& stroke);
  void doType(const Command& c);
  void doKey(const Command& c);
  void doFocus(const Command& c);
  void doClick(const Command& c, bool twice);
  // The grid `c` names, shown, enabled and with `c.row` rows read; nullptr after a failure.
  QAbstractItemView* gridWithRow(const Command& c);
  void doSelect(const Command& c);
  // ctrl-select and shift-select: a click with the key held on a row of a multi-row grid.
  void doSelectWith(const Command& c, Qt::KeyboardModifier key);
  void doExpectSelected(const Command& c);
  void doReportLookup(const Command& c);
  void doExpect(const Command& c);
  void doDump(const Command& c);
  void doScreenshot(const Command& c);
  void doWaitFor(const Command& c);
  void doTypePassword(const Command& c);
  void doSignal(const Command& c);
  void doWaitSignal(const Command& c);
  // After `unattended`: what no line expects is answered or closed, and printed.
  ui::MsgButton answerUnattended(const ui::Message& message);
  int closeUnattended(QDialog& dialog);
  void typeText(QWidget* control, const QString& text);

  QList<Command> commands_;
  QString outDir_;
  int next_ = 0;
  int played_ = 0;
  const Command* current_ = nullptr;
  bool expectingScreen_ = false;
  bool screenOpened_ = false;
  bool unattended_ = false;
  QList<Frame*> frames_;
  QList<Expectation> expected_;
  std::optional<Expectation> pendingAnswer_;
  std::optional<Expectation> pendingPrint_;  // print-to: the file name in `text`
  std::optional<Command> expectedModal_;
  QString lastError_;
  std::optional<StepFailure> failure_;
};

}  // namespace host
