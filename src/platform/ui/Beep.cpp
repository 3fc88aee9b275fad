// Beep with a hook.
#include "Beep.h"

#include <QApplication>

namespace ui {

namespace {
// Plays the application's beep unless a hook is installed; both functions share the one hook kept
// in this static.
std::function<void()>& hook() {
  static std::function<void()> h;
  return h;
}
}  // namespace

void beep() {
  if (hook())
    hook()();
  else
    QApplication::beep();
}

std::function<void()> setBeepHook(std::function<void()> h) {
  std::function<void()> previous = std::move(hook());
  hook() = std::move(h);
  return previous;
}

}  // namespace ui
