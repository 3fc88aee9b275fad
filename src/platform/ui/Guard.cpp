// Guarded dispatch: exception routing, the application's handler and deferred actions.
#include "Guard.h"

#include "Dialogs.h"
#include "platform/db/Error.h"

#include <QDebug>
#include <vector>

namespace ui {

namespace detail {

// One level of event handling: `depth` counts the dispatches open in it, and `deferred` keeps its
// actions in the order they were queued.
struct DispatchFrame {
  int depth = 0;
  std::vector<std::function<void()>> deferred;
};

}  // namespace detail

namespace {

using detail::DispatchFrame;

thread_local DispatchFrame rootFrame;
// Null selects the thread's root frame; a DispatchBarrier points it at its own.
thread_local DispatchFrame* currentFrame = nullptr;

DispatchFrame& frame() {
  return currentFrame ? *currentFrame : rootFrame;
}

ExceptionHandler& installedHandler() {
  static ExceptionHandler handler;
  return handler;
}

void defaultHandler(const std::exception& e) {
  messageDlg(exceptionMessage(e), MsgKind::Error, MsgButtons::Ok);
}

}  // namespace

ExceptionHandler setExceptionHandler(ExceptionHandler handler) {
  ExceptionHandler previous = std::move(installedHandler());
  installedHandler() = std::move(handler);
  return previous;
}

QString exceptionMessage(const std::exception& e) {
  if (auto* dbError = dynamic_cast<const db::DatabaseError*>(&e)) return dbError->message();
  return QString::fromUtf8(e.what());
}

// The inner try sorts the exception; the outer one catches what the handler itself raises, which
// would otherwise end the program through noexcept.
void handleException(std::exception_ptr error) noexcept {
  if (!error) return;
  try {
    try {
      std::rethrow_exception(error);
    } catch (const db::SilentAbort&) {
      return;
    } catch (const std::exception& e) {
      if (installedHandler())
        installedHandler()(e);
      else
        defaultHandler(e);
    } catch (...) {
      const std::runtime_error unknown("Erro desconhecido");
      if (installedHandler())
        installedHandler()(unknown);
      else
        defaultHandler(unknown);
    }
  } catch (const std::exception& e) {
    qWarning() << "exception handler failed:" << e.what();
  } catch (...) {
    qWarning() << "exception handler failed";
  }
}

namespace detail {

void enterDispatch() noexcept {
  ++frame().depth;
}

void leaveDispatch() noexcept {
  DispatchFrame& f = frame();
  // Only the outermost dispatch runs the queue: going from depth 2 to 1 returns, from 1 to 0 goes
  // on.
  if (--f.depth > 0) return;
  // Deferred actions may defer more; each runs as a dispatch of its own.
  while (!f.deferred.empty()) {
    // Taken off the queue before it runs, because the action's own dispatch ends at depth 0 too
    // and would run it again.
    std::function<void()> action = std::move(f.deferred.front());
    f.deferred.erase(f.deferred.begin());
    guarded(action);
  }
}

}  // namespace detail

bool insideDispatch() noexcept {
  return frame().depth > 0;
}

void deferToDispatchEnd(std::function<void()> action) {
  if (!insideDispatch()) {
    guarded(action);
    return;
  }
  frame().deferred.push_back(std::move(action));
}

// A modal run started inside a handler would find depth 1 and hold its deferred actions until that
// handler returned. The fresh frame starts at 0, so a Close inside the run takes effect when its
// own event ends.
DispatchBarrier::DispatchBarrier()
    : saved_(currentFrame), frame_(std::make_unique<DispatchFrame>()) {
  currentFrame = frame_.get();
}

DispatchBarrier::~DispatchBarrier() {
  // Restored first, so leftover actions run in the outer frame and anything they defer is queued
  // there. Barriers must therefore end in reverse order of creation.
  currentFrame = saved_;
  // Actions deferred inside the modal run and not yet run (none in practice) still run.
  for (auto& action : frame_->deferred) guarded(action);
}

}  // namespace ui
