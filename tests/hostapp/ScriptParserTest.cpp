// The script parser: a table of lines and the commands they give, and lines refused with their
// line numbers.
#include "Script.h"

#include <gtest/gtest.h>

namespace {

using host::Verb;

// Checks the script language without a host process or a screen. parseLine() handles a single line
// and is driven by tables that pair a line with the command it has to give, while parseScript()
// takes a whole text and collects commands and errors side by side, so one bad line does not hide
// the next. Key names and the split between actions and other steps are tested on their own. The
// tables hold UTF-8 literals, which is why they pass through QString::fromUtf8 before they are
// compared, and a Case without a row expects 0.
struct Case {
  const char* line;
  Verb verb;
  const char* object;
  const char* text;
  int row = 0;
};

TEST(ScriptParserTest, LinesGiveCommands) {
  // Outer spaces are dropped and inner ones kept, so "  texto com  espaços  " gives "texto com
  // espaços". Quotes around the whole text preserve its outer spaces and are the way to write an
  // empty text, while quotes inside a select statement stay as they are. Button names ignore case:
  // "cancel" gives "Cancel". In a select line the row comes before the column title, so "12 Qt.
  // Ret." gives row 12 and text "Qt. Ret.".
  const Case cases[] = {
      {"type EdtAno 2026", Verb::Type, "EdtAno", "2026"},
      {"type Edit7   texto com  espaços  ", Verb::Type, "Edit7", "texto com  espaços"},
      {"type Edit7 \"\"", Verb::Type, "Edit7", ""},
      {"type Edit7 \" dois lados \"", Verb::Type, "Edit7", " dois lados "},
      {"key Tab", Verb::Key, "", ""},
      {"key F3 edtAlmoxarifado", Verb::Key, "edtAlmoxarifado", ""},
      {"focus DBGrid2", Verb::Focus, "DBGrid2", ""},
      {"click F_Pesquisa.B_OK", Verb::Click, "F_Pesquisa.B_OK", ""},
      {"dblclick DBGrid1", Verb::DblClick, "DBGrid1", ""},
      {"answer Yes", Verb::Answer, "", "Yes"},
      {"answer cancel", Verb::Answer, "", "Cancel"},
      {"expect-message Requisição de material inexistente !", Verb::ExpectMessage, "",
       "Requisição de material inexistente !"},
      {"expect F_Saida_Material Saída de Material para Funcionário", Verb::Expect,
       "F_Saida_Material", "Saída de Material para Funcionário"},
      {"expect lblAlmoxarifado <Todos>", Verb::Expect, "lblAlmoxarifado", "<Todos>"},
      {"dump DBGrid2", Verb::Dump, "DBGrid2", ""},
      {"select DBGrid2 2", Verb::Select, "DBGrid2", "", 2},
      {"select DBGrid2 12 Qt. Ret.", Verb::Select, "DBGrid2", "Qt. Ret.", 12},
      {"modal TF_Pesquisa_Requisicao_Saida", Verb::Modal, "TF_Pesquisa_Requisicao_Saida", ""},
      {"screenshot requisicao-2026.1", Verb::Screenshot, "", "requisicao-2026.1"},
      {"print-to declaracao-2026-3.pdf", Verb::PrintTo, "", "declaracao-2026-3.pdf"},
      {"ctrl-select DBGrid1 3", Verb::CtrlSelect, "DBGrid1", "", 3},
      {"shift-select DBGrid1 2", Verb::ShiftSelect, "DBGrid1", "", 2},
      {"expect-selected DBGrid1", Verb::ExpectSelected, "DBGrid1", ""},
      {"report-lookup select 1 \"Um\" from dual", Verb::ReportLookup, "",
       "select 1 \"Um\" from dual"},
      {"type-password Senha ALMOX1", Verb::TypePassword, "Senha", "ALMOX1"},
      {"signal pronto-1", Verb::Signal, "", "pronto-1"},
      {"wait-signal vai", Verb::WaitSignal, "", "vai"},
      {"stop-if-signal fim", Verb::StopIfSignal, "", "fim"},
      {"unattended", Verb::Unattended, "", ""},
  };
  for (const Case& c : cases) {
    // Declared inside the loop, so that a field the parser leaves alone shows its default and not
    // a value from the previous case.
    host::Command command;
    QString error;
    // The 7 is an arbitrary line number that has to come back unchanged in command.line. A line
    // that is refused stops the test, as its fields would mean nothing.
    ASSERT_TRUE(host::parseLine(QString::fromUtf8(c.line), 7, command, error))
        << c.line << ": " << error.toStdString();
    EXPECT_EQ(command.verb, c.verb) << c.line;
    EXPECT_EQ(command.object, QString::fromUtf8(c.object)) << c.line;
    EXPECT_EQ(command.text, QString::fromUtf8(c.text)) << c.line;
    EXPECT_EQ(command.row, c.row) << c.line;
    EXPECT_EQ(command.line, 7);
    // `source` keeps the line as written, inner spacing and quotes included, and loses only the
    // spaces at its ends.
    EXPECT_EQ(command.source, QString::fromUtf8(c.line).trimmed());
  }
}

TEST(ScriptParserTest, SelectedRowsAndTheMultiSelectLookupsParameters) {
  host::Command command;
  QString error;
  ASSERT_TRUE(host::parseLine("expect-selected DBGrid1 2 5", 1, command, error));
  // expect-selected takes several rows, so they go into the list `rows` and not into `row`, which
  // the select commands use.
  EXPECT_EQ(command.rows, (QList<int>{2, 5}));
  ASSERT_TRUE(host::parseLine(
      "report-lookup multi result=2 field=3 operator=1 active=situacao SELECT 0 SEL, a FROM t", 1,
      command, error))
      << error.toStdString();
  // The whole map is compared, so an extra key fails as well. The word "multi" becomes a flag,
  // each name=value pair gets the lookup's own parameter name, and "situacao" is turned into upper
  // case. The statement begins at SELECT and is stored twice, here under "Sql" and in `text`.
  EXPECT_EQ(command.options, (QVariantMap{{"utilizaMultiplasSelecao", true},
                                          {"ResultField", 2},
                                          {"DefaultField", 3},
                                          {"DefaultOperator", 1},
                                          {"nomeCampoAtivo", "SITUACAO"},
                                          {"Sql", "SELECT 0 SEL, a FROM t"}}));
  EXPECT_EQ(command.text, "SELECT 0 SEL, a FROM t");
}

TEST(ScriptParserTest, KeyNames) {
  struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    // What the key press types; empty for keys that type nothing.
    const char* text;
  };
  // "Enter" stands for Key_Return, since Qt reserves Key_Enter for the numeric keypad. Shift+Tab
  // becomes Key_Backtab, the key Qt itself delivers for it. A plain "a" types "a", but with Ctrl
  // or Alt the text is empty, so that Alt+c triggers a shortcut and does not write a letter. A
  // lone "+" is the key itself, although the same sign joins modifiers to a key.
  const KeyCase cases[] = {
      {"Enter", Qt::Key_Return, {}, "\r"},
      {"enter", Qt::Key_Return, {}, "\r"},
      {"Tab", Qt::Key_Tab, {}, "\t"},
      {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, ""},
      {"Esc", Qt::Key_Escape, {}, "\x1b"},
      {"F3", Qt::Key_F3, {}, ""},
      {"F12", Qt::Key_F12, {}, ""},
      {"Up", Qt::Key_Up, {}, ""},
      {"Down", Qt::Key_Down, {}, ""},
      {"Left", Qt::Key_Left, {}, ""},
      {"Right", Qt::Key_Right, {}, ""},
      {"Home", Qt::Key_Home, {}, ""},
      {"End", Qt::Key_End, {}, ""},
      {"Delete", Qt::Key_Delete, {}, ""},
      {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier, ""},
      {"Space", Qt::Key_Space, {}, " "},
      {"a", Qt::Key_A, {}, "a"},
      {"7", Qt::Key_7, {}, "7"},
      {",", Qt::Key_Comma, {}, ","},
      {"+", Qt::Key_Plus, {}, "+"},
      {"Alt+c", Qt::Key_C, Qt::AltModifier, ""},
  };
  for (const KeyCase& c : cases) {
    host::KeyStroke stroke;
    ASSERT_TRUE(host::parseKey(QString::fromUtf8(c.name), stroke)) << c.name;
    EXPECT_EQ(stroke.key, c.key) << c.name;
    EXPECT_EQ(stroke.modifiers, c.modifiers) << c.name;
    EXPECT_EQ(stroke.text, QString::fromUtf8(c.text)) << c.name;
  }
  host::KeyStroke stroke;
  // Three ways to be refused: one past the last function key accepted above, an unknown modifier
  // before a valid key, and a word that merely begins like a key name.
  EXPECT_FALSE(host::parseKey(QStringLiteral("F13"), stroke));
  EXPECT_FALSE(host::parseKey(QStringLiteral("Hyper+a"), stroke));
  EXPECT_FALSE(host::parseKey(QStringLiteral("Enterr"), stroke));
}

TEST(ScriptParserTest, CommentsAndBlankLinesAreSkippedAndLinesKeepTheirNumbers) {
  const host::Script script =
      host::parseScript(QStringLiteral("# a delivery\n"
                                       "\n"
                                       "   # indented comment\n"
                                       "type EdtAno 2026\r\n"
                                       "type Edit7 #1\n"
                                       "key Tab\n"));
  ASSERT_TRUE(script.errors.isEmpty());
  // Has to be fatal, because the checks below index the list.
  ASSERT_EQ(script.commands.size(), 3);
  EXPECT_EQ(script.commands[0].line, 4);
  EXPECT_EQ(script.commands[0].text, QStringLiteral("2026")) << "the CR of CR LF is dropped";
  EXPECT_EQ(script.commands[1].line, 5);
  EXPECT_EQ(script.commands[1].text, QStringLiteral("#1")) << "'#' inside a text is text";
  EXPECT_EQ(script.commands[2].line, 6);
}

TEST(ScriptParserTest, ErrorsNameTheirLines) {
  // Of these 28 lines only the first and the 18th, "dump DBGrid2", are valid. The second valid one
  // stands among the bad ones to show that parsing goes on after an error.
  const host::Script script =
      host::parseScript(QStringLiteral("type EdtAno 2026\n"
                                       "tipe Edit7 1\n"
                                       "key\n"
                                       "key Hyper\n"
                                       "answer Talvez\n"
                                       "select DBGrid2 zero\n"
                                       "select DBGrid2 0\n"
                                       "type Edit7\n"
                                       "expect-message\n"
                                       "focus\n"
                                       "focus Edit7 demais\n"
                                       "click 7Edit\n"
                                       "screenshot ../fora\n"
                                       "screenshot\n"
                                       "modal\n"
                                       "print-to /tmp/fora.pdf\n"
                                       "print-to a.pdf b.pdf\n"
                                       "dump DBGrid2\n"
                                       "ctrl-select DBGrid1 0\n"
                                       "expect-selected DBGrid1 um\n"
                                       "report-lookup multi\n"
                                       "report-lookup result=x select 1\n"
                                       "report-lookup cor=azul select 1\n"
                                       "report-lookup delete from t\n"
                                       "type-password Senha\n"
                                       "type-password Senha a.b\n"
                                       "wait-signal ../vai\n"
                                       "unattended agora\n"));
  ASSERT_EQ(script.commands.size(), 2);
  struct Expected {
    int line;
    const char* message;
  };
  const Expected expected[] = {
      {2, "unknown command \"tipe\""},
      {3, "key: key name missing"},
      {4, "key: unknown key \"Hyper\""},
      {5, "answer: \"Talvez\" is not a button (OK, Cancel, Yes, No)"},
      {6, "select: row \"zero\" is not a number from 1 on"},
      {7, "select: row \"0\" is not a number from 1 on"},
      {8, "type: text missing (write \"\" for an empty text)"},
      {9, "expect-message: message text missing (write \"\" for an empty text)"},
      {10, "focus: component name missing"},
      {11, "focus: unexpected \"demais\" at the end of the line"},
      {12, "click: \"7Edit\" is not a component name"},
      {13, "screenshot: \"../fora\" is not a plain file name"},
      {14, "screenshot: \"\" is not a plain file name"},
      {15, "modal: component name missing"},
      {16, "print-to: \"/tmp/fora.pdf\" is not a plain file name"},
      {17, "print-to: unexpected \"b.pdf\" at the end of the line"},
      {19, "ctrl-select: row \"0\" is not a number from 1 on"},
      {20, "expect-selected: row \"um\" is not a number from 1 on"},
      {21, "report-lookup: a select statement is missing"},
      {22, "report-lookup: result \"x\" is not a number"},
      {23, "report-lookup: unknown option \"cor\""},
      {24, "report-lookup: a select statement is missing"},
      {25, "type-password: \"\" is not a user name"},
      {26, "type-password: \"a.b\" is not a user name"},
      {27, "wait-signal: \"../vai\" is not a plain file name"},
      {28, "unattended: unexpected \"agora\" at the end of the line"},
  };
  // Fatal, so that the loop cannot read past the end of a shorter error list.
  ASSERT_EQ(script.errors.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    // The cast turns the unsigned loop counter into the signed index that QList takes.
    EXPECT_EQ(script.errors[int(i)].line, expected[i].line);
    EXPECT_EQ(script.errors[int(i)].message, QString::fromUtf8(expected[i].message));
  }
}

TEST(ScriptParserTest, WaitForTakesSecondsAfterAQuotedTextOnly) {
  struct WaitCase {
    const char* line;
    const char* text;
    int seconds;
  };
  // Without a number the wait is 10 seconds. The closing quote shows where the text ends, so "3
  // itens" 5 waits 5 seconds for "3 itens", whereas Lote 42 without quotes is all text and keeps
  // the 10. The third case uses 600, the longest wait allowed.
  const WaitCase cases[] = {
      {"wait-for Label1 Pronto", "Pronto", 10},
      {"wait-for Label1 \"3 itens\" 5", "3 itens", 5},
      {"wait-for Label1 \"\" 600", "", 600},
      {"wait-for Label1 Lote 42", "Lote 42", 10},  // unquoted: the number is part of the text
  };
  for (const WaitCase& c : cases) {
    host::Command command;
    QString error;
    ASSERT_TRUE(host::parseLine(QString::fromUtf8(c.line), 1, command, error))
        << c.line << ": " << error.toStdString();
    EXPECT_EQ(command.verb, Verb::WaitFor);
    EXPECT_EQ(command.object, QStringLiteral("Label1"));
    EXPECT_EQ(command.text, QString::fromUtf8(c.text)) << c.line;
    EXPECT_EQ(command.seconds, c.seconds) << c.line;
  }
  EXPECT_TRUE(host::isAction(Verb::WaitFor)) << "the screens run while it waits";
  // The three refusals are a missing text, a word where the seconds belong, and 601, one above the
  // limit.
  const host::Script refused = host::parseScript(
      QStringLiteral("wait-for Label1\nwait-for Label1 \"x\" zero\nwait-for Label1 \"x\" 601\n"));
  ASSERT_EQ(refused.errors.size(), 3);
  EXPECT_EQ(refused.errors[0].message,
            QStringLiteral("wait-for: text missing (write \"\" for an empty text)"));
  EXPECT_EQ(refused.errors[1].message,
            QStringLiteral("wait-for: \"zero\" is not a number of seconds from 1 to 600"));
  // Only the line is checked here; the wording for a bad number was compared just above.
  EXPECT_EQ(refused.errors[2].line, 3);
}

TEST(ScriptParserTest, ActionsAreTheStepsThatTouchTheScreen) {
  // The verb's name is added to the message because the loop variable alone would not tell which
  // one failed.
  for (Verb v :
       {Verb::Type, Verb::TypePassword, Verb::Key, Verb::Focus, Verb::Click, Verb::DblClick,
        Verb::Select, Verb::CtrlSelect, Verb::ShiftSelect, Verb::ReportLookup})
    EXPECT_TRUE(host::isAction(v)) << host::verbName(v).toStdString();
  // WaitSignal belongs here although WaitFor, tested above, is an action: the two waits are
  // classed differently, so a new verb has to be placed on purpose.
  for (Verb v :
       {Verb::Answer, Verb::ExpectMessage, Verb::Expect, Verb::Dump, Verb::Modal, Verb::Screenshot,
        Verb::ExpectSelected, Verb::PrintTo, Verb::Signal, Verb::WaitSignal, Verb::Unattended})
    EXPECT_FALSE(host::isAction(v)) << host::verbName(v).toStdString();
}

}  // namespace
