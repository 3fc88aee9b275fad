// Event hooks and menu items.
#include "Connect.h"

namespace ui {

namespace {

// Lets a plain function handle one type of event of an object, and builds menu items. onEvent()
// keeps no pointer to the hook it creates: the target is its parent and deletes it.
class EventHook : public QObject {
 public:
  EventHook(QObject* target, QEvent::Type type, std::function<bool(QEvent*)> handler)
      : QObject(target), type_(type), handler_(std::move(handler)) {
    target->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != type_) return false;
    bool consumed = false;
    // When guarded() returns false the event counts as consumed, so the target does not go on to
    // process it.
    if (!guarded([&] { consumed = handler_(event); })) return true;
    return consumed;
  }

 private:
  QEvent::Type type_;
  std::function<bool(QEvent*)> handler_;
};

}  // namespace

void onEvent(QObject* target, QEvent::Type type, std::function<bool(QEvent*)> handler) {
  new EventHook(target, type, std::move(handler));
}

QAction* addMenuItem(QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& shortcut) {
  auto* item = new QAction(caption, menu);
  item->setObjectName(QString::fromLatin1(name));
  // A caption of "-" makes a separator, which still carries its name.
  if (caption == QLatin1String("-")) item->setSeparator(true);
  if (!shortcut.isEmpty()) item->setShortcut(shortcut);
  menu->addAction(item);
  return item;
}

}  // namespace ui
