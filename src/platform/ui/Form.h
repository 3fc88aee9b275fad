// The form class of the library: a dialog whose controls carry designer names, with the host
// toolkit's form events as overridable handlers (a derived form extends one by calling the base
// first), the key preview, the border and position settings, and the close protocol of modal
// and modeless forms.
#pragma once

#include <QDialog>
#include <initializer_list>
#include <memory>
#include <type_traits>

namespace ui {

class AlignLayout;

// What happens to a form that closes: FormClose may change it (None refuses to close).
enum class CloseAction { None, Hide, Free, Minimize };
enum class BorderStyle { Single, Sizeable, Dialog, None };
enum class FormPosition { Designed, ScreenCenter };

class Form : public QDialog {
  Q_OBJECT
 public:
  explicit Form(QWidget* parent = nullptr);
  ~Form() override;

  // Event handlers. All run guarded; overrides call the base first.
  virtual void FormCreate(QObject* sender);
  virtual void FormShow(QObject* sender);
  virtual void FormCloseQuery(QObject* sender, bool& canClose);
  virtual void FormClose(QObject* sender, CloseAction& action);
  virtual void FormDestroy(QObject* sender);
  // With keyPreview on, the form sees each key before the focused control; `key` set to 0
  // (or Qt::Key 0) consumes it. `key` of FormKeyDown is a Qt::Key code.
  virtual void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
  virtual void FormKeyPress(QObject* sender, QChar& key);

  bool keyPreview() const { return keyPreview_; }
  void setKeyPreview(bool on) { keyPreview_ = on; }

  // The focused control (a grid for its cell editor); nullptr when none.
  QWidget* activeControl() const;
  // Moves the focus to the next control in tab order, as the Tab key does; raises what the
  // exit handler of the control that loses it raises.
  void selectNext(bool forward = true);

  BorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(BorderStyle style);
  FormPosition position() const { return position_; }
  void setPosition(FormPosition position) { position_ = position; }
  // The client area size the designer gave the form.
  void setClientSize(int width, int height) { resize(width, height); }
  // The form's own layout for docked controls (created on first use); other controls keep
  // the coordinates they are given.
  AlignLayout* alignLayout();

  // Asks the form to close, like the host's Close: a modal form ends its run with the Cancel
  // result, a modeless one runs FormCloseQuery/FormClose and hides or frees itself. Several
  // requests made while one user action is handled count as one.
  void Close();
  // Shows the form modally through the modal runner (ui::execModal) and returns the result.
  int ShowModal();
  // Frees the form once the current event has been handled (FormDestroy runs first).
  void Release();

  // Ends a modal run, after FormCloseQuery and FormClose agree.
  void done(int result) override;

  // Runs FormCreate (guarded); done by createForm after construction. Gives the form its
  // designer name (the class name without the leading T) when it has none.
  void runCreate();
  // Runs FormDestroy once (guarded); done by releaseForm and before a deferred delete.
  void runDestroy();

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Runs FormCloseQuery and FormClose; returns the action agreed (None: stay open).
  CloseAction closeHandling();
  void closeModeless();

  bool keyPreview_ = false;
  bool created_ = false;
  bool destroyed_ = false;
  bool closeQueued_ = false;
  bool positioned_ = false;
  BorderStyle borderStyle_ = BorderStyle::Sizeable;
  FormPosition position_ = FormPosition::Designed;
};

// Deleter of a form: FormDestroy, then delete.
struct FormReleaser {
  void operator()(Form* form) const;
};
template <class T>
using FormPtr = std::unique_ptr<T, FormReleaser>;

// Creates a form and runs its FormCreate through the guard.
template <class T, class... Args>
FormPtr<T> createForm(Args&&... args) {
  static_assert(std::is_base_of_v<Form, T>);
  FormPtr<T> form(new T(std::forward<Args>(args)...));
  form->runCreate();
  return form;
}

// Runs FormDestroy and deletes the form.
void releaseForm(Form* form);

// The designer's tab order: each control follows the one before it in the list.
void setTabOrder(std::initializer_list<QWidget*> controls);

}  // namespace ui
