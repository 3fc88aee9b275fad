// The script parser: one command per line, words separated by blanks, TEXT to the end of line.
#include "Script.h"

#include <QHash>
#include <QRegularExpression>

namespace host {

namespace {

// Turns the text of a delivery script into a list of commands, and collects an error for each line
// it cannot read. parseScript cuts the text into lines and gives each one that is neither blank
// nor a comment to parseLine, which finds the verb in kVerbs and then takes the arguments off the
// front of the remaining text, piece by piece. Since every helper shortens that same remainder,
// the order of the calls is the grammar of the command. Names, rows and file names are checked
// here by form only; whether a component exists is found out when the command is played.
struct VerbWord {
  const char* word;
  Verb verb;
};

// Words are compared whole and with case, so the order of entries does not matter and "expect"
// cannot shadow "expect-message". A new verb needs an entry here, a case in parseLine and a branch
// in ScriptPlayer.
constexpr VerbWord kVerbs[] = {
    {"type", Verb::Type},
    {"key", Verb::Key},
    {"focus", Verb::Focus},
    {"click", Verb::Click},
    {"dblclick", Verb::DblClick},
    {"answer", Verb::Answer},
    {"expect-message", Verb::ExpectMessage},
    {"expect", Verb::Expect},
    {"dump", Verb::Dump},
    {"select", Verb::Select},
    {"modal", Verb::Modal},
    {"screenshot", Verb::Screenshot},
    {"type-password", Verb::TypePassword},
    {"signal", Verb::Signal},
    {"wait-signal", Verb::WaitSignal},
    {"stop-if-signal", Verb::StopIfSignal},
    {"unattended", Verb::Unattended},
    {"wait-for", Verb::WaitFor},
    {"print-to", Verb::PrintTo},
    {"ctrl-select", Verb::CtrlSelect},
    {"shift-select", Verb::ShiftSelect},
    {"expect-selected", Verb::ExpectSelected},
    {"report-lookup", Verb::ReportLookup},
};

// How long wait-for waits when the script does not say, and the most it may say.
constexpr int kDefaultWaitSeconds = 10;
constexpr int kMaxWaitSeconds = 600;

// A component name, or a path of names joined by dots.
bool isObjectName(const QString& s) {
  // "F_Saida.Edit1" passes; "1abc", "a..b" and a trailing dot do not.
  static const QRegularExpression re(
      QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_]*(\.[A-Za-z_][A-Za-z0-9_]*)*$)"));
  return re.match(s).hasMatch();
}

// A screenshot or printed file name: a plain file name without folders, so a script writes only
// into --out.
bool isFileStem(const QString& s) {
  static const QRegularExpression re(QStringLiteral(R"(^[A-Za-z0-9_][A-Za-z0-9_.-]{0,99}$)"));
  // The pattern admits no slash and no leading dot; the second test also refuses two dots in a row
  // inside a name, such as "a..b".
  return re.match(s).hasMatch() && !s.contains(QLatin1String(".."));
}

// Splits off the first word of `rest` (leading blanks skipped); `rest` keeps what follows it,
// without the blanks in between.
QString takeWord(QString& rest) {
  // i is the start of the word, j its end and k the start of what follows. For "  edit1   abc def"
  // they are 2, 7 and 10: the word is "edit1" and `rest` becomes "abc def". With nothing left,
  // both come out empty, which callers read as a missing argument.
  int i = 0;
  while (i < rest.size() && rest.at(i).isSpace()) ++i;
  int j = i;
  while (j < rest.size() && !rest.at(j).isSpace()) ++j;
  const QString word = rest.mid(i, j - i);
  int k = j;
  while (k < rest.size() && rest.at(k).isSpace()) ++k;
  rest = rest.mid(k);
  return word;
}

// TEXT: the rest of the line; between double quotes it is taken as is.
QString textOf(const QString& rest) {
  // The length test keeps a lone quote from counting as both the opening and the closing one.
  // Quotes further inside stay in the text, as there is no escape character.
  if (rest.size() >= 2 && rest.startsWith(QLatin1Char('"')) && rest.endsWith(QLatin1Char('"')))
    return rest.mid(1, rest.size() - 2);
  return rest;
}

// report-lookup: options (the word multi, or NAME=VALUE), then the statement to the end of the
// line, which must be a select.
bool parseReportLookup(QString rest, Command& command, QString& error) {
  static const QHash<QString, QString> kNumbers = {
      {QStringLiteral("result"), QStringLiteral("ResultField")},
      {QStringLiteral("field"), QStringLiteral("DefaultField")},
      {QStringLiteral("operator"), QStringLiteral("DefaultOperator")}};
  for (;;) {
    // The word is taken from a copy, so the first word that is no option stays in `rest` as the
    // start of the statement. "multi result=2 select a from b" takes two options, stops at
    // "select" and leaves "select a from b".
    QString probe = rest;
    const QString word = takeWord(probe);
    if (word == QLatin1String("multi")) {
      command.options.insert(QStringLiteral("utilizaMultiplasSelecao"), true);
    } else if (const int eq = int(word.indexOf(QLatin1Char('='))); eq > 0) {
      const QString name = word.left(eq);
      const QString value = word.mid(eq + 1);
      if (name == QLatin1String("active")) {
        command.options.insert(QStringLiteral("nomeCampoAtivo"), value.toUpper());
      } else if (kNumbers.contains(name)) {
        bool ok = false;
        const int n = value.toInt(&ok);
        if (!ok) {
          error = QStringLiteral("report-lookup: %1 \"%2\" is not a number").arg(name, value);
          return false;
        }
        command.options.insert(kNumbers.value(name), n);
      } else {
        error = QStringLiteral("report-lookup: unknown option \"%1\"").arg(name);
        return false;
      }
    } else {
      break;
    }
    rest = probe;
  }
  command.text = textOf(rest);
  // Only the beginning is compared, after any enclosing quotes are removed. An empty remainder
  // also ends up here, since an empty word stops the option loop.
  if (!command.text.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive)) {
    error = QStringLiteral("report-lookup: a select statement is missing");
    return false;
  }
  // The player passes only the options to the lookup, so the statement has to be among them as
  // well as in `text`.
  command.options.insert(QStringLiteral("Sql"), command.text);
  return true;
}

}  // namespace

QString verbName(Verb verb) {
  for (const VerbWord& v : kVerbs)
    if (v.verb == verb) return QString::fromLatin1(v.word);
  return {};
}

// These are the verbs that ScriptPlayer::step leaves to act(), which afterwards fails if an
// announced form or message box did not appear. Keep the two lists in step.
bool isAction(Verb verb) {
  switch (verb) {
    case Verb::Type:
    case Verb::TypePassword:
    case Verb::Key:
    case Verb::Focus:
    case Verb::Click:
    case Verb::DblClick:
    case Verb::Select:
    case Verb::WaitFor:
    case Verb::CtrlSelect:
    case Verb::ShiftSelect:
    case Verb::ReportLookup:
      return true;
    default:
      return false;
  }
}

// When this returns false, `command` may be partly filled and must not be played.
bool parseLine(const QString& line, int lineNumber, Command& command, QString& error) {
  command = Command();
  command.line = lineNumber;
  command.source = line.trimmed();
  // Trailing blanks (and the CR of a CR LF file) are never part of a text.
  QString rest = command.source;
  const QString word = takeWord(rest);
  bool known = false;
  for (const VerbWord& v : kVerbs)
    if (word == QLatin1String(v.word)) {
      command.verb = v.verb;
      known = true;
    }
  if (!known) {
    error = QStringLiteral("unknown command \"%1\"").arg(word);
    return false;
  }

  // The lambdas below share `rest`, `command` and `error` by reference. Each sets `error` when it
  // fails, so chaining them with && stops at the first problem and reports that one.
  auto needObject = [&]() -> bool {
    command.object = takeWord(rest);
    if (command.object.isEmpty()) {
      error = QStringLiteral("%1: component name missing").arg(word);
      return false;
    }
    if (!isObjectName(command.object)) {
      error = QStringLiteral("%1: \"%2\" is not a component name").arg(word, command.object);
      return false;
    }
    return true;
  };
  auto needText = [&](const char* what) -> bool {
    // A written "" still has two characters here and passes; only a line that ends too early is
    // refused.
    if (rest.isEmpty()) {
      error = QStringLiteral("%1: %2 missing (write \"\" for an empty text)")
                  .arg(word, QString::fromLatin1(what));
      return false;
    }
    command.text = textOf(rest);
    return true;
  };
  // A grid row as scripts number them, from 1.
  auto takeRow = [&](int& row) -> bool {
    const QString text = takeWord(rest);
    bool ok = false;
    row = text.toInt(&ok);
    // Row 0 is refused because the player subtracts 1 to get the model's row. A missing word fails
    // too, as empty text is no number.
    if (ok && row >= 1) return true;
    error = QStringLiteral("%1: row \"%2\" is not a number from 1 on").arg(word, text);
    return false;
  };
  auto nothingMore = [&]() -> bool {
    if (rest.isEmpty()) return true;
    error = QStringLiteral("%1: unexpected \"%2\" at the end of the line").arg(word, rest);
    return false;
  };

  switch (command.verb) {
    case Verb::Type:
    case Verb::Expect:
      return needObject() && needText("text");
    case Verb::ExpectMessage:
      return needText("message text");
    case Verb::Focus:
    case Verb::Click:
    case Verb::DblClick:
    case Verb::Dump:
      return needObject() && nothingMore();
    case Verb::Key: {
      const QString name = takeWord(rest);
      if (name.isEmpty()) {
        error = QStringLiteral("key: key name missing");
        return false;
      }
      if (!parseKey(name, command.key)) {
        error = QStringLiteral("key: unknown key \"%1\"").arg(name);
        return false;
      }
      // Without a component the key goes to whatever has the focus when it is played.
      if (rest.isEmpty()) return true;
      return needObject() && nothingMore();
    }
    case Verb::Answer: {
      const QString name = takeWord(rest);
      command.button = ui::buttonFromName(name);
      if (command.button == ui::MsgButton::None) {
        error = QStringLiteral("answer: \"%1\" is not a button (OK, Cancel, Yes, No)").arg(name);
        return false;
      }
      command.text = ui::buttonName(command.button);
      return nothingMore();
    }
    case Verb::Select: {
      if (!needObject() || !takeRow(command.row)) return false;
      // An empty title makes the player keep the grid's current column.
      command.text = textOf(rest);  // optional column title
      return true;
    }
    case Verb::CtrlSelect:
    case Verb::ShiftSelect: {
      return needObject() && takeRow(command.row) && nothingMore();
    }
    case Verb::ExpectSelected: {
      if (!needObject()) return false;
      // takeWord also drops the blanks after each word, so `rest` is empty after the last row. No
      // rows at all is valid and expects that nothing is selected.
      while (!rest.isEmpty()) {
        int row = 0;
        if (!takeRow(row)) return false;
        command.rows << row;
      }
      return true;
    }
    case Verb::ReportLookup:
      return parseReportLookup(rest, command, error);
    case Verb::Modal:
      return needObject() && nothingMore();
    case Verb::WaitFor: {
      if (!needObject()) return false;
      command.seconds = kDefaultWaitSeconds;
      // SECONDS may follow a TEXT written between double quotes; an unquoted TEXT runs to the
      // end of the line, numbers included.
      const qsizetype close = rest.lastIndexOf(QLatin1Char('"'));
      // For "Pronto" 30, written with its quotes, the last quote is at 7, the text is the 6
      // characters between and the seconds are 30. A lone quote gives position 0 and is handled as
      // unquoted text.
      if (!rest.startsWith(QLatin1Char('"')) || close <= 0) return needText("text");
      command.text = rest.mid(1, close - 1);
      const QString seconds = rest.mid(close + 1).trimmed();
      if (seconds.isEmpty()) return true;
      bool ok = false;
      command.seconds = seconds.toInt(&ok);
      if (!ok || command.seconds < 1 || command.seconds > kMaxWaitSeconds) {
        error = QStringLiteral("wait-for: \"%1\" is not a number of seconds from 1 to %2")
                    .arg(seconds)
                    .arg(kMaxWaitSeconds);
        return false;
      }
      return true;
    }
    case Verb::Screenshot:
    case Verb::PrintTo:
    case Verb::Signal:
    case Verb::WaitSignal:
    case Verb::StopIfSignal:
      command.text = takeWord(rest);
      if (!isFileStem(command.text)) {
        error = QStringLiteral("%1: \"%2\" is not a plain file name").arg(word, command.text);
        return false;
      }
      return nothingMore();
    case Verb::TypePassword:
      if (!needObject()) return false;
      command.text = takeWord(rest);
      // isObjectName allows dotted paths, which a user name may not be, hence the extra test.
      if (!isObjectName(command.text) || command.text.contains(QLatin1Char('.'))) {
        error = QStringLiteral("type-password: \"%1\" is not a user name").arg(command.text);
        return false;
      }
      return nothingMore();
    case Verb::Unattended:
      return nothingMore();
  }
  // Each verb has its own case that returns, so this is reached only if one is added to Verb and
  // kVerbs but not to the switch; the line then fails with an empty error.
  return false;
}

Script parseScript(const QString& text) {
  Script script;
  // Empty parts are kept by the split, so i + 1 stays the true line number even after blank lines
  // and comments.
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (int i = 0; i < lines.size(); ++i) {
    const QString trimmed = lines[i].trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) continue;
    Command command;
    QString error;
    // A bad line does not stop the parsing, so one pass reports the errors of the whole script.
    // The commands then lack those lines, so check that `errors` is empty before playing them.
    if (parseLine(trimmed, i + 1, command, error))
      script.commands.append(command);
    else
      script.errors.append({i + 1, error});
  }
  return script;
}

}  // namespace host
