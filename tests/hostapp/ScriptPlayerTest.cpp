// The script player in process, on the test screen shown modally as the library shows its own:
// every command, message boxes answered before and after the step, nested modal forms, and the
// failures with the line and what was found.
#include "QtPrinters.h"
#include "ScriptPlayer.h"
#include "TestForms.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// What play() copies out of a run, because the form and the player are both gone when it returns.
// An empty `failure` means the script passed. `label1` and `stillVisible` are taken after
// ShowModal() returns and before the form is destroyed.
struct Played {
  std::optional<host::StepFailure> failure;
  QStringList printed;
  int steps = 0;
  bool stillVisible = false;
  QString label1;
};

// Each test gets a new fixture, and with it an empty output folder, but several play() calls
// within one test share that folder, the password lookup and the timeout. A file left by one
// script is therefore visible to the next.
class ScriptPlayerTest : public ::testing::Test {
 protected:
  // Plays `text` on a fresh test screen, the way the host plays a script on the library.
  Played play(const QString& text, const std::function<void(hostapp::TF_Teste&)>& setUp = {}) {
    // A script that does not parse is reported with EXPECT rather than ASSERT, since a fatal
    // assertion cannot be used in a function that returns a value.
    const host::Script script = host::parseScript(text);
    EXPECT_TRUE(script.errors.isEmpty()) << script.errors.value(0).message.toStdString();
    host::ScriptPlayer player(script.commands, out.path());
    Played played;
    player.print = [&](const QString& line) { played.printed << line; };
    if (passwords) player.passwordOf = passwords;
    player.waitTimeoutMs = waitTimeoutMs;
    // One player answers all three services: message boxes, modal forms and print dialogs. The
    // guards are declared after the player, so they are undone before it is destroyed.
    ui::ScopedDialogService dialogs(&player);
    ui::ScopedModalHost modals(&player);
    ui::ScopedPrintDialogService printers(&player);
    // The run has an empty exception handler; the old one is kept here and put back once the
    // screen has been destroyed.
    const ui::ExceptionHandler previous = ui::setExceptionHandler({});
    {
      // The inner block destroys the form before finish() is called, so whatever is wanted from
      // the screen has to be read inside it. `setUp` runs before the form is shown, so timers it
      // starts fire only once events are processed.
      auto form = ui::createForm<hostapp::TF_Teste>();
      if (setUp) setUp(*form);
      // Announces that the next modal form is the screen itself, so it must come right before
      // ShowModal(). If another form opens in its place after an error was noted, the player
      // reports that the screen did not open.
      player.expectScreen();
      form->ShowModal();
      played.stillVisible = form->isVisible();
      played.label1 = form->Label1->text();
    }
    player.finish();
    // Objects released with deleteLater() would otherwise wait for an event loop that may not run
    // again before the next play(), so their deletion is forced here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::setExceptionHandler(previous);
    // Read after finish(), so that a failure found while closing the run is included.
    played.failure = player.failure();
    played.steps = player.stepsPlayed();
    return played;
  }

  static void expectPassed(const Played& p) {
    // The streamed text is evaluated only when the check fails, so the empty optional of a passed
    // script is never dereferenced.
    EXPECT_FALSE(p.failure)
        << host::describeFailure(*p.failure, QStringLiteral("script")).toStdString();
  }
  static void expectFailure(const Played& p, int line, const QString& message) {
    ASSERT_TRUE(p.failure) << "the script passed";
    EXPECT_EQ(p.failure->line, line);
    EXPECT_EQ(p.failure->message, message);
  }

  QTemporaryDir out;
  std::function<QString(const QString&)> passwords;  // the site settings' when not set
  // Read at the start of each play(), so a test changes it before playing; it bounds
  // `wait-signal`.
  int waitTimeoutMs = 5000;
};

// Leaving Edit1 with Tab writes its text to Label1. The second `type` leaves "xy" and not "abcxy",
// so typing replaces what the field held.
TEST_F(ScriptPlayerTest, TypeAndTabRunTheExitHandler) {
  const Played p =
      play(QStringLiteral("type Edit1 abc\n"
                          "key Tab\n"
                          "expect Label1 Saiu: abc\n"
                          "type Edit1 xy\n"
                          "expect Edit1 xy\n"));
  expectPassed(p);
  // Checks count as steps too: two `type`, one `key` and two `expect` make 5.
  EXPECT_EQ(p.steps, 5);
  EXPECT_FALSE(p.stillVisible) << "the script's end closes the screen";
}

// `key z` names no control and goes to whatever has the focus; the letter turning up in Edit2
// proves that Enter moved there.
TEST_F(ScriptPlayerTest, EnterMovesToTheNextControlAsTheBaseFormDoes) {
  expectPassed(
      play(QStringLiteral("type Edit1 abc\n"
                          "key Enter\n"
                          "expect Label1 Saiu: abc\n"
                          "key z\n"
                          "expect Edit2 z\n")));
}

// The message line follows the step that causes the box. Because the exit was refused, X lands in
// Edit1 after the existing text, giving "erroX": unlike `type`, `key` adds to the field.
TEST_F(ScriptPlayerTest, RefusedExitKeepsTheFocusAndShowsTheMessage) {
  expectPassed(
      play(QStringLiteral("type Edit1 erro\n"
                          "key Tab\n"
                          "expect-message Valor inválido!\n"
                          "key X\n"
                          "expect Edit1 erroX\n")));
}

TEST_F(ScriptPlayerTest, FocusThatAnExitHandlerRefusesFailsTheStep) {
  const Played p =
      play(QStringLiteral("type Edit1 erro\n"
                          "expect-message Valor inválido!\n"
                          "focus Edit2\n"));
  expectFailure(p, 3, QStringLiteral("the focus stayed in Edit1"));
}

// `answer` and `expect-message` lines are held until the next step, and both apply to the one box
// it opens.
TEST_F(ScriptPlayerTest, AnswerGivenBeforeTheStep) {
  const Played p =
      play(QStringLiteral("answer No\n"
                          "expect-message Confirma a operação ?\n"
                          "click B_Mensagem\n"
                          "expect Label1 Não\n"));
  expectPassed(p);
}

// With nothing held beforehand, the box is answered from the lines that directly follow the step.
// They are used while the click is still in progress, since the box blocks it.
TEST_F(ScriptPlayerTest, AnswerWrittenAfterTheStep) {
  expectPassed(
      play(QStringLiteral("click B_Mensagem\n"
                          "answer Yes\n"
                          "expect-message Confirma a operação ?\n"
                          "expect Label1 Sim\n")));
}

// Without an `expect-message` the text of the box is not checked, only answered.
TEST_F(ScriptPlayerTest, AnswerAloneTakesAnyText) {
  expectPassed(
      play(QStringLiteral("click B_Mensagem\n"
                          "answer Yes\n"
                          "expect Label1 Sim\n")));
}

TEST_F(ScriptPlayerTest, WaitForLetsTheScreenWorkUntilTheTextShows) {
  const auto later = [](hostapp::TF_Teste& form) {
    QLabel* label = form.Label1;
    // Fires after the click below on purpose: answering the box with Yes writes "Sim" to Label1 at
    // about 100 ms, and "3 lidas" has to land on top of it. The label is the timer's context, so
    // nothing fires if it is destroyed first.
    QTimer::singleShot(150, label, [label] { label->setText(QStringLiteral("3 lidas")); });
    QTimer::singleShot(100, &form, [&form] { ui::performClick(form.B_Mensagem); });
  };
  // The box the screen shows meanwhile is answered from the lines after the step.
  expectPassed(play(QStringLiteral("wait-for Label1 \"3 lidas\" 5\n"
                                   "answer Yes\n"
                                   "expect-message Confirma a operação ?\n"
                                   "expect Label1 3 lidas\n"),
                    later));
}

// The last argument is the limit in seconds, so this test really takes about one. "abc" is only
// the start of "abcd" and does not satisfy the wait.
TEST_F(ScriptPlayerTest, WaitForFailsWithWhatItFoundWhenTimeRunsOut) {
  const Played p = play(QStringLiteral("type Edit1 abc\nwait-for Edit1 \"abcd\" 1\n"));
  expectFailure(p, 2, QStringLiteral("found \"abc\" after 1 s"));
}

TEST_F(ScriptPlayerTest, UnexpectedMessageFailsTheStep) {
  const Played p = play(QStringLiteral("focus Edit2\nclick B_Mensagem\nexpect Label1 Sim\n"));
  ASSERT_TRUE(p.failure);
  EXPECT_EQ(p.failure->line, 2);
  EXPECT_EQ(p.failure->step, QStringLiteral("click B_Mensagem"));
  EXPECT_TRUE(p.failure->message.startsWith(QStringLiteral("unexpected message box:")));
  EXPECT_TRUE(p.failure->message.contains(QStringLiteral("Confirma a operação ?")));
  EXPECT_EQ(p.label1, QStringLiteral("Não")) << "the box got the negative answer";
  EXPECT_FALSE(p.stillVisible) << "a failure closes the screen";
}

// A wrong text is charged to the `expect-message` line, here 2, and not to the click that opened
// the box.
TEST_F(ScriptPlayerTest, OtherMessageTextFailsTheExpectation) {
  expectFailure(play(QStringLiteral("click B_Mensagem\nexpect-message Outra coisa\n")), 2,
                QStringLiteral("found the message \"Confirma a operação ?\""));
}

// The report lists the buttons the box does have, so the script can be corrected from the message
// alone. The line is that of `answer`.
TEST_F(ScriptPlayerTest, AnswerTheBoxDoesNotOfferFails) {
  expectFailure(play(QStringLiteral("click B_Mensagem\nanswer Cancel\n")), 2,
                QStringLiteral("the box \"Confirma a operação ?\" has no Cancel button (it has "
                               "Yes, No)"));
}

TEST_F(ScriptPlayerTest, ExpectedMessageNeverShownFails) {
  expectFailure(play(QStringLiteral("expect-message Nada\nfocus Edit2\n")), 1,
                QStringLiteral("no message box was shown"));
}

// The `modal` line comes before the step that opens the form. ShowModal() blocks inside that
// click, so the lines after it are played in the nested form until it closes, and the rest go back
// to the opener. The form is accepted by class, TF_Detalhe, or by name, F_Detalhe, and can be
// opened by mouse or by key.
TEST_F(ScriptPlayerTest, NestedModalFormRunsTheFollowingLines) {
  const Played p =
      play(QStringLiteral("modal TF_Detalhe\n"
                          "click B_Detalhe\n"
                          "  expect F_Detalhe Detalhe\n"
                          "  type edtNome Maria\n"
                          "  screenshot detalhe\n"
                          "  click B_OK\n"
                          "expect Label1 Detalhe: Maria\n"
                          "modal F_Detalhe\n"
                          "key Space B_Detalhe\n"
                          "  click B_Cancelar\n"
                          "expect Label1 Detalhe cancelado\n"));
  expectPassed(p);
  // 260 x 100 is the nested form; the test screen itself is 520 x 420, so a picture of the wrong
  // window would be noticed.
  EXPECT_EQ(QImage(out.filePath(QStringLiteral("detalhe.png"))).size(), QSize(260, 100))
      << "the screenshot shows the active window";
}

TEST_F(ScriptPlayerTest, BoxOfTheOpenerAfterTheModalFormBelongsToTheOpenersStep) {
  expectPassed(
      play(QStringLiteral("modal TF_Detalhe\n"
                          "click B_Detalhe\n"
                          "  type edtNome aviso\n"
                          "  click B_OK\n"
                          "expect-message Nome reservado\n"
                          "expect Label1 Detalhe: aviso\n")));
  const Played p =
      play(QStringLiteral("modal TF_Detalhe\n"
                          "click B_Detalhe\n"
                          "  type edtNome aviso\n"
                          "  click B_OK\n"));
  ASSERT_TRUE(p.failure);
  EXPECT_EQ(p.failure->line, 2);
  EXPECT_TRUE(p.failure->message.contains(QStringLiteral("Nome reservado")));
}

// Ending a script inside a nested form is no failure: the form is closed as if cancelled, and the
// opener reports it so in Label1.
TEST_F(ScriptPlayerTest, NestedModalLeftOpenAtTheEndIsClosed) {
  const Played p = play(QStringLiteral("modal TF_Detalhe\nclick B_Detalhe\n"));
  expectPassed(p);
  EXPECT_EQ(p.label1, QStringLiteral("Detalhe cancelado"));
}

TEST_F(ScriptPlayerTest, ModalFormWithoutModalLineFails) {
  expectFailure(play(QStringLiteral("click B_Detalhe\n")), 1,
                QStringLiteral("modal form F_Detalhe opened without a \"modal\" line before the "
                               "step"));
}

TEST_F(ScriptPlayerTest, ModalFormOfAnotherClassFails) {
  expectFailure(play(QStringLiteral("modal TF_Outra\nclick B_Detalhe\n")), 2,
                QStringLiteral("expected modal form TF_Outra (line 1), found F_Detalhe "
                               "(TF_Detalhe)"));
}

TEST_F(ScriptPlayerTest, ModalLineWithoutAModalFormFails) {
  expectFailure(play(QStringLiteral("modal TF_Detalhe\nfocus Edit2\n")), 1,
                QStringLiteral("no modal form opened during the step on line 2"));
}

// A grid prints as one line of column titles and one per row, with cells joined by " | "; a label
// prints its text. Three rows thus give four lines, and Label1 adds the fifth.
TEST_F(ScriptPlayerTest, DumpPrintsGridsAndTexts) {
  const Played p = play(QStringLiteral("type Edit1 abc\nkey Tab\ndump DBGrid1\ndump Label1\n"));
  expectPassed(p);
  EXPECT_EQ(p.printed, (QStringList{"Código | Nome | Qtd.", "1 | Item 1 | 10", "2 | Item 2 | 20",
                                    "3 | Item 3 | 30", "Saiu: abc"}));
}

// Rows count from 1 and the column is optional: `select DBGrid1 2` stays in the Nome column chosen
// before. `expect` on a grid reads the current cell, so row 1 with QTD gives 10. QTD also finds
// the column titled "Qtd.", so the exact title is not required.
TEST_F(ScriptPlayerTest, SelectMovesTheGridAndDblClickActsOnTheRow) {
  expectPassed(
      play(QStringLiteral("select DBGrid1 3 Nome\n"
                          "expect DBGrid1 Item 3\n"
                          "select DBGrid1 2\n"
                          "expect DBGrid1 Item 2\n"
                          "select DBGrid1 1 QTD\n"
                          "expect DBGrid1 10\n"
                          "dblclick DBGrid1\n"
                          "expect Label1 Duplo: Item 1\n")));
}

// Row 1 is selected before the dump so that the edited row 2 has been left, and its new value is
// seen as stored in the grid.
TEST_F(ScriptPlayerTest, TypingIntoAGridCellPostsTheRow) {
  const Played p =
      play(QStringLiteral("select DBGrid1 2 Qtd.\n"
                          "type DBGrid1 75\n"
                          "key Enter\n"
                          "select DBGrid1 1\n"
                          "dump DBGrid1\n"));
  expectPassed(p);
  // Index 0 is the title line, so row 2 is at index 2. value() gives an empty string if the dump
  // is too short, which fails the comparison without an out-of-range access.
  EXPECT_EQ(p.printed.value(2), QStringLiteral("2 | Item 2 | 75"));
}

TEST_F(ScriptPlayerTest, SelectBeyondTheRowsOrAnUnknownColumnFails) {
  expectFailure(play(QStringLiteral("select DBGrid1 9\n")), 1,
                QStringLiteral("the grid has 3 rows"));
  expectFailure(play(QStringLiteral("select DBGrid1 1 Preço\n")), 1,
                QStringLiteral("no visible column titled \"Preço\""));
}

// The handler writes both the key and the control, so this proves that the key was sent to Edit1
// and that the form saw it as well.
TEST_F(ScriptPlayerTest, FunctionKeyInAControlReachesTheKeyPreview) {
  expectPassed(play(QStringLiteral("key F3 Edit1\nexpect Label1 F3 em Edit1\n")));
}

TEST_F(ScriptPlayerTest, ClickTogglesACheckBox) {
  expectPassed(
      play(QStringLiteral("click CheckBox1\nexpect Label1 marcado\n"
                          "click CheckBox1\nexpect Label1 desmarcado\n")));
}

// While the field has the focus it shows the text as typed. Leaving it turns 1234,5 into 1.234,50,
// with a thousands point and two decimals.
TEST_F(ScriptPlayerTest, NumericEditShowsItsFormattedFaceOnceLeft) {
  expectPassed(
      play(QStringLiteral("type NumEdit1 1234,5\n"
                          "expect NumEdit1 1234,5\n"
                          "key Tab\n"
                          "expect NumEdit1 1.234,50\n")));
}

// The form is found by name or by class, and `expect` then reads its caption; a button's caption
// is read the same way.
TEST_F(ScriptPlayerTest, ExpectOnTheFormReadsItsCaption) {
  expectPassed(
      play(QStringLiteral("expect F_Teste Teste do host\n"
                          "expect TF_Teste Teste do host\n"
                          "expect B_Mensagem Mensagem\n")));
  expectFailure(play(QStringLiteral("expect F_Teste Outro título\n")), 1,
                QStringLiteral("found \"Teste do host\""));
}

// Three different refusals: a name that is not in the form, a control that exists but is disabled,
// and a component that is found but cannot be typed into because it is no control.
TEST_F(ScriptPlayerTest, UnknownOrDisabledComponentsFail) {
  expectFailure(play(QStringLiteral("click Nada\n")), 1,
                QStringLiteral("no component Nada in form F_Teste"));
  expectFailure(play(QStringLiteral("click B_Desabilitado\n")), 1,
                QStringLiteral("B_Desabilitado is disabled"));
  expectFailure(play(QStringLiteral("type Q_Itens 1\n")), 1,
                QStringLiteral("Q_Itens is not a control"));
}

// Closing the screen is a valid result of step 1; it is the line left over that fails.
TEST_F(ScriptPlayerTest, EscLeavesTheScreenAndLaterLinesFail) {
  const Played p = play(QStringLiteral("key Esc\nexpect Label1 x\n"));
  expectFailure(p, 2, QStringLiteral("the screen had already closed"));
  EXPECT_FALSE(p.stillVisible);
}

TEST_F(ScriptPlayerTest, ScreenThatRefusesToCloseAtTheEndFails) {
  const Played p = play(QStringLiteral("focus Edit2\n"),
                        [](hostapp::TF_Teste& form) { form.refuseClose = true; });
  ASSERT_TRUE(p.failure);
  EXPECT_EQ(p.failure->line, 0);
  EXPECT_TRUE(p.failure->message.contains(QStringLiteral("Deve ser efetuada")));
  EXPECT_FALSE(p.stillVisible) << "the run ends whatever the screen says";
}

TEST_F(ScriptPlayerTest, PrintToAnswersThePrintDialogWithAFileInTheOutputFolder) {
  expectPassed(
      play(QStringLiteral("print-to vale.txt\n"
                          "click B_Imprimir\n"
                          "expect Label1 Impresso em vale.txt\n")));
  QFile printed(out.filePath(QStringLiteral("vale.txt")));
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
  // The file is opened without text mode, so Qt does not convert the line ending and \r\n is
  // compared as written.
  EXPECT_EQ(printed.readAll(), QByteArray("impresso\r\n")) << "raw bytes reach the file";
}

TEST_F(ScriptPlayerTest, PrintDialogWithoutPrintToOrPrintToWithoutADialogFails) {
  const Played unexpected = play(QStringLiteral("click B_Imprimir\n"));
  expectFailure(unexpected, 1,
                QStringLiteral("unexpected print dialog for \"Teste\" (a \"print-to\" line "
                               "answers it)"));
  EXPECT_EQ(unexpected.label1, QStringLiteral("Impressão: cancelled"));
  expectFailure(play(QStringLiteral("print-to a.pdf\nfocus Edit2\n")), 1,
                QStringLiteral("no print dialog was shown"));
  expectFailure(play(QStringLiteral("print-to a.pdf\nprint-to b.pdf\n")), 1,
                QStringLiteral("print-to given twice without a print dialog between"));
}

// One click opens two forms in a row. When the second opens, the player looks at the line after
// those played in the first form, and that has to be a `modal` line.
TEST_F(ScriptPlayerTest, SecondFormOfAStepIsAnnouncedByTheLineAfterTheFirstOnesLines) {
  const Played p =
      play(QStringLiteral("modal TF_Detalhe\n"
                          "click B_DoisDetalhes\n"
                          "  type edtNome Ana\n"
                          "  click B_OK\n"
                          "modal TF_Detalhe\n"
                          "  click B_Cancelar\n"
                          "expect Label1 Detalhe: Ana, Detalhe cancelado\n"));
  expectPassed(p);
  const Played without =
      play(QStringLiteral("modal TF_Detalhe\n"
                          "click B_DoisDetalhes\n"
                          "  click B_OK\n"
                          "expect Label1 nada\n"));
  expectFailure(without, 2,
                QStringLiteral("modal form F_Detalhe opened without a \"modal\" line before the "
                               "step"));
}

TEST_F(ScriptPlayerTest, ScreenshotWritesTheActiveWindow) {
  expectPassed(play(QStringLiteral("screenshot tela\n")));
  const QImage image(out.filePath(QStringLiteral("tela.png")));
  EXPECT_EQ(image.size(), QSize(520, 420));
}

TEST_F(ScriptPlayerTest, FailureReportNamesFileLineStepAndFinding) {
  const Played p = play(QStringLiteral("# comment\nexpect Label1 nada\n"));
  ASSERT_TRUE(p.failure);
  EXPECT_EQ(host::describeFailure(*p.failure, QStringLiteral("a.txt")),
            QStringLiteral("a.txt:2: expect Label1 nada: found \"\""));
}

TEST_F(ScriptPlayerTest, MessageBeforeAnyStepIsTakenFromTheFirstLines) {
  auto welcome = [](hostapp::TF_Teste& form) { form.welcome = QStringLiteral("Bem-vindo"); };
  expectPassed(play(QStringLiteral("expect-message Bem-vindo\nfocus Edit2\n"), welcome));
  const Played p = play(QStringLiteral("focus Edit2\n"), welcome);
  ASSERT_TRUE(p.failure);
  EXPECT_EQ(p.failure->line, 0);
  EXPECT_TRUE(host::describeFailure(*p.failure, QStringLiteral("a.txt"))
                  .startsWith(QStringLiteral("a.txt: unexpected message box: information")));
  EXPECT_TRUE(p.failure->message.contains(QStringLiteral("Bem-vindo")));
}

// Done without play(), which always opens the test screen: here another form has to appear where
// the screen is expected. The noted error becomes the reason in the failure, together with the
// name of the form that was shown.
TEST_F(ScriptPlayerTest, ErrorDialogInsteadOfTheScreenFails) {
  const host::Script script = host::parseScript(QStringLiteral("type EdtAno 2026\n"));
  host::ScriptPlayer player(script.commands, out.path());
  ui::ScopedDialogService dialogs(&player);
  ui::ScopedModalHost modals(&player);
  player.expectScreen();
  player.noteError(QStringLiteral("ORA-00942: table or view does not exist"));
  {
    auto erro = ui::createForm<hostapp::TF_Detalhe>();
    erro->ShowModal();
    // The player closed the form by itself; otherwise ShowModal() would not have returned.
    EXPECT_FALSE(erro->isVisible());
  }
  player.finish();
  ASSERT_TRUE(player.failure());
  EXPECT_EQ(player.failure()->message,
            QStringLiteral("the screen did not open: \"ORA-00942: table or view does not exist\" "
                           "(F_Detalhe shown)"));
  EXPECT_FALSE(player.screenOpened());
}

// The selection goes {1}, then {1,3}, then {3}, as a second Ctrl click takes row 1 out again. That
// click also left the cursor on row 1, so Shift+Down adds rows 1 and 2 to 3. Down without Shift
// clears everything, which `expect-selected` with no numbers checks. The last check lists 3 2 1,
// so the order of the rows does not matter.
TEST_F(ScriptPlayerTest, RowsArePickedWithCtrlAndShiftAndChecked) {
  auto multi = [](hostapp::TF_Teste& f) { f.DBGrid1->setMultiSelect(true); };
  expectPassed(play(QStringLiteral("select DBGrid1 1\n"
                                   "ctrl-select DBGrid1 3\n"
                                   "expect-selected DBGrid1 1 3\n"
                                   "ctrl-select DBGrid1 1\n"
                                   "expect-selected DBGrid1 3\n"
                                   "key Shift+Down DBGrid1\n"
                                   "expect-selected DBGrid1 1 2 3\n"
                                   "key Down\n"
                                   "expect-selected DBGrid1\n"
                                   "select DBGrid1 1\n"
                                   "shift-select DBGrid1 3\n"
                                   "expect-selected DBGrid1 3 2 1\n"),
                    multi));
  expectFailure(play(QStringLiteral("select DBGrid1 1\nexpect-selected DBGrid1 2\n"), multi), 2,
                QStringLiteral("rows 1 are selected"));
  expectFailure(play(QStringLiteral("expect-selected DBGrid1 2\n"), multi), 1,
                QStringLiteral("no row is selected"));
  // Played without `multi`: the grid takes one row at a time unless the test turns multiple
  // selection on.
  expectFailure(play(QStringLiteral("ctrl-select DBGrid1 2\n")), 1,
                QStringLiteral("DBGrid1 selects one row only"));
  expectFailure(play(QStringLiteral("shift-select DBGrid1 7\n"), multi), 1,
                QStringLiteral("the grid has 3 rows"));
}

TEST_F(ScriptPlayerTest, ReportLookupOpensTheSharedListAndPrintsWhatItGives) {
  // Has to exist before the script runs and live until the checks below: the command uses the list
  // form the library already has, and fails when there is none.
  const ui::FormPtr<hostapp::TF_ListaTeste> lista = ui::createForm<hostapp::TF_ListaTeste>();
  const Played p =
      play(QStringLiteral("modal F_PesquisaGlobal5Report\n"
                          "report-lookup multi result=2 active=flag select 0 SEL, x from t\n"
                          "  type edtEscolha a,b\n"
                          "  click B_OK\n"
                          "modal F_PesquisaGlobal5Report\n"
                          "report-lookup select 1 from dual\n"
                          "  click B_OK\n"
                          "modal F_PesquisaGlobal5Report\n"
                          "report-lookup select 1 from dual\n"
                          "  click B_Cancela\n"));
  expectPassed(p);
  // The three outcomes stay distinct: chosen values, OK with nothing typed, and cancel.
  EXPECT_EQ(p.printed, (QStringList{"result: a | b", "result: (empty list)", "result: (nothing)"}));
  // Holds what the last call passed. The options of the first call, `multi`, `result` and
  // `active`, do not carry over to it.
  EXPECT_EQ(lista->received, (QVariantMap{{"Sql", "select 1 from dual"}}));
}

TEST_F(ScriptPlayerTest, ReportLookupWithoutTheLibrarysListFails) {
  expectFailure(play(QStringLiteral("report-lookup select 1 from dual\n")), 1,
                QStringLiteral("the library has no F_PesquisaGlobal5Report"));
}

TEST_F(ScriptPlayerTest, TypePasswordTypesTheUsersPasswordWithoutShowingItAnywhere) {
  // An empty string stands for a user without a password, which makes the step fail rather than
  // type nothing.
  passwords = [](const QString& user) {
    return user == QLatin1String("ALMOX1") ? QStringLiteral("s3gredo") : QString();
  };
  const Played p = play(QStringLiteral("type-password Edit2 ALMOX1\nexpect Edit2 s3gredo\n"));
  expectPassed(p);
  EXPECT_TRUE(p.printed.isEmpty());
  const Played unknown = play(QStringLiteral("type-password Edit2 NINGUEM\n"));
  ASSERT_TRUE(unknown.failure);
  EXPECT_EQ(unknown.failure->line, 1);
  // Only the end of the message is compared, as its beginning is not fixed here.
  EXPECT_TRUE(unknown.failure->message.endsWith(QStringLiteral("hold no password for NINGUEM")))
      << unknown.failure->message.toStdString();
}

// `signal` creates a file of that name in the output folder and `wait-signal` waits for it, so the
// first script finds it already there.
TEST_F(ScriptPlayerTest, WaitWaitsForTheFileAnotherProcessSignals) {
  expectPassed(play(QStringLiteral("signal pronto\nwait-signal pronto\n")));
  EXPECT_TRUE(QFileInfo::exists(out.filePath(QStringLiteral("pronto"))));
  // Keeps the failing wait short; 50 ms is reported in whole seconds, hence "0 s" in the message.
  waitTimeoutMs = 50;
  expectFailure(play(QStringLiteral("wait-signal nunca\n")), 1,
                QStringLiteral("%1 did not appear within 0 s").arg(out.filePath("nunca")));
}

TEST_F(ScriptPlayerTest, StopIfSignalEndsTheScriptOnlyOnceTheFileExists) {
  // The order of the two plays matters: they share the output folder, and once the signal file is
  // there the script stops at its first line. In the second play the failing `expect` is therefore
  // never reached.
  const QString script = QStringLiteral("stop-if-signal fim\nexpect Edit2 nada\n");
  const Played going = play(script);  // no file yet: the next line plays, and fails
  ASSERT_TRUE(going.failure);
  EXPECT_EQ(going.failure->line, 2);
  expectPassed(play(QStringLiteral("signal fim\n") + script));
}

// Lines that do answer a box still win, so the first click gives "Não". The second click has none
// and gets Yes, and the form opened without a `modal` line is closed as cancelled.
TEST_F(ScriptPlayerTest, UnattendedAnswersAndClosesWhatNoLineExpectsAndPrintsIt) {
  const Played p =
      play(QStringLiteral("unattended\n"
                          "answer No\n"
                          "expect-message Confirma a operação ?\n"
                          "click B_Mensagem\n"
                          "expect Label1 Não\n"
                          "click B_Mensagem\n"
                          "expect Label1 Sim\n"
                          "click B_Detalhe\n"
                          "expect Label1 Detalhe cancelado\n"));
  expectPassed(p);
  // The first box was expected by the script and is not printed; these are the second box and the
  // closed form.
  EXPECT_EQ(p.printed, (QStringList{QStringLiteral("message: Confirma a operação ?"),
                                    QStringLiteral("form TF_Detalhe: Detalhe")}));
}

}  // namespace
