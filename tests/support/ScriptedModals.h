// Test double of the modal runner: a queue of drivers, each handed the next modal form.
#pragma once

#include "platform/ui/Modal.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace ui {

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

}  // namespace ui
