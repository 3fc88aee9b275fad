// The dialog service: every message box of the library goes through it, so that tests and the
// script player can answer boxes without a window. Kind boxes (warning, error, information,
// confirmation) and plain boxes with a caption of the caller's choice.
#pragma once

#include <QString>

namespace ui {

enum class MsgKind { Warning, Error, Information, Confirmation, Plain };
enum class MsgIcon { None, Warning, Error, Information, Question };
enum class MsgButtons { Ok, OkCancel, YesNo };
// The button pressed; None when a box was dismissed without one (never by the real service).
enum class MsgButton { None, Ok, Cancel, Yes, No };

struct Message {
  MsgKind kind = MsgKind::Plain;
  QString caption;
  QString text;
  MsgButtons buttons = MsgButtons::Ok;
  MsgButton defaultButton = MsgButton::Ok;
  MsgIcon icon = MsgIcon::None;
};

QString kindCaption(MsgKind kind);  // "Aviso", "Erro", "Informação", "Confirmação"
MsgIcon kindIcon(MsgKind kind);
QString buttonName(MsgButton button);           // "OK", "Cancel", "Yes", "No" (script words)
MsgButton buttonFromName(const QString& name);  // case-insensitive; None when unknown
QString describe(const Message& message);       // one line for failure reports

class DialogService {
 public:
  virtual ~DialogService() = default;
  // Shows the box modally and returns the button pressed.
  virtual MsgButton show(const Message& message) = 0;
};

// The service in use: the installed one, else the real message boxes.
DialogService& dialogs();
// Installs a service (not owned); nullptr restores the real boxes. Returns the previous one.
DialogService* setDialogService(DialogService* service);

// Kind box; the caption defaults to the kind's caption. The default button is the first one
// (OK or Yes) unless given.
MsgButton messageDlg(const QString& text, MsgKind kind, MsgButtons buttons,
                     MsgButton defaultButton = MsgButton::None, const QString& caption = {});
// Plain box with a caption of its own (" Informação ", " Confirmação ", "Atenção"...).
MsgButton messageBox(const QString& text, const QString& caption, MsgButtons buttons, MsgIcon icon,
                     MsgButton defaultButton = MsgButton::None);

// Installs a service for the life of the object.
class ScopedDialogService {
 public:
  explicit ScopedDialogService(DialogService* service) : previous_(setDialogService(service)) {}
  ~ScopedDialogService() { setDialogService(previous_); }
  ScopedDialogService(const ScopedDialogService&) = delete;
  ScopedDialogService& operator=(const ScopedDialogService&) = delete;

 private:
  DialogService* previous_;
};

}  // namespace ui
