// The modal runner: every modal form and dialog of the library is shown through execModal, so
// that tests and the script player can drive it instead of a user.
#pragma once

#include <QDialog>

namespace ui {

// How modal forms are run: exec() for real, a driver in tests and scripts.
class ModalHost {
 public:
  virtual ~ModalHost() = default;
  // Runs `dialog` modally and returns its result once it has closed.
  virtual int run(QDialog& dialog) = 0;
};

// Shows `dialog` modally through the installed host and returns its result (QDialog::Accepted
// or QDialog::Rejected, or the code given to done()). While it runs the dialog's
// isModalRun() is true, so that a close request ends the run instead of freeing the form.
int execModal(QDialog& dialog);
bool isModalRun(const QWidget& widget);

// Installs a host (not owned); nullptr restores exec(). Returns the previous one.
ModalHost* setModalHost(ModalHost* host);

class ScopedModalHost {
 public:
  explicit ScopedModalHost(ModalHost* host) : previous_(setModalHost(host)) {}
  ~ScopedModalHost() { setModalHost(previous_); }
  ScopedModalHost(const ScopedModalHost&) = delete;
  ScopedModalHost& operator=(const ScopedModalHost&) = delete;

 private:
  ModalHost* previous_;
};

// Shows a dialog without a loop of its own, activated so that it has the keyboard focus as it
// would under exec(). Used by drivers and the script player.
void showForDriving(QDialog& dialog);

// The name of a form for reports: its objectName, else its class name.
QString formLabel(const QObject& form);

}  // namespace ui
