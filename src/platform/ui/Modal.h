// The modal runner: every modal form and dialog of the library is shown through execModal, so
// that tests and the script player can drive it instead of a user.
#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>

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

// Test double: a queue of drivers. Each modal form is shown (without a loop of its own) and
// handed to the next driver, which interacts with it and must close it. A driver may open
// further modal forms; they take the following drivers. A modal form that no driver expects,
// a driver left unused, a driver for a form of another name, or a form left open by its driver
// is a failure, reported through the hook.
class ScriptedModals : public ModalHost {
 public:
  using Driver = std::function<void(QDialog&)>;

  // `formName`: the expected objectName (empty: any form).
  ScriptedModals& expect(const QString& formName, Driver driver);
  ScriptedModals& expect(Driver driver) { return expect(QString(), std::move(driver)); }

  int run(QDialog& dialog) override;

  void verifyAllUsed();
  int pending() const { return int(queue_.size()); }
  const QStringList& shownForms() const { return shown_; }
  const QStringList& failures() const { return failures_; }
  void clearFailures() { failures_.clear(); }
  std::function<void(const QString&)> onFailure;

 private:
  struct Entry {
    QString formName;
    Driver driver;
  };
  void fail(const QString& text);
  QList<Entry> queue_;
  QStringList shown_;
  QStringList failures_;
};

// The name of a form for reports: its objectName, else its class name.
QString formLabel(const QObject& form);

}  // namespace ui
