// Per-control event hooks with the host toolkit's semantics: enter and exit of a control (an
// exit handler that raises keeps the focus where it was), key-down and key-press handlers, the
// form's key preview, context menus whose shortcuts work while the focus is inside their owner,
// and focus moves that re-raise what an exit handler raised.
#pragma once

#include <QChar>
#include <QString>
#include <Qt>
#include <functional>

class QKeyEvent;
class QMenu;
class QObject;
class QWidget;

namespace ui {

using KeyDownHandler = std::function<void(int& key, Qt::KeyboardModifiers shift)>;
using KeyPressHandler = std::function<void(QChar& key)>;
using FormKeyDownHandler =
    std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;
using FormKeyPressHandler = std::function<void(QObject* sender, QChar& key)>;

// The focus arrives in `control` (or a control inside it) from outside it. Runs guarded.
void onEnter(QWidget* control, std::function<void()> handler);
// The focus leaves `control` (and everything inside it) for another control of the same window.
// When the handler raises (a silent abort after a validation message, or any error), the focus
// stays in the control; the error reaches the exception handler, or the code that moved the
// focus through ui::setFocus / ui::takeFocusOff.
void onExit(QWidget* control, std::function<void()> handler);

// Key handlers of a control, run before the control sees the key. Setting `key` to 0 consumes
// it. A data grid receives the keys typed into its cell editor. `key` is a Qt::Key code; the
// key-press handler sees characters only (Enter is '\r', Esc '\x1b', Backspace '\b', Ctrl+letter
// its control character).
void onKeyDown(QWidget* control, KeyDownHandler handler);
void onKeyPress(QWidget* control, KeyPressHandler handler);

// The window's key preview: run before the control's own handlers, with the window as sender
// (ui::activeControl tells which control has the focus). Installed by ui::Form.
void setFormKeyPreview(QWidget* window, FormKeyDownHandler keyDown, FormKeyPressHandler keyPress);

// Context menu of a control: shown on a right click inside it that no nearer menu takes, and
// its items' shortcuts trigger while the focus is inside it, the nearest menu first. A matching
// item that is disabled swallows the key without acting.
void setPopupMenu(QWidget* owner, QMenu* menu);
QMenu* popupMenu(const QWidget* owner);

// A control that takes part in its own enter and exit: beforeEnter runs before the enter
// handler; allowExit runs before the exit handler, and returning false (or raising) keeps the
// focus in the control without running the exit handler.
class FocusParticipant {
 public:
  virtual ~FocusParticipant() = default;
  virtual void beforeEnter() {}
  virtual bool allowExit() { return true; }
};

// Installs the application-wide filter behind these hooks (done by every hook and form; a
// control that relies on FocusParticipant alone calls it).
void installEventRouter();

// A control made of inner widgets (a grid and its cell editor): it counts as the active control
// while the focus is inside it.
void setCompositeControl(QWidget* control);

// The control that has the focus in `window` (a composite control for its inner widgets);
// nullptr when none has it.
QWidget* activeControl(const QWidget* window);

// Moves the focus like the host's SetFocus: exit handlers of the control that loses it run, and
// what they raise is raised here (the focus then stays where it was).
void setFocus(QWidget* control);
// Takes the focus off the current control of `window` (the window itself keeps it), running the
// control's exit handlers; raises what they raise.
void takeFocusOff(QWidget* window);

// The character of a key event as the host's key-press event sees it; null for keys that are
// not characters (arrows, function keys, Tab).
QChar keyChar(const QKeyEvent& event);

}  // namespace ui
