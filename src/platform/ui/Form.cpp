// Form events, key preview, placement and the close protocol.
#include "Form.h"

#include "AlignLayout.h"
#include "FontPolicy.h"
#include "Guard.h"
#include "Hooks.h"
#include "Modal.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QSet>

namespace ui {

namespace {

// Forms alive, so that a form freed by its own close is not freed again by its owner.
QSet<const Form*>& liveForms() {
  // Built on first use, so a form constructed during static initialisation still finds it ready.
  static QSet<const Form*> forms;
  return forms;
}

}  // namespace

Form::Form(QWidget* parent) : QDialog(parent) {
  liveForms().insert(this);
  // Every form is drawn in the policy's font unless it chooses another.
  installFontSubstitutes();
  setFont(formFont());
  setBorderStyle(BorderStyle::Sizeable);
  // The handlers are installed once and read keyPreview_ at each key, so setKeyPreview takes
  // effect at any time. They capture `this` but are kept in a child object of the form, so they go
  // when it goes.
  setFormKeyPreview(
      this,
      [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        if (keyPreview_) FormKeyDown(sender, key, shift);
      },
      [this](QObject* sender, QChar& key) {
        if (keyPreview_) FormKeyPress(sender, key);
      });
}

// FormDestroy cannot run from here: the derived part is already gone and its override would not be
// reached. runDestroy has to come before the delete.
Form::~Form() {
  liveForms().remove(this);
}

void Form::FormCreate(QObject*) {}
void Form::FormShow(QObject*) {}
void Form::FormCloseQuery(QObject*, bool&) {}
void Form::FormClose(QObject*, CloseAction&) {}
void Form::FormDestroy(QObject*) {}
void Form::FormKeyDown(QObject*, int&, Qt::KeyboardModifiers) {}
void Form::FormKeyPress(QObject*, QChar&) {}

AlignLayout* Form::alignLayout() {
  if (auto* existing = qobject_cast<AlignLayout*>(layout())) return existing;
  return new AlignLayout(this);
}

QWidget* Form::activeControl() const {
  return ui::activeControl(this);
}

// Walks Qt's circular focus chain from the focused control, or from the form when nothing has the
// focus. Coming back to the start means no other control qualifies, and the focus stays put.
void Form::selectNext(bool forward) {
  QWidget* start = focusWidget() ? focusWidget() : this;
  QWidget* w = start;
  for (;;) {
    w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    if (!w || w == start) return;
    if (w != this && w->window() == this && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
        w->isVisibleTo(this) && w->isEnabled() && !w->focusProxy())
      break;
  }
  ui::setFocus(w);
}

// Qt hides a visible window when its flags change, so a form restyled while shown must be shown
// again. The size is not fixed here but at the first show, from the style in force then.
void Form::setBorderStyle(BorderStyle style) {
  borderStyle_ = style;
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
  switch (style) {
    case BorderStyle::Single:
      flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
               Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint;
      break;
    case BorderStyle::Sizeable:
      flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
               Qt::WindowMinimizeButtonHint;
      break;
    case BorderStyle::Dialog:
      flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
               Qt::MSWindowsFixedSizeDialogHint;
      break;
    case BorderStyle::None:
      flags = Qt::Dialog | Qt::FramelessWindowHint;
      break;
  }
  setWindowFlags(flags);
  setSizeGripEnabled(false);
}

// Must follow construction, when the virtual call reaches the derived override. The flag is set
// before the handler, so a nested call does nothing and a handler that raised is not run again.
void Form::runCreate() {
  if (created_) return;
  created_ = true;
  if (objectName().isEmpty()) {
    QString name = QString::fromLatin1(metaObject()->className());
    // "ui::TOrders" has its last colon at 3, so mid(4) gives "TOrders" and then "Orders". With no
    // colon the index is -1 and the whole name is kept.
    name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
    if (name.startsWith(QLatin1Char('T'))) name.remove(0, 1);
    setObjectName(name);
  }
  guarded([this] { FormCreate(this); });
}

void Form::runDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  guarded([this] { FormDestroy(this); });
}

void Form::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows come from the window system, such as a restore after minimizing, and must
  // not run FormShow. Each show made by the program does, while placement happens only at the
  // first.
  if (event->spontaneous()) return;
  if (!positioned_) {
    positioned_ = true;
    if (borderStyle_ == BorderStyle::Single || borderStyle_ == BorderStyle::Dialog)
      setFixedSize(size());
    // On an available area of 1920 x 1040 at the origin, a 400 x 300 form moves to (959, 519) -
    // (199, 149) = (760, 370).
    if (position_ == FormPosition::ScreenCenter)
      if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  }
  guarded([this] { FormShow(this); });
}

// The action is copied out only after both handlers return, so a refusal or an exception in either
// leaves None and the form stays open.
CloseAction Form::closeHandling() {
  CloseAction action = CloseAction::None;
  guarded([&] {
    bool canClose = true;
    FormCloseQuery(this, canClose);
    if (!canClose) return;
    CloseAction proposed = CloseAction::Hide;
    FormClose(this, proposed);
    action = proposed;
  });
  return action;
}

void Form::done(int result) {
  // The handlers may delete the form, so no member may be touched after them until this pointer
  // has been checked.
  QPointer<Form> self(this);
  const CloseAction action = closeHandling();
  if (!self || action == CloseAction::None) return;
  QDialog::done(result);
  if (action == CloseAction::Free) Release();
}

void Form::closeModeless() {
  QPointer<Form> self(this);
  const CloseAction action = closeHandling();
  if (!self) return;
  switch (action) {
    case CloseAction::None:
      return;
    case CloseAction::Hide:
      hide();
      break;
    case CloseAction::Minimize:
      showMinimized();
      break;
    case CloseAction::Free:
      // Hidden now, because the deletion waits for the event loop.
      hide();
      Release();
      break;
  }
}

void Form::Close() {
  if (closeQueued_) return;  // one request per user action
  closeQueued_ = true;
  QPointer<Form> self(this);
  // Waits until the handler that asked has finished with the form; outside a dispatch it runs at
  // once. Whether the form is modal is decided when the request runs, not when it is made.
  deferToDispatchEnd([self] {
    if (!self) return;
    // Cleared before the handlers run, so a form that refuses this request can be asked again.
    self->closeQueued_ = false;
    if (isModalRun(*self))
      self->done(QDialog::Rejected);
    else
      self->closeModeless();
  });
}

int Form::ShowModal() {
  return execModal(*this);
}

void Form::Release() {
  deleteLater();
}

bool Form::event(QEvent* event) {
  // Runs before QDialog::event, which deletes the object; here the derived FormDestroy can still
  // be reached.
  if (event->type() == QEvent::DeferredDelete) runDestroy();
  return QDialog::event(event);
}

void Form::closeEvent(QCloseEvent* event) {
  // The window's close box: the same as a close request, handled at once.
  event->ignore();
  guarded([this] {
    if (isModalRun(*this))
      done(QDialog::Rejected);
    else
      closeModeless();
  });
}

void Form::keyPressEvent(QKeyEvent* event) {
  // Esc and Enter mean nothing to a form by themselves (the dialog would close on them);
  // forms bind them through their menus and key preview.
  QWidget::keyPressEvent(event);
}

void FormReleaser::operator()(Form* form) const {
  releaseForm(form);
}

// The pointer may be stale, as when a form that closed with Free is still held by a FormPtr, so it
// is looked up by address before anything is read through it.
void releaseForm(Form* form) {
  if (!form || !liveForms().contains(form)) return;
  form->runDestroy();
  delete form;
}

void setTabOrder(std::initializer_list<QWidget*> controls) {
  QWidget* previous = nullptr;
  for (QWidget* w : controls) {
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

}  // namespace ui
