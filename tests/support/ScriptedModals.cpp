// The scripted modal runner double.
#include "ScriptedModals.h"

#include <QPointer>

namespace ui {

// Runs modal forms without an event loop by handing each to the next queued driver. run matches
// the form's label, shows it, calls the driver and returns the dialog's result; problems are
// recorded through fail.
ScriptedModals& ScriptedModals::expect(const QString& formName, Driver driver) {
  queue_.append({formName, std::move(driver)});
  return *this;
}

void ScriptedModals::fail(const QString& text) {
  failures_.append(text);
  if (onFailure) onFailure(text);
}

int ScriptedModals::run(QDialog& dialog) {
  const QString label = formLabel(dialog);
  shown_.append(label);
  if (queue_.isEmpty()) {
    fail(QStringLiteral("unexpected modal form %1").arg(label));
    return QDialog::Rejected;
  }
  // Removed before the driver runs, so a form opened inside it takes the following entry. On a
  // wrong name the entry is used up too, and the form is never shown.
  Entry entry = queue_.takeFirst();
  if (!entry.formName.isEmpty() && entry.formName != label) {
    fail(QStringLiteral("expected modal form %1 but %2 was shown").arg(entry.formName, label));
    return QDialog::Rejected;
  }
  // The driver may delete the dialog; the pointer then turns null and the dialog is not touched
  // again.
  QPointer<QDialog> guard(&dialog);
  showForDriving(dialog);
  try {
    entry.driver(dialog);
  } catch (const std::exception& e) {
    fail(QStringLiteral("driver of %1 failed: %2").arg(label, QString::fromUtf8(e.what())));
  } catch (...) {
    fail(QStringLiteral("driver of %1 failed").arg(label));
  }
  if (!guard) return QDialog::Rejected;
  if (dialog.isVisible()) {
    fail(QStringLiteral("modal form %1 was left open by its driver").arg(label));
    dialog.setResult(QDialog::Rejected);
    dialog.hide();
  }
  return dialog.result();
}

void ScriptedModals::verifyAllUsed() {
  for (const Entry& e : queue_)
    fail(QStringLiteral("expected modal form %1 was never shown")
             .arg(e.formName.isEmpty() ? QStringLiteral("(any)") : e.formName));
  queue_.clear();
}

}  // namespace ui
