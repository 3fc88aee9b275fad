// Key names of the scripts.
#include "KeyNames.h"

#include <QStringList>

namespace host {

namespace {

struct NamedKey {
  const char* name;
  int key;
  const char* text;
};

// Enter is the main keyboard's Return key, as a storekeeper presses it.
constexpr NamedKey kNamedKeys[] = {
    {"enter", Qt::Key_Return, "\r"},
    {"return", Qt::Key_Return, "\r"},
    {"tab", Qt::Key_Tab, "\t"},
    {"esc", Qt::Key_Escape, "\x1b"},
    {"escape", Qt::Key_Escape, "\x1b"},
    {"backspace", Qt::Key_Backspace, "\b"},
    {"delete", Qt::Key_Delete, ""},
    {"del", Qt::Key_Delete, ""},
    {"insert", Qt::Key_Insert, ""},
    {"ins", Qt::Key_Insert, ""},
    {"home", Qt::Key_Home, ""},
    {"end", Qt::Key_End, ""},
    {"up", Qt::Key_Up, ""},
    {"down", Qt::Key_Down, ""},
    {"left", Qt::Key_Left, ""},
    {"right", Qt::Key_Right, ""},
    {"pgup", Qt::Key_PageUp, ""},
    {"pageup", Qt::Key_PageUp, ""},
    {"pgdn", Qt::Key_PageDown, ""},
    {"pagedown", Qt::Key_PageDown, ""},
    {"space", Qt::Key_Space, " "},
};

bool namedKey(const QString& lower, KeyStroke& stroke) {
  for (const NamedKey& k : kNamedKeys)
    if (lower == QLatin1String(k.name)) {
      stroke.key = k.key;
      stroke.text = QString::fromLatin1(k.text);
      return true;
    }
  if (lower.size() >= 2 && lower.size() <= 3 && lower.startsWith(QLatin1Char('f'))) {
    bool ok = false;
    const int n = lower.mid(1).toInt(&ok);
    if (ok && n >= 1 && n <= 12 && !lower.mid(1).startsWith(QLatin1Char('0'))) {
      stroke.key = Qt::Key_F1 + (n - 1);
      stroke.text.clear();
      return true;
    }
  }
  return false;
}

}  // namespace

KeyStroke characterKey(QChar c) {
  KeyStroke stroke;
  stroke.name = QString(c);
  stroke.text = QString(c);
  // Qt's key codes of Latin-1 characters are their upper-case code points.
  const QChar upper = c.toUpper();
  stroke.key = upper.unicode() < 0x100 ? upper.unicode() : int(Qt::Key_unknown);
  if (c == QLatin1Char(' ')) stroke.key = Qt::Key_Space;
  return stroke;
}

bool parseKey(const QString& name, KeyStroke& stroke) {
  stroke = KeyStroke();
  stroke.name = name;
  QString rest = name;
  Qt::KeyboardModifiers modifiers;
  // Prefixes; a lone "+" (or one after a prefix, "Shift++") is the plus key itself.
  for (;;) {
    const int plus = int(rest.indexOf(QLatin1Char('+')));
    if (plus <= 0 || plus == rest.size() - 1) break;
    const QString prefix = rest.left(plus).toLower();
    if (prefix == QLatin1String("shift"))
      modifiers |= Qt::ShiftModifier;
    else if (prefix == QLatin1String("ctrl") || prefix == QLatin1String("control"))
      modifiers |= Qt::ControlModifier;
    else if (prefix == QLatin1String("alt"))
      modifiers |= Qt::AltModifier;
    else
      return false;
    rest = rest.mid(plus + 1);
  }
  if (rest.isEmpty()) return false;
  KeyStroke found;
  if (rest.size() == 1) {
    found = characterKey(rest.at(0));
  } else if (!namedKey(rest.toLower(), found)) {
    return false;
  }
  stroke.key = found.key;
  stroke.text = found.text;
  stroke.modifiers = modifiers;
  // With Ctrl or Alt a key types no character of its own.
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) stroke.text.clear();
  if (modifiers & Qt::ShiftModifier) {
    if (stroke.key == Qt::Key_Tab) {
      stroke.key = Qt::Key_Backtab;  // what a keyboard sends for Shift+Tab
      stroke.text.clear();
    } else {
      stroke.text = stroke.text.toUpper();
    }
  }
  return true;
}

}  // namespace host
