// The player's flow: lines in order, modal forms as nested runs, message boxes answered from the
// script, and the first failure stopping everything (forms close, boxes get their negative
// answer) so that the host can go on to LibExit.
#include "ScriptPlayer.h"

#include "platform/settings/Settings.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTextStream>
#include <cstdio>

namespace host {

namespace {

// The answer a closed box gives: what the user gets by pressing Esc.
ui::MsgButton negativeAnswer(const ui::Message& m) {
  switch (m.buttons) {
    case ui::MsgButtons::YesNo:
      return ui::MsgButton::No;
    case ui::MsgButtons::OkCancel:
      return ui::MsgButton::Cancel;
    case ui::MsgButtons::Ok:
      break;
  }
  return ui::MsgButton::Ok;
}

bool boxHasButton(const ui::Message& m, ui::MsgButton button) {
  switch (m.buttons) {
    case ui::MsgButtons::Ok:
      return button == ui::MsgButton::Ok;
    case ui::MsgButtons::OkCancel:
      return button == ui::MsgButton::Ok || button == ui::MsgButton::Cancel;
    case ui::MsgButtons::YesNo:
      return button == ui::MsgButton::Yes || button == ui::MsgButton::No;
  }
  return false;
}

QString buttonsText(ui::MsgButtons buttons) {
  switch (buttons) {
    case ui::MsgButtons::Ok:
      return QStringLiteral("OK");
    case ui::MsgButtons::OkCancel:
      return QStringLiteral("OK, Cancel");
    case ui::MsgButtons::YesNo:
      return QStringLiteral("Yes, No");
  }
  return {};
}

// A form's class without namespace, e.g. TF_Saida_Material.
QString className(const QObject& form) {
  QString name = QString::fromLatin1(form.metaObject()->className());
  return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

// `modal NAME` accepts the form's class (TF_Saida_Material) or its name (F_Saida_Material).
bool formMatches(const QString& wanted, const QDialog& dialog) {
  const QString cls = className(dialog);
  return wanted == cls || wanted == dialog.objectName() ||
         (cls.startsWith(QLatin1Char('T')) && wanted == cls.mid(1));
}

bool isOpen(const QPointer<QDialog>& dialog) {
  return dialog && dialog->isVisible();
}

}  // namespace

QString describeFailure(const StepFailure& f, const QString& scriptName) {
  if (f.line <= 0) return QStringLiteral("%1: %2").arg(scriptName, f.message);
  return QStringLiteral("%1:%2: %3: %4").arg(scriptName).arg(f.line).arg(f.step, f.message);
}

ScriptPlayer::ScriptPlayer(QList<Command> commands, QString outDir)
    : commands_(std::move(commands)), outDir_(std::move(outDir)) {
  print = [](const QString& line) {
    QTextStream out(stdout);
    out << line << '\n';
  };
  passwordOf = [](const QString& user) {
    if (user.compare(settings::value(settings::Key::Account), Qt::CaseInsensitive) == 0)
      return settings::value(settings::Key::Password);
    return settings::demoPassword(user);
  };
}

ScriptPlayer::~ScriptPlayer() = default;

void ScriptPlayer::failAt(int line, const QString& step, const QString& message) {
  if (failure_) return;  // the first failure is the one reported
  failure_ = StepFailure{line, step, message};
}

void ScriptPlayer::fail(const QString& message) {
  if (current_)
    failAt(current_->line, current_->source, message);
  else
    failAt(0, {}, message);
}

void ScriptPlayer::noteError(const QString& text) {
  lastError_ = text;
}

QDialog* ScriptPlayer::activeForm() const {
  return frames_.isEmpty() ? nullptr : frames_.last()->dialog.data();
}

int ScriptPlayer::run(QDialog& dialog) {
  const QString label = ui::formLabel(dialog);
  if (failed()) return QDialog::Rejected;
  if (expectingScreen_ && frames_.isEmpty()) {
    expectingScreen_ = false;
    if (!lastError_.isEmpty()) {
      // The error dialog of a screen that failed to open is no screen to play on.
      fail(QStringLiteral("the screen did not open: \"%1\" (%2 shown)").arg(lastError_, label));
      return QDialog::Rejected;
    }
    screenOpened_ = true;
  } else if (!expectedModal_ && !takeModalFromLookahead()) {
    if (unattended_) return closeUnattended(dialog);
    QString message =
        QStringLiteral("modal form %1 opened without a \"modal\" line before the step").arg(label);
    if (!lastError_.isEmpty())
      message += QStringLiteral(" (after the error \"%1\")").arg(lastError_);
    fail(message);
    return QDialog::Rejected;
  } else if (!formMatches(expectedModal_->object, dialog)) {
    fail(QStringLiteral("expected modal form %1 (line %2), found %3 (%4)")
             .arg(expectedModal_->object)
             .arg(expectedModal_->line)
             .arg(label, className(dialog)));
    return QDialog::Rejected;
  } else {
    expectedModal_.reset();
  }

  // The opener's message expectations wait until the form has closed.
  Frame frame;
  frame.dialog = &dialog;
  frame.label = label;
  frame.outerExpected = std::move(expected_);
  frame.outerAnswer = std::move(pendingAnswer_);
  frame.outerPrint = std::move(pendingPrint_);
  expected_.clear();
  pendingAnswer_.reset();
  pendingPrint_.reset();
  frames_.append(&frame);

  ui::showForDriving(dialog);
  drive(dialog);
  if (isOpen(frame.dialog)) closeAtEnd(dialog);
  if (!failed()) checkExpectationsUsed();

  frames_.removeLast();
  expected_ = std::move(frame.outerExpected);
  pendingAnswer_ = std::move(frame.outerAnswer);
  pendingPrint_ = std::move(frame.outerPrint);
  if (!frame.dialog) return QDialog::Rejected;
  return frame.dialog->result();
}

void ScriptPlayer::drive(QDialog& dialog) {
  QPointer<QDialog> form(&dialog);
  while (!failed() && next_ < commands_.size() && isOpen(form)) step(commands_[next_++]);
}

void ScriptPlayer::closeAtEnd(QDialog& dialog) {
  QPointer<QDialog> form(&dialog);
  // As the window's close box (or the screen's exit button) would: the form's close handlers run.
  dialog.close();
  if (!isOpen(form)) return;
  if (!failed()) fail(QStringLiteral("form %1 refused to close").arg(ui::formLabel(dialog)));
  // After a failure the run must end whatever the form says.
  form->setResult(QDialog::Rejected);
  form->QDialog::done(QDialog::Rejected);
}

void ScriptPlayer::step(const Command& c) {
  // A step inside a modal form runs within its opener's step, which goes on afterwards.
  const Command* opener = current_;
  current_ = &c;
  ++played_;
  lastError_.clear();
  if (QDialog* form = activeForm(); form && QApplication::activeWindow() != form) {
    // A nested form that closed leaves its opener without activation on some platforms.
    form->activateWindow();
    for (int i = 0; i < 10 && QApplication::activeWindow() != form; ++i)
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  switch (c.verb) {
    case Verb::Answer:
      if (pendingAnswer_) {
        failAt(pendingAnswer_->line, pendingAnswer_->step,
               QStringLiteral("answer given twice without a message box between"));
        break;
      }
      pendingAnswer_ = Expectation{c.line, c.source, std::nullopt, c.button};
      break;
    case Verb::ExpectMessage: {
      Expectation e{c.line, c.source, c.text, ui::MsgButton::Ok};
      if (pendingAnswer_) {
        e.answer = pendingAnswer_->answer;
        pendingAnswer_.reset();
      }
      expected_.append(e);
      break;
    }
    case Verb::PrintTo:
      if (pendingPrint_)
        failAt(pendingPrint_->line, pendingPrint_->step,
               QStringLiteral("print-to given twice without a print dialog between"));
      else
        pendingPrint_ = Expectation{c.line, c.source, c.text, ui::MsgButton::None};
      break;
    case Verb::Modal:
      if (expectedModal_)
        failAt(expectedModal_->line, expectedModal_->source,
               QStringLiteral("no action between this line and the next \"modal\" line"));
      else
        expectedModal_ = c;
      break;
    case Verb::Expect:
      doExpect(c);
      break;
    case Verb::ExpectSelected:
      doExpectSelected(c);
      break;
    case Verb::Dump:
      doDump(c);
      break;
    case Verb::Screenshot:
      doScreenshot(c);
      break;
    case Verb::Signal:
      doSignal(c);
      break;
    case Verb::WaitSignal:
      doWaitSignal(c);
      break;
    case Verb::StopIfSignal:
      // The rest of the script is left out, as if it ended here.
      if (QFileInfo::exists(QDir(outDir_).filePath(c.text))) next_ = int(commands_.size());
      break;
    case Verb::Unattended:
      unattended_ = true;
      break;
    default:
      act(c);
      break;
  }
  current_ = opener;
}

void ScriptPlayer::act(const Command& c) {
  switch (c.verb) {
    case Verb::Type:
      doType(c);
      break;
    case Verb::TypePassword:
      doTypePassword(c);
      break;
    case Verb::Key:
      doKey(c);
      break;
    case Verb::Focus:
      doFocus(c);
      break;
    case Verb::Click:
      doClick(c, false);
      break;
    case Verb::DblClick:
      doClick(c, true);
      break;
    case Verb::Select:
      doSelect(c);
      break;
    case Verb::WaitFor:
      doWaitFor(c);
      break;
    case Verb::CtrlSelect:
      doSelectWith(c, Qt::ControlModifier);
      break;
    case Verb::ShiftSelect:
      doSelectWith(c, Qt::ShiftModifier);
      break;
    case Verb::ReportLookup:
      doReportLookup(c);
      break;
    default:
      break;
  }
  if (failed()) return;
  if (expectedModal_) {
    failAt(expectedModal_->line, expectedModal_->source,
           QStringLiteral("no modal form opened during the step on line %1").arg(c.line));
    return;
  }
  checkExpectationsUsed();
}

void ScriptPlayer::checkExpectationsUsed() {
  if (!expected_.isEmpty()) {
    const Expectation& e = expected_.first();
    failAt(e.line, e.step, QStringLiteral("no message box was shown"));
  } else if (pendingAnswer_) {
    failAt(pendingAnswer_->line, pendingAnswer_->step, QStringLiteral("no message box was shown"));
  } else if (pendingPrint_) {
    failAt(pendingPrint_->line, pendingPrint_->step, QStringLiteral("no print dialog was shown"));
  }
}

bool ScriptPlayer::takeModalFromLookahead() {
  // A form announced by the line right after the step: the second form of a step that opens
  // one after another, the first one's lines coming in between.
  if (next_ >= commands_.size() || commands_[next_].verb != Verb::Modal) return false;
  expectedModal_ = commands_[next_++];
  ++played_;
  return true;
}

ui::PrintTarget ScriptPlayer::choose(const ui::PrintRequest& request) {
  if (failed()) return {};
  if (!pendingPrint_) {
    fail(QStringLiteral("unexpected print dialog for \"%1\" (a \"print-to\" line answers it)")
             .arg(request.title));
    return {};
  }
  const QString name = *pendingPrint_->text;
  pendingPrint_.reset();
  QDir().mkpath(outDir_);  // the first file of a run may come before any screenshot
  return ui::PrintTarget::toFile(QDir(outDir_).absoluteFilePath(name));
}

bool ScriptPlayer::takeFromLookahead(Expectation& e) {
  // A box answered by the lines right after the step that showed it:
  //   key Tab
  //   answer Yes            (optional)
  //   expect-message TEXT   (optional when an answer is given)
  int i = next_;
  std::optional<Expectation> answer;
  if (i < commands_.size() && commands_[i].verb == Verb::Answer) {
    const Command& a = commands_[i++];
    answer = Expectation{a.line, a.source, std::nullopt, a.button};
  }
  if (i < commands_.size() && commands_[i].verb == Verb::ExpectMessage) {
    const Command& m = commands_[i++];
    e = Expectation{m.line, m.source, m.text, answer ? answer->answer : ui::MsgButton::Ok};
  } else if (answer) {
    e = *answer;
  } else {
    return false;
  }
  played_ += i - next_;
  next_ = i;
  return true;
}

ui::MsgButton ScriptPlayer::show(const ui::Message& m) {
  if (failed()) return negativeAnswer(m);
  Expectation e;
  if (!expected_.isEmpty()) {
    e = expected_.takeFirst();
  } else if (pendingAnswer_) {
    e = *pendingAnswer_;
    pendingAnswer_.reset();
  } else if (!takeFromLookahead(e)) {
    if (unattended_) return answerUnattended(m);
    fail(QStringLiteral("unexpected message box: %1").arg(ui::describe(m)));
    return negativeAnswer(m);
  }
  if (e.text && *e.text != m.text) {
    failAt(e.line, e.step, QStringLiteral("found the message \"%1\"").arg(m.text));
    return negativeAnswer(m);
  }
  if (!boxHasButton(m, e.answer)) {
    failAt(e.line, e.step,
           QStringLiteral("the box \"%1\" has no %2 button (it has %3)")
               .arg(m.text, ui::buttonName(e.answer), buttonsText(m.buttons)));
    return negativeAnswer(m);
  }
  return e.answer;
}

ui::MsgButton ScriptPlayer::answerUnattended(const ui::Message& m) {
  print(QStringLiteral("message: %1").arg(m.text));
  if (m.defaultButton != ui::MsgButton::None && boxHasButton(m, m.defaultButton))
    return m.defaultButton;
  return m.buttons == ui::MsgButtons::YesNo ? ui::MsgButton::Yes : ui::MsgButton::Ok;
}

int ScriptPlayer::closeUnattended(QDialog& dialog) {
  // What the form says: its first multi-line text (the error dialog's message), else its title.
  QString text = dialog.windowTitle();
  if (auto* memo = dialog.findChild<QPlainTextEdit*>())
    text = memo->toPlainText();
  else if (auto* rich = dialog.findChild<QTextEdit*>())
    text = rich->toPlainText();
  print(QStringLiteral("form %1: %2").arg(className(dialog), text.simplified()));
  QPointer<QDialog> form(&dialog);
  ui::showForDriving(dialog);
  dialog.close();  // as its close box would
  if (form && form->isVisible()) form->QDialog::done(QDialog::Rejected);
  return form ? form->result() : int(QDialog::Rejected);
}

void ScriptPlayer::finish() {
  current_ = nullptr;
  if (failed()) return;
  if (next_ < commands_.size()) {
    const Command& c = commands_[next_];
    failAt(c.line, c.source,
           screenOpened_ ? QStringLiteral("the screen had already closed")
                         : QStringLiteral("the screen never opened"));
    return;
  }
  checkExpectationsUsed();
  if (!failed() && expectedModal_)
    failAt(expectedModal_->line, expectedModal_->source,
           QStringLiteral("the script ended before the form opened"));
  if (!failed() && !screenOpened_) fail(QStringLiteral("the screen never opened"));
}

}  // namespace host
