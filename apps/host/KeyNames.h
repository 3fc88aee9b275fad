// Key names of the scripts (Enter, Tab, Esc, F3, arrows, one character, with Shift+/Ctrl+/Alt+)
// and the key events they stand for.
#pragma once

#include <QString>
#include <Qt>

namespace host {

struct KeyStroke {
  int key = 0;  // Qt::Key code
  Qt::KeyboardModifiers modifiers;
  QString text;  // the characters the key types, as a keyboard would send them
  QString name;  // as written in the script
};

// Parses a key name: Enter, Tab, Esc, Backspace, Delete, Insert, Home, End, Up, Down, Left,
// Right, PgUp, PgDn, Space, F1 to F12, or one character; names compare without regard to case,
// and may carry the prefixes Shift+, Ctrl+ and Alt+. False when the name means no key.
bool parseKey(const QString& name, KeyStroke& stroke);

// The key stroke that types one character.
KeyStroke characterKey(QChar c);

}  // namespace host
