// Binding signals and events to handlers through the guarded dispatcher.
#pragma once

#include "Guard.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QObject>
#include <functional>
#include <type_traits>

namespace ui {

// Connects `signal` of `sender` to `handler`, run guarded in `context`'s thread. The handler
// takes the signal's arguments or none.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection connect(Sender* sender, Signal signal, const QObject* context,
                                Handler handler) {
  return QObject::connect(sender, signal, context, [handler](auto&&... args) {
    guarded([&] {
      if constexpr (std::is_invocable_v<Handler&, decltype(args)...>)
        handler(args...);
      else
        handler();
    });
  });
}

// The click of a button: `B_OK` clicked runs `B_OKClick(sender)`.
template <class Handler>
QMetaObject::Connection onClick(QAbstractButton* button, const QObject* context, Handler handler) {
  return connect(button, &QAbstractButton::clicked, context, [handler] { handler(); });
}

template <class Handler>
QMetaObject::Connection onTriggered(QAction* item, const QObject* context, Handler handler) {
  return connect(item, &QAction::triggered, context, [handler] { handler(); });
}

// Runs `handler` (guarded) for every event of `type` that reaches `target`; returning true
// consumes the event. For paint, key and focus events of controls that need their own step.
void onEvent(QObject* target, QEvent::Type type, std::function<bool(QEvent*)> handler);

// A context-menu item with its designer name, caption and shortcut (a key or none).
QAction* addMenuItem(QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& shortcut = {});

}  // namespace ui
