// TF_Erro: the library's error dialog, and through Translate the handler of every exception
// that an event handler lets escape: the server's message for the raw text, or, for failures of
// the online accounting, the list of accounting inconsistencies.
#pragma once

#include "platform/ui/Form.h"

#include <exception>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace ui {
class SpeedButton;
}

namespace entrega {

class TF_Erro : public ui::Form {
  Q_OBJECT
 public:
  explicit TF_Erro(QWidget* parent = nullptr);

  // The application's exception handler; `sender` is ignored, only the exception's message is
  // used. A text carrying "CTB_ONLINE" records, lists and clears the accounting inconsistencies
  // and shows no message; any other text is translated by the server and shown modally.
  // Never raises: when its own work fails (the translation, the recording block, the
  // inconsistency form), the dialog shows the raw message instead. Called while the dialog is
  // already up (a failure inside it), it replaces the texts shown without a second modal run.
  void Translate(QObject* sender, const std::exception& exception) noexcept;
  // Ends the modal run with OK (the OK button and the Fechar item).
  void SpeedButton1Click(QObject* sender);
  // Puts the message shown and the technical message on the clipboard.
  void Copiarinformaestcnicas1Click(QObject* sender);

  // The clipboard text: five lines, each ended by CR LF.
  QString technicalInformation() const;

  QLabel* Image1;
  QLabel* Image2;
  QPlainTextEdit* Memo1;
  ui::SpeedButton* SpeedButton1;
  QMenu* PopupMenu1;
  QAction* Copiarinformaestcnicas1;
  QAction* Fechar1;

  // The raw message of the last exception shown.
  QString sMensagemTecnica;

 private:
  void translateMessage(const QString& message);
  void processAccountingFailure();
  // The fallback of every failure of the handler's own work.
  void showRawMessage(const QString& message) noexcept;
  void setMessage(const QString& text);
  void showMessage();
};

// Created at library start, installed as the exception handler by DBSync, freed by LibExit.
extern TF_Erro* F_Erro;

}  // namespace entrega
