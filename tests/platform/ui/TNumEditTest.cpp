// TNumEdit: the keystroke filter (every edge case, as a table), reading the value from the
// text, the two text forms, select-all on entering, the range check on leaving, and the
// painting of the shown face.
#include "UiTestSupport.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/TNumEdit.h"

#include <QClipboard>
#include <QLineEdit>

namespace {

// Feeds keys, texts and values to ui::TNumEdit and checks its text, value, caret, selection, focus
// and painting. TNumEditKeys runs the keystroke table: a row sets up the control, sends its keys
// and compares the text, the caret and the number of beeps, so a refused key shows as a beep with
// the text unchanged. The later tests compare the edit form in text() with the shown form in
// ShownText(), and TNumEditFocus moves the focus between three controls to check what happens on
// entering and leaving.
struct Key {
  int code;
  Qt::KeyboardModifiers mods = Qt::NoModifier;
};
// The key that types `c` (digits and letters share their codes with their characters).
Key ch(char c) {
  switch (c) {
    case ',':
      return {Qt::Key_Comma};
    case '.':
      return {Qt::Key_Period};
    case '-':
      return {Qt::Key_Minus};
    case ' ':
      return {Qt::Key_Space};
    default:
      // Qt's letter codes are those of the capitals, so 'a' has to become 'A' (65, Qt::Key_A);
      // digits pass through toUpper unchanged.
      return {QChar(QLatin1Char(c)).toUpper().unicode()};
  }
}

// One row of the table: the state before the keys, the keys, and the state after them. The name
// becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct KeyCase {
  const char* name;
  int decimals;
  QString text;
  int caret;
  int selStart;  // -1: no selection
  int selLength;
  QList<Key> keys;
  QString expected;
  int expectedCaret;  // -1: not checked
  int expectedBeeps;
};

// GoogleTest finds this function by the argument's type and prints the row's name instead of its
// raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class TNumEditKeys : public uitest::UiTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TNumEditKeys, FilterKeystroke) {
  const KeyCase& c = GetParam();
  ui::TNumEdit edit;
  edit.resize(200, 24);
  // Decimals come before the text, because changing them can rewrite a text already there ("1,50"
  // becomes "1,500" with three decimals).
  edit.setDecimals(c.decimals);
  edit.setText(c.text);
  edit.setCursorPosition(c.caret);
  // Selecting moves the caret to the end of the selection, so this has to follow
  // setCursorPosition: start 3 and length 1 leave the caret at 4.
  if (c.selStart >= 0) edit.setSelection(c.selStart, c.selLength);
  for (const Key& k : c.keys) QTest::keyClick(&edit, Qt::Key(k.code), k.mods);
  EXPECT_EQ(edit.text(), c.expected);
  if (c.expectedCaret >= 0) {
    EXPECT_EQ(edit.cursorPosition(), c.expectedCaret);
  }
  EXPECT_EQ(beeps, c.expectedBeeps);
}

const Key kBack{Qt::Key_Backspace};
const Key kEnter{Qt::Key_Return};
const Key kCtrlA{Qt::Key_A, Qt::ControlModifier};
const Key kLeft{Qt::Key_Left};

// With two decimals, 9 typed at caret 3 of "1,23" drops the final 3 and gives "1,29"; at caret 2
// it gives "1,92". A comma at caret 1 of "12345" would make "1,2345", which is cut to "1,23". A
// minus at caret 1 of "123" gives "-123" with the caret at 2, still after the digit 1. A separator
// typed where one exists only moves the caret past it. Selected text changes the rule: over the
// whole text, a minus or a comma is typed in its place.
INSTANTIATE_TEST_SUITE_P(
    Cases, TNumEditKeys,
    ::testing::Values(
        KeyCase{"CommaWithNoDecimalsBeeps", 0, "12", 2, -1, 0, {ch(',')}, "12", 2, 1},
        KeyCase{"PeriodWithNoDecimalsBeeps", 0, "12", 2, -1, 0, {ch('.')}, "12", 2, 1},
        KeyCase{"DigitAtTheEndOfFullDecimalsBeeps", 2, "1,23", 4, -1, 0, {ch('5')}, "1,23", 4, 1},
        KeyCase{
            "DigitBeforeTheLastDecimalDropsTheLast", 2, "1,23", 3, -1, 0, {ch('9')}, "1,29", 4, 0},
        KeyCase{"DigitAfterTheSeparatorDropsTheLast", 2, "1,23", 2, -1, 0, {ch('9')}, "1,92", 3, 0},
        KeyCase{"DigitInAShortDecimalPartIsTyped", 2, "1,2", 3, -1, 0, {ch('3')}, "1,23", 4, 0},
        KeyCase{"DigitOverASelectedDecimalIsTyped", 2, "1,23", 4, 3, 1, {ch('9')}, "1,29", 4, 0},
        KeyCase{"MinusOnPositiveNegates", 2, "5", 1, -1, 0, {ch('-')}, "-5", 2, 0},
        KeyCase{"MinusOnNegativeRemovesTheSign", 2, "-5", 2, -1, 0, {ch('-')}, "5", 1, 0},
        KeyCase{"MinusOnZeroDoesNothing", 2, "0", 1, -1, 0, {ch('-')}, "0", 1, 0},
        KeyCase{"MinusOverTheWholeTextIsTyped", 2, "5", 1, 0, 1, {ch('-')}, "-", 1, 0},
        KeyCase{"MinusInAnEmptyTextIsTyped", 2, "", 0, -1, 0, {ch('-')}, "-", 1, 0},
        KeyCase{"MinusInTheMiddleKeepsTheCaretByTheDigits",
                2,
                "123",
                1,
                -1,
                0,
                {ch('-')},
                "-123",
                2,
                0},
        KeyCase{"SeparatorWhenOneExistsJumpsAfterIt", 2, "12,5", 1, -1, 0, {ch(',')}, "12,5", 3, 0},
        KeyCase{"PeriodIsTheSeparatorToo", 2, "12,5", 0, -1, 0, {ch('.')}, "12,5", 3, 0},
        KeyCase{"SeparatorCutsTheDigitsBeyondTheDecimals",
                2,
                "12345",
                1,
                -1,
                0,
                {ch(',')},
                "1,23",
                2,
                0},
        KeyCase{"SeparatorWithFewDigitsAfterIsTyped", 2, "123", 1, -1, 0, {ch('.')}, "1,23", 2, 0},
        KeyCase{"SeparatorOverTheWholeTextIsTyped", 2, "12,5", 4, 0, 4, {ch(',')}, ",", 1, 0},
        KeyCase{"NothingBeforeTheMinusSign", 2, "-5", 0, -1, 0, {ch('3')}, "-5", 0, 1},
        KeyCase{"SeparatorBeforeTheMinusSignBeeps", 2, "-5", 0, -1, 0, {ch(',')}, "-5", 0, 1},
        KeyCase{"MinusAtTheStartOfANegativeToggles", 2, "-5", 0, -1, 0, {ch('-')}, "5", 0, 0},
        KeyCase{"LettersBeep", 2, "1", 1, -1, 0, {ch('a')}, "1", 1, 1},
        KeyCase{"BlanksBeep", 2, "1", 1, -1, 0, {ch(' ')}, "1", 1, 1},
        KeyCase{"EnterBeeps", 2, "1", 1, -1, 0, {kEnter}, "1", 1, 1},
        KeyCase{"OtherControlKeysBeep", 2, "12", 1, -1, 0, {kCtrlA}, "12", 1, 1},
        KeyCase{"BackspaceDeletes", 2, "12", 2, -1, 0, {kBack}, "1", 1, 0},
        KeyCase{"BackspaceBeforeTheMinusDoesNothing", 2, "-5", 0, -1, 0, {kBack}, "-5", 0, 1},
        KeyCase{"NavigationKeysAreNoCharacters", 2, "12", 2, -1, 0, {kLeft, ch('3')}, "132", 2, 0},
        KeyCase{
            "DigitsAreTyped", 2, "", 0, -1, 0, {ch('4'), ch('2'), ch(','), ch('5')}, "42,5", 4, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(TNumEditWidth, NoMoreCanBeTypedThanFits) {
  int beeps = 0;
  // This test has no fixture to count beeps, so it installs its own hook and keeps the previous
  // one to put back.
  auto previous = ui::setBeepHook([&] { ++beeps; });
  ui::TNumEdit edit;
  edit.resize(40, 24);
  QTest::keyClicks(&edit, QStringLiteral("123456789012345"));
  const int fits = int(edit.text().size());
  EXPECT_GT(fits, 0);
  EXPECT_LT(fits, 15);
  // A digit that does not fit beeps once: if 4 fit, 11 beeps are expected.
  EXPECT_EQ(beeps, 15 - fits);
  // The hook holds a reference to the local beeps, so it must be replaced before the test returns.
  ui::setBeepHook(previous);
}

class TNumEditTest : public uitest::UiTest {};

TEST_F(TNumEditTest, ClipboardKeysPassAndPastedJunkIsIgnoredByTheValue) {
  ui::TNumEdit edit;
  edit.resize(200, 24);
  // Pasting goes past the keystroke filter: the letter, the sign and the blanks would beep if
  // typed, yet they arrive in the text and Value skips them.
  QGuiApplication::clipboard()->setText(QStringLiteral("R$ 1.234,56 "));
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit.text(), QStringLiteral("R$ 1.234,56 "));
  EXPECT_DOUBLE_EQ(edit.Value(), 1234.56);
  edit.selectAll();
  QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(edit.text(), QString());
  EXPECT_EQ(beeps, 0);
}

TEST_F(TNumEditTest, ValueReadsDigitsAndTheFirstSeparator) {
  // Only digits, the first comma and a minus in the very first place count. "1.234,56" loses its
  // period and gives 1234.56, "1,2,3" ignores the second comma and gives 1.23, and " -1.000" is
  // positive because a blank stands before the minus. A text without digits gives 0.
  const QList<QPair<QString, double>> cases = {
      {"", 0},
      {"1234,50", 1234.5},
      {"1.234,56", 1234.56},
      {"R$ 1.234,56 ", 1234.56},
      {"-5", -5},
      {"-", 0},
      {"--3", -3},
      {"1,2,3", 1.23},
      {"abc", 0},
      {"-abc", 0},
      {"12-", 12},
      {",5", 0.5},
      {"5,", 5},
      {" -1.000", 1000},
      {"-0,25", -0.25},
  };
  ui::TNumEdit edit;
  for (const auto& c : cases) {
    edit.setText(c.first);
    EXPECT_DOUBLE_EQ(edit.Value(), c.second) << c.first.toStdString();
  }
}

TEST_F(TNumEditTest, EditAndShownForms) {
  struct Case {
    double value;
    int decimals;
    bool separator;
    QString edit, shown;
  };
  // The separator flag changes the shown form alone: 1234.5 is edited as "1234,50" either way and
  // shown as "1.234,50" or "1234,50". With no decimals the comma goes too.
  const QList<Case> cases = {
      {1234.5, 2, true, "1234,50", "1.234,50"},
      {1234.5, 2, false, "1234,50", "1234,50"},
      {-1234.5, 2, true, "-1234,50", "-1.234,50"},
      {1234567, 0, true, "1234567", "1.234.567"},
      {0, 2, true, "0,00", "0,00"},
      {2.345, 2, true, "2,35", "2,35"},
      {1, 0, true, "1", "1"},
  };
  ui::TNumEdit edit;
  for (const Case& c : cases) {
    edit.setDecimals(c.decimals);
    edit.setShowSeparator(c.separator);
    edit.setValue(c.value);
    EXPECT_EQ(edit.text(), c.edit);
    EXPECT_EQ(edit.ShownText(), c.shown);
  }
}

TEST_F(TNumEditTest, DefaultsAndAnUntouchedControlReadZero) {
  ui::TNumEdit edit;
  EXPECT_EQ(edit.Decimals(), 2);
  EXPECT_EQ(edit.Alignment(), Qt::AlignRight);
  EXPECT_TRUE(edit.ShowSeparator());
  EXPECT_EQ(edit.text(), QString());
  EXPECT_EQ(edit.Value(), 0);
  // The text stays empty until something is set, but the shown form already writes the zero value.
  EXPECT_EQ(edit.ShownText(), QStringLiteral("0,00"));
  edit.setValue(1.5);
  // Changing the decimals writes the current value again, so "1,50" becomes "1,500".
  edit.setDecimals(3);
  EXPECT_EQ(edit.text(), QStringLiteral("1,500"));
}

// Three controls created in tab order, with the number edit in the middle, so that it can be
// entered from before and left towards after. exits counts the runs of its exit handler.
class TNumEditFocus : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    window.resize(300, 100);
    before = new QLineEdit(&window);
    before->setGeometry(0, 0, 100, 24);
    num = new ui::TNumEdit(&window);
    num->setGeometry(0, 30, 150, 24);
    after = new QLineEdit(&window);
    after->setGeometry(0, 60, 100, 24);
    ui::onExit(num, [this] { ++exits; });
    uitest::showAndActivate(window);
    // The number edit has to start without the focus, as the tests check what entering it does.
    before->setFocus();
  }
  QWidget window;
  QLineEdit *before, *after;
  ui::TNumEdit* num;
  int exits = 0;
};

TEST_F(TNumEditFocus, EnteringShowsTheEditFormAllSelected) {
  // setText keeps the text as given; entering then rewrites it from the value, so "1.234,5"
  // becomes "1234,50".
  num->setText(QStringLiteral("1.234,5"));
  uitest::press(window, Qt::Key_Tab);
  ASSERT_TRUE(num->hasFocus());
  EXPECT_EQ(num->text(), QStringLiteral("1234,50"));
  EXPECT_EQ(num->selectedText(), num->text());
  // A value set while the control has the focus is selected again as a whole.
  num->setValue(7);
  EXPECT_EQ(num->selectedText(), QStringLiteral("7,00"));
}

TEST_F(TNumEditFocus, AClickOnTheUnfocusedControlSelectsAllButNotOnceFocused) {
  num->setValue(321);
  QTest::mouseClick(num, Qt::LeftButton, {}, QPoint(5, 12));
  ASSERT_TRUE(num->hasFocus());
  EXPECT_EQ(num->selectedText(), QStringLiteral("321,00"));
  // The control already has the focus, so this click works as in a plain line edit and drops the
  // selection.
  QTest::mouseClick(num, Qt::LeftButton, {}, QPoint(5, 12));
  EXPECT_FALSE(num->hasSelectedText());
}

TEST_F(TNumEditFocus, OutOfRangeKeepsTheFocusSelectedAndSkipsTheExitHandler) {
  struct Case {
    double min, max, value;
    bool leaves;
  };
  // Both limits are inclusive, so 1 and 10 may leave a range of 1 to 10. Limits of 0 and 0 switch
  // the check off, which lets -99 leave. A single zero is still a limit: with 1 and 0 no value
  // fits, as 5 is above the maximum and 0 below the minimum.
  const QList<Case> cases = {
      {1, 10, 20, false}, {1, 10, 0, false}, {1, 10, 1, true},  {1, 10, 10, true},
      {1, 0, 5, false},   {1, 0, 0, false},  {0, 0, -99, true}, {-5, 0, -5, true},
  };
  for (const Case& c : cases) {
    num->setMinValue(c.min);
    num->setMaxValue(c.max);
    num->setFocus();
    num->setValue(c.value);
    // Setting the value with the focus in the control selects it, so the selection is cleared to
    // prove that the refused exit selects it again.
    num->deselect();
    // The counters restart right before the focus moves, so they count this exit attempt and not
    // the steps of earlier rows.
    beeps = 0;
    exits = 0;
    after->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(after->hasFocus(), c.leaves) << c.min << " " << c.max << " " << c.value;
    EXPECT_EQ(num->hasFocus(), !c.leaves);
    EXPECT_EQ(exits, c.leaves ? 1 : 0);
    EXPECT_EQ(beeps, c.leaves ? 0 : 1);
    if (!c.leaves) {
      EXPECT_EQ(num->selectedText(), num->text());
    }
  }
}

TEST_F(TNumEditFocus, OutOfRangeCallsItsHandlerInsteadOfBeeping) {
  QObject* sender = nullptr;
  // With a handler set, the refusal calls it with the control as sender in place of the beep; the
  // focus still stays.
  num->OnOutOfRange = [&](QObject* s) { sender = s; };
  num->setMinValue(1);
  num->setMaxValue(2);
  num->setFocus();
  num->setValue(3);
  after->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(num->hasFocus());
  EXPECT_EQ(sender, num);
  EXPECT_EQ(beeps, 0);
}

// Columns of the widget's picture that hold text (dark pixels).
QPair<int, int> inkColumns(const QImage& image, int* darkest) {
  // -1 marks a picture without ink, and callers have to check for it before using the columns.
  int first = -1, last = -1;
  *darkest = 255;
  // Three pixels are left out on every side to keep the frame from counting as text.
  for (int x = 3; x < image.width() - 3; ++x)
    for (int y = 3; y < image.height() - 3; ++y) {
      const int gray = qGray(image.pixel(x, y));
      // The threshold decides which columns are ink, while darkest follows every pixel scanned, so
      // it still works for grey text too light to count.
      if (gray < 160) {
        if (first < 0) first = x;
        last = x;
      }
      *darkest = std::min(*darkest, gray);
    }
  return {first, last};
}

TEST_F(TNumEditFocus, TheShownFaceFollowsAlignmentAndGreysWhenDisabled) {
  num->setValue(1234.5);
  int darkest = 0;
  num->setAlignment(Qt::AlignRight);
  // The focus is on before, so the picture has the shown form and not the text being edited.
  const auto right = inkColumns(num->grab().toImage(), &darkest);
  num->setAlignment(Qt::AlignLeft);
  const auto left = inkColumns(num->grab().toImage(), &darkest);
  num->setAlignment(Qt::AlignHCenter);
  const auto centre = inkColumns(num->grab().toImage(), &darkest);
  ASSERT_GE(right.first, 0);
  EXPECT_GT(right.second, num->width() - 15);
  EXPECT_LT(left.first, 15);
  // The middle of the ink, not its edges, is compared with the middle of the control, which works
  // for any text width.
  EXPECT_NEAR((centre.first + centre.second) / 2.0, num->width() / 2.0, 6);
  EXPECT_NEAR(right.second - right.first, left.second - left.first, 2) << "the same text";
  // "1.234,50" has to be wider than the same text without its last digit, so a missing separator
  // or decimal would show here.
  EXPECT_GT(right.second - right.first, QFontMetrics(num->font()).horizontalAdvance("1.234,5"))
      << "the shown form has separators and two decimals";
  // Every inkColumns call overwrites darkest, so the enabled value is kept before the disabled
  // control is painted.
  const int enabledInk = darkest;
  num->setEnabled(false);
  int disabledInk = 0;
  // The columns are ignored, because disabled text may be too light to count as ink; only its
  // darkest pixel is compared.
  inkColumns(num->grab().toImage(), &disabledInk);
  EXPECT_GT(disabledInk, enabledInk + 40) << "grey text when disabled";
}

}  // namespace
