// The default beep of refused keystrokes, replaceable so that tests can count beeps.
#pragma once

#include <functional>

namespace ui {

void beep();
// Installs a hook that replaces the sound; an empty one restores it. Returns the previous hook.
std::function<void()> setBeepHook(std::function<void()> hook);

}  // namespace ui
