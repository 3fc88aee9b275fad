// The guarded dispatcher: every event handler runs through it, so that no exception ever
// crosses the Qt event loop. A silent abort ends the action quietly; any other failure goes to
// the application's exception handler.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <memory>

namespace ui {

using ExceptionHandler = std::function<void(const std::exception&)>;

// Installs the application's exception handler (the error dialog, once the library has one).
// An empty handler restores the default, which shows the message in an error box through the
// dialog service. Returns the handler that was installed before.
ExceptionHandler setExceptionHandler(ExceptionHandler handler);

// The text a user sees for an exception (the server's message for a database error).
QString exceptionMessage(const std::exception& e);

// Routes a caught exception: SilentAbort is dropped, anything else reaches the handler. Never
// throws; a handler that fails in turn is reported on the debug output only.
void handleException(std::exception_ptr error) noexcept;

namespace detail {
struct DispatchFrame;
void enterDispatch() noexcept;
void leaveDispatch() noexcept;  // runs the deferred actions when the outermost dispatch ends
}  // namespace detail

// Runs `action`; returns true when it completed, false when it was aborted or failed (and the
// failure was handled). Never throws.
template <class F>
bool guarded(F&& action) noexcept {
  detail::enterDispatch();
  bool done = false;
  try {
    std::forward<F>(action)();
    done = true;
  } catch (...) {
    handleException(std::current_exception());
  }
  detail::leaveDispatch();
  return done;
}

// Runs `action` like guarded() but hands back the exception instead of handling it, for code
// that must re-raise it later on its own stack (a focus change that an exit handler refused).
template <class F>
std::exception_ptr captured(F&& action) noexcept {
  detail::enterDispatch();
  std::exception_ptr error;
  try {
    std::forward<F>(action)();
  } catch (...) {
    error = std::current_exception();
  }
  detail::leaveDispatch();
  return error;
}

// True while a guarded handler runs on this thread (outside any nested modal run).
bool insideDispatch() noexcept;

// Runs `action` (guarded) when the outermost handler of the current dispatch has finished, or at
// once when no handler runs. Used to merge several close requests of one user action into one.
void deferToDispatchEnd(std::function<void()> action);

// Starts a fresh dispatch context for the life of the object: a modal run nested in a handler
// gets its own deferred actions, which do not wait for the handler that opened it.
class DispatchBarrier {
 public:
  DispatchBarrier();
  ~DispatchBarrier();
  DispatchBarrier(const DispatchBarrier&) = delete;
  DispatchBarrier& operator=(const DispatchBarrier&) = delete;

 private:
  detail::DispatchFrame* saved_;
  std::unique_ptr<detail::DispatchFrame> frame_;
};

}  // namespace ui
