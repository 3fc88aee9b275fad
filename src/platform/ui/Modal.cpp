// Modal runs: the real loop, showing a form for a driver and the modal-run marker.
#include "Modal.h"

#include "Guard.h"

#include <QApplication>
#include <QPointer>

namespace ui {

namespace {

const char* const kModalRun = "_ui_modal_run";

class ExecHost : public ModalHost {
 public:
  int run(QDialog& dialog) override {
    // A form may close itself while it is being shown (a search on show that finds one row and
    // confirms it): exec() would then wait for a window that is already gone.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setResult(0);
    dialog.show();
    if (!dialog.isVisible()) return dialog.result();
    return dialog.exec();
  }
};

ModalHost*& installed() {
  static ModalHost* host = nullptr;
  return host;
}

}  // namespace

QString formLabel(const QObject& form) {
  return form.objectName().isEmpty() ? QString::fromLatin1(form.metaObject()->className())
                                     : form.objectName();
}

bool isModalRun(const QWidget& widget) {
  return widget.property(kModalRun).toInt() > 0;
}

int execModal(QDialog& dialog) {
  static ExecHost execHost;
  ModalHost& host = installed() ? *installed() : execHost;
  QPointer<QDialog> guard(&dialog);
  dialog.setProperty(kModalRun, dialog.property(kModalRun).toInt() + 1);
  int result = QDialog::Rejected;
  {
    DispatchBarrier barrier;  // the run's own handlers do not wait for the caller's
    result = host.run(dialog);
  }
  if (guard) guard->setProperty(kModalRun, guard->property(kModalRun).toInt() - 1);
  return result;
}

ModalHost* setModalHost(ModalHost* host) {
  ModalHost* previous = installed();
  installed() = host;
  return previous;
}

void showForDriving(QDialog& dialog) {
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setResult(0);
  dialog.show();
  dialog.activateWindow();
  // Activation arrives as a window-system event; user input is left alone.
  for (int i = 0; i < 10 && QApplication::activeWindow() != &dialog; ++i)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace ui
