// One application-wide event filter that gives the library's controls the host toolkit's key
// and focus semantics (see Hooks.h). Keys are handled on their first delivery to the focused
// control: menu shortcuts, the form's preview, the control's handlers; then a copy of the key
// (with the character the handlers left) goes to whichever control has the focus by then.
#include "Guard.h"
#include "Hooks.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace ui {

namespace {

const char* const kHooks = "_ui_hooks";
const char* const kComposite = "_ui_composite";
const char* const kLastEntered = "_ui_last_entered";

// Hooks of one widget; a child object, so it dies with the widget.
struct WidgetHooks : QObject {
  explicit WidgetHooks(QObject* owner) : QObject(owner) {}
  std::function<void()> enter, exit;
  KeyDownHandler keyDown;
  KeyPressHandler keyPress;
  FormKeyDownHandler formKeyDown;
  FormKeyPressHandler formKeyPress;
  QPointer<QMenu> menu;
};

WidgetHooks* hooksOf(const QWidget* w) {
  if (!w) return nullptr;
  const QVariant v = w->property(kHooks);
  return v.isValid() ? static_cast<WidgetHooks*>(v.value<void*>()) : nullptr;
}

QWidget* parentInWindow(QWidget* w) {
  return w->isWindow() ? nullptr : w->parentWidget();
}

bool contains(const QWidget* outer, const QWidget* inner) {
  return inner && (outer == inner || outer->isAncestorOf(inner));
}

QKeyCombination normalized(int key, Qt::KeyboardModifiers mods) {
  if (key == Qt::Key_Enter) key = Qt::Key_Return;
  return QKeyCombination(mods & ~Qt::KeypadModifier, Qt::Key(key));
}

QAction* shortcutItem(const QMenu* menu, QKeyCombination combination) {
  for (QAction* a : menu->actions()) {
    if (a->menu())
      if (QAction* inner = shortcutItem(a->menu(), combination)) return inner;
    for (const QKeySequence& s : a->shortcuts())
      if (s.count() == 1 && normalized(s[0].key(), s[0].keyboardModifiers()) == combination)
        return a;
  }
  return nullptr;
}

class EventRouter : public QObject {
 public:
  static EventRouter& instance() {
    static EventRouter* router = [] {
      auto* r = new EventRouter(QCoreApplication::instance());
      QCoreApplication::instance()->installEventFilter(r);
      return r;
    }();
    return *router;
  }

  // Where a focus move started by ui::setFocus collects what an exit handler raised.
  std::exception_ptr* captureSlot = nullptr;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        if (skipping_.contains(event)) return false;
        return key(object, static_cast<QKeyEvent*>(event));
      case QEvent::FocusOut:
        // The control that was about to get the focus when an exit handler moved it elsewhere
        // never had it.
        if (refocusing_ || (pendingNext_ && object == pendingNext_)) return true;
        return focusOut(object, static_cast<QFocusEvent*>(event));
      case QEvent::FocusIn:
        if (refocusing_ || (pendingNext_ && object == pendingNext_)) return true;
        focusIn(object, static_cast<QFocusEvent*>(event));
        return false;
      case QEvent::ContextMenu:
        return contextMenu(object, static_cast<QContextMenuEvent*>(event));
      default:
        return false;
    }
  }

 private:
  using QObject::QObject;

  bool key(QObject* object, QKeyEvent* e) {
    auto* w = qobject_cast<QWidget*>(object);
    if (!w || QApplication::activePopupWidget()) return false;
    QWidget* window = w->window();
    QWidget* focused = window->focusWidget();
    if (w != focused && !(focused == nullptr && w == window)) return false;  // propagation
    bool managed = false;
    for (QWidget* c = w; c && !managed; c = parentInWindow(c)) managed = hooksOf(c) != nullptr;
    if (!managed) return false;

    QPointer<QWidget> receiver(w);
    QPointer<QWidget> windowGuard(window);
    e->accept();
    // 1. Context menu shortcuts, nearest menu first.
    const QKeyCombination combination = normalized(e->key(), e->modifiers());
    for (QWidget* c = w; c; c = parentInWindow(c)) {
      WidgetHooks* h = hooksOf(c);
      if (!h || !h->menu) continue;
      if (QAction* item = shortcutItem(h->menu, combination)) {
        if (item->isEnabled()) guarded([&] { item->trigger(); });
        return true;
      }
    }
    // 2. The form's preview and the control's own handlers.
    // The form is the sender of its own key events, as in the host toolkit.
    QPointer<QWidget> active(activeControl(window));
    int code = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (WidgetHooks* h = hooksOf(window); h && h->formKeyDown)
      if (!guarded([&] { h->formKeyDown(window, code, mods); }) || code == 0 || !windowGuard)
        return true;
    if (WidgetHooks* h = hooksOf(active); h && h->keyDown)
      if (!guarded([&] { h->keyDown(code, mods); }) || code == 0 || !windowGuard) return true;
    QChar ch = keyChar(*e);
    const QChar typed = ch;
    if (!ch.isNull()) {
      if (WidgetHooks* h = hooksOf(window); h && h->formKeyPress)
        if (!guarded([&] { h->formKeyPress(window, ch); }) || ch.isNull() || !windowGuard)
          return true;
      if (WidgetHooks* h = hooksOf(active); h && h->keyPress)
        if (!guarded([&] { h->keyPress(ch); }) || ch.isNull() || !windowGuard) return true;
    }
    // 3. The key goes on to the control that has the focus now (a handler may have moved it).
    QWidget* target = window->focusWidget();
    if (!target) target = receiver ? receiver.data() : window;
    const QString text = ch == typed ? e->text() : QString(ch);
    QKeyEvent copy(QEvent::KeyPress, code, mods, e->nativeScanCode(), e->nativeVirtualKey(),
                   e->nativeModifiers(), text, e->isAutoRepeat(), e->count());
    skipping_.insert(&copy);
    QCoreApplication::sendEvent(target, &copy);
    skipping_.remove(&copy);
    e->setAccepted(copy.isAccepted());
    return true;
  }

  bool focusOut(QObject* object, QFocusEvent* e) {
    const Qt::FocusReason reason = e->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        reason == Qt::MenuBarFocusReason || reason == Qt::NoFocusReason)
      return false;
    auto* prev = qobject_cast<QWidget*>(object);
    QWidget* next = QApplication::focusWidget();
    if (!prev || !next || next == prev || prev->window() != next->window()) return false;

    std::exception_ptr error;
    bool refused = false;
    QPointer<QWidget> savedNext = pendingNext_;
    pendingNext_ = next;
    for (QWidget* c = prev; c && !contains(c, next) && !refused; c = parentInWindow(c)) {
      if (auto* participant = dynamic_cast<FocusParticipant*>(c)) {
        error = captured([&] { refused = !participant->allowExit(); });
        if (error) refused = true;
      }
      if (refused) break;
      if (WidgetHooks* h = hooksOf(c); h && h->exit) {
        error = captured(h->exit);
        if (error) refused = true;
      }
    }
    pendingNext_ = savedNext;
    // A handler that put the focus back on the control: it never lost it.
    if (!refused) return prev->hasFocus();
    // A handler that refused after putting the focus on a third control (the field to correct)
    // leaves it there; otherwise the control keeps it.
    QWidget* now = QApplication::focusWidget();
    const bool movedElsewhere =
        now && now != prev && now != next && now->window() == prev->window();
    if (!movedElsewhere && prev->isVisible() && prev->isEnabled()) {
      // The control keeps the focus: neither it nor the one that was to get it hears of it.
      refocusing_ = true;
      prev->setFocus(Qt::OtherFocusReason);
      refocusing_ = false;
    }
    if (error) {
      if (captureSlot && !*captureSlot)
        *captureSlot = error;
      else
        handleException(error);
    }
    return prev->hasFocus();
  }

  void focusIn(QObject* object, QFocusEvent* e) {
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::MenuBarFocusReason) return;
    auto* now = qobject_cast<QWidget*>(object);
    if (!now) return;
    QWidget* window = now->window();
    QWidget* old = static_cast<QWidget*>(window->property(kLastEntered).value<QObject*>());
    if (old == now) return;  // back with its window
    window->setProperty(kLastEntered, QVariant::fromValue<QObject*>(now));
    QList<QWidget*> chain;
    for (QWidget* c = now; c && !contains(c, old); c = parentInWindow(c)) chain.prepend(c);
    for (QWidget* c : chain) {
      if (auto* participant = dynamic_cast<FocusParticipant*>(c))
        guarded([participant] { participant->beforeEnter(); });
      if (WidgetHooks* h = hooksOf(c); h && h->enter) guarded(h->enter);
    }
  }

  bool contextMenu(QObject* object, QContextMenuEvent* e) {
    auto* w = qobject_cast<QWidget*>(object);
    WidgetHooks* h = hooksOf(w);
    if (!h || !h->menu) return false;
    guarded([&] { h->menu->popup(e->globalPos()); });
    return true;
  }

  QSet<QEvent*> skipping_;
  bool refocusing_ = false;
  QPointer<QWidget> pendingNext_;
};

WidgetHooks& hooks(QWidget* w) {
  EventRouter::instance();
  if (WidgetHooks* h = hooksOf(w)) return *h;
  auto* h = new WidgetHooks(w);
  w->setProperty(kHooks, QVariant::fromValue<void*>(h));
  return *h;
}

void moveFocus(QWidget* target) {
  EventRouter& router = EventRouter::instance();
  std::exception_ptr error;
  std::exception_ptr* saved = router.captureSlot;
  router.captureSlot = &error;
  target->setFocus(Qt::OtherFocusReason);
  router.captureSlot = saved;
  if (error) std::rethrow_exception(error);
}

}  // namespace

void onEnter(QWidget* control, std::function<void()> handler) {
  hooks(control).enter = std::move(handler);
}

void onExit(QWidget* control, std::function<void()> handler) {
  hooks(control).exit = std::move(handler);
}

void onKeyDown(QWidget* control, KeyDownHandler handler) {
  hooks(control).keyDown = std::move(handler);
}

void onKeyPress(QWidget* control, KeyPressHandler handler) {
  hooks(control).keyPress = std::move(handler);
}

void setFormKeyPreview(QWidget* window, FormKeyDownHandler keyDown, FormKeyPressHandler keyPress) {
  WidgetHooks& h = hooks(window);
  h.formKeyDown = std::move(keyDown);
  h.formKeyPress = std::move(keyPress);
}

void setPopupMenu(QWidget* owner, QMenu* menu) {
  hooks(owner).menu = menu;
}

QMenu* popupMenu(const QWidget* owner) {
  WidgetHooks* h = hooksOf(owner);
  return h ? h->menu.data() : nullptr;
}

void installEventRouter() {
  EventRouter::instance();
}

void setCompositeControl(QWidget* control) {
  EventRouter::instance();
  control->setProperty(kComposite, true);
}

QWidget* activeControl(const QWidget* window) {
  QWidget* focused = window ? window->focusWidget() : nullptr;
  if (!focused || focused == window) return nullptr;
  QWidget* active = focused;
  for (QWidget* c = focused; c && c != window; c = c->parentWidget())
    if (c->property(kComposite).toBool()) active = c;
  return active;
}

void setFocus(QWidget* control) {
  moveFocus(control);
}

void takeFocusOff(QWidget* window) {
  if (activeControl(window)) moveFocus(window);
}

QChar keyChar(const QKeyEvent& e) {
  const int key = e.key();
  const Qt::KeyboardModifiers mods = e.modifiers();
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return QChar(13);
    case Qt::Key_Escape:
      return QChar(27);
    case Qt::Key_Backspace:
      return QChar(8);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return {};
    default:
      break;
  }
  if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return QChar(key - Qt::Key_A + 1);
    return {};
  }
  if (mods & Qt::AltModifier) return {};
  const QString text = e.text();
  if (!text.isEmpty() && text.at(0).isPrint()) return text.at(0);
  return {};
}

}  // namespace ui
