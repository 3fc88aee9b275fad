// Message boxes: kind captions and the real boxes on QMessageBox.
#include "Dialogs.h"

#include "FontPolicy.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

// Shows message boxes through a service that can be replaced. messageDlg and messageBox each fill
// a Message and hand it to dialogs(), which gives the service set by setDialogService or, without
// one, a static RealDialogs built on QMessageBox. messageDlg derives the icon, and a caption left
// empty, from the kind; messageBox takes both from its caller. buttonName, buttonFromName and
// describe turn buttons and messages into plain words and back.
class RealDialogs : public DialogService {
 public:
  MsgButton show(const Message& m) override {
    QMessageBox box(QApplication::activeWindow());
    box.setFont(formFont());
    box.setWindowTitle(m.caption);
    box.setText(m.text);
    switch (m.icon) {
      case MsgIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
      case MsgIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
      case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
      case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
      case MsgIcon::None:
        break;
    }
    struct Choice {
      MsgButton button;
      QString text;
      QMessageBox::ButtonRole role;
    };
    QList<Choice> choices;
    switch (m.buttons) {
      case MsgButtons::Ok:
        choices = {{MsgButton::Ok, "OK", QMessageBox::AcceptRole}};
        break;
      case MsgButtons::OkCancel:
        choices = {{MsgButton::Ok, "OK", QMessageBox::AcceptRole},
                   {MsgButton::Cancel, "Cancelar", QMessageBox::RejectRole}};
        break;
      case MsgButtons::YesNo:
        choices = {{MsgButton::Yes, "&Sim", QMessageBox::YesRole},
                   {MsgButton::No, "&Não", QMessageBox::NoRole}};
        break;
    }
    // For buttons added with their own text, exec() returns no usable code, so the answer is found
    // by the pointer of the button clicked.
    QHash<QAbstractButton*, MsgButton> pressed;
    for (const Choice& c : choices) {
      QPushButton* b = box.addButton(c.text, c.role);
      pressed.insert(b, c.button);
      // A default that is not in the set, such as Cancel with Yes/No, matches nothing here and
      // leaves the choice to QMessageBox.
      if (c.button == m.defaultButton) box.setDefaultButton(b);
    }
    box.exec();
    // A null or unlisted button yields None, which leads to the fallback below.
    const MsgButton result = pressed.value(box.clickedButton(), MsgButton::None);
    if (result != MsgButton::None) return result;
    // Closed by the frame or Esc: the negative answer, as the system box gives.
    return m.buttons == MsgButtons::Ok      ? MsgButton::Ok
           : m.buttons == MsgButtons::YesNo ? MsgButton::No
                                            : MsgButton::Cancel;
  }
};

// Returns a reference so that setDialogService can assign through it. As a function's static, the
// pointer is ready even for a call made during another file's static initialization.
DialogService*& installed() {
  static DialogService* service = nullptr;
  return service;
}

// Must agree with the order of the choices in RealDialogs::show, where Yes or OK comes first.
MsgButton firstButton(MsgButtons buttons) {
  return buttons == MsgButtons::YesNo ? MsgButton::Yes : MsgButton::Ok;
}

}  // namespace

QString kindCaption(MsgKind kind) {
  switch (kind) {
    case MsgKind::Warning:
      return QStringLiteral("Aviso");
    case MsgKind::Error:
      return QStringLiteral("Erro");
    case MsgKind::Information:
      return QStringLiteral("Informação");
    case MsgKind::Confirmation:
      return QStringLiteral("Confirmação");
    case MsgKind::Plain:
      break;
  }
  return {};
}

MsgIcon kindIcon(MsgKind kind) {
  switch (kind) {
    case MsgKind::Warning:
      return MsgIcon::Warning;
    case MsgKind::Error:
      return MsgIcon::Error;
    case MsgKind::Information:
      return MsgIcon::Information;
    case MsgKind::Confirmation:
      return MsgIcon::Question;
    case MsgKind::Plain:
      break;
  }
  return MsgIcon::None;
}

QString buttonName(MsgButton button) {
  switch (button) {
    case MsgButton::Ok:
      return QStringLiteral("OK");
    case MsgButton::Cancel:
      return QStringLiteral("Cancel");
    case MsgButton::Yes:
      return QStringLiteral("Yes");
    case MsgButton::No:
      return QStringLiteral("No");
    case MsgButton::None:
      break;
  }
  return QStringLiteral("None");
}

// Compares with buttonName's words, so " yes " gives Yes, while the caption "Sim" gives None.
MsgButton buttonFromName(const QString& name) {
  for (MsgButton b : {MsgButton::Ok, MsgButton::Cancel, MsgButton::Yes, MsgButton::No})
    if (buttonName(b).compare(name.trimmed(), Qt::CaseInsensitive) == 0) return b;
  return MsgButton::None;
}

QString describe(const Message& m) {
  // Both tables are indexed by enum value: their order must follow MsgKind and MsgButtons, and a
  // new enumerator needs an entry here.
  static const char* const kinds[] = {"warning", "error", "information", "confirmation", "box"};
  static const char* const sets[] = {"OK", "OK/Cancel", "Yes/No"};
  // The four texts are passed in one arg() call, so a "%1" inside a message is printed as it
  // stands and not replaced by a later argument.
  return QStringLiteral("%1 \"%2\" [caption \"%3\", %4]")
      .arg(QLatin1String(kinds[int(m.kind)]), m.text, m.caption,
           QLatin1String(sets[int(m.buttons)]));
}

DialogService& dialogs() {
  static RealDialogs real;
  // Looked up on each call, so a service installed or removed takes effect with the next box.
  return installed() ? *installed() : real;
}

DialogService* setDialogService(DialogService* service) {
  DialogService* previous = installed();
  installed() = service;
  // Handing back the old service lets nested installations be undone in reverse order, as
  // ScopedDialogService does.
  return previous;
}

MsgButton messageDlg(const QString& text, MsgKind kind, MsgButtons buttons, MsgButton defaultButton,
                     const QString& caption) {
  Message m;
  m.kind = kind;
  m.caption = caption.isEmpty() ? kindCaption(kind) : caption;
  m.text = text;
  m.buttons = buttons;
  // None is resolved before the service sees it: Yes for a Yes/No box, OK for the others.
  m.defaultButton = defaultButton == MsgButton::None ? firstButton(buttons) : defaultButton;
  m.icon = kindIcon(kind);
  return dialogs().show(m);
}

MsgButton messageBox(const QString& text, const QString& caption, MsgButtons buttons, MsgIcon icon,
                     MsgButton defaultButton) {
  Message m;
  // The Plain kind makes describe print "box", whatever icon was chosen.
  m.kind = MsgKind::Plain;
  m.caption = caption;
  m.text = text;
  m.buttons = buttons;
  m.defaultButton = defaultButton == MsgButton::None ? firstButton(buttons) : defaultButton;
  m.icon = icon;
  return dialogs().show(m);
}

}  // namespace ui
