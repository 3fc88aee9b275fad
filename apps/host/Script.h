// Delivery scripts: the text form of a scripted session at the screens, parsed into commands.
// Script text is data: it names components, keys, buttons and texts and is never run as code.
#pragma once

#include "KeyNames.h"

#include "platform/ui/Dialogs.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace host {

enum class Verb {
  Type,            // type OBJECT TEXT
  Key,             // key KEY [OBJECT]
  Focus,           // focus OBJECT
  Click,           // click OBJECT
  DblClick,        // dblclick OBJECT
  Answer,          // answer BUTTON
  ExpectMessage,   // expect-message TEXT
  Expect,          // expect OBJECT TEXT
  Dump,            // dump OBJECT
  Select,          // select OBJECT ROW [COLUMN]
  Modal,           // modal FORMCLASS
  Screenshot,      // screenshot NAME
  TypePassword,    // type-password OBJECT USER
  Signal,          // signal NAME
  WaitSignal,      // wait-signal NAME
  StopIfSignal,    // stop-if-signal NAME
  Unattended,      // unattended
  WaitFor,         // wait-for OBJECT TEXT [SECONDS]
  PrintTo,         // print-to FILE
  CtrlSelect,      // ctrl-select OBJECT ROW
  ShiftSelect,     // shift-select OBJECT ROW
  ExpectSelected,  // expect-selected OBJECT [ROW...]
  ReportLookup,    // report-lookup [multi] [result=N] [field=N] [operator=N] [active=NAME] SQL
};

// The word of a verb as scripts write it.
QString verbName(Verb verb);
// Steps that act on the screen (and so may show message boxes and open modal forms).
bool isAction(Verb verb);

struct Command {
  int line = 0;    // 1-based line of the script
  QString source;  // the line as written, without surrounding blanks
  Verb verb = Verb::Focus;
  QString object;       // component name or Form.Component path; form class for modal
  QString text;         // TEXT, the column title of select, a file name, the user of type-password
  KeyStroke key;        // key
  int row = 0;          // select: 1-based row
  QList<int> rows;      // expect-selected: 1-based rows
  QVariantMap options;  // report-lookup: the lookup's parameters by their record's names
  ui::MsgButton button = ui::MsgButton::None;  // answer
  int seconds = 0;                             // wait-for: how long at most
};

struct ScriptError {
  int line = 0;
  QString message;
};

struct Script {
  QList<Command> commands;
  QList<ScriptError> errors;  // empty when the whole text parsed
};

// Parses a script. Blank lines and lines whose first non-blank character is '#' are skipped;
// every other line is one command. A TEXT runs to the end of the line (trailing blanks dropped);
// written between double quotes it is taken as is, so "" is the empty text.
Script parseScript(const QString& text);

// Parses one line (no comment or blank line); false with `error` set when it is not a command.
bool parseLine(const QString& line, int lineNumber, Command& command, QString& error);

}  // namespace host
