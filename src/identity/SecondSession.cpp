// The second session that proves a password, and the handling of the password fields.
#include "SecondSession.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Hooks.h"

#include <QLineEdit>

namespace entrega::identity {

namespace {

const QString kPassword = QStringLiteral("PASSWORD");

}  // namespace

bool openSecondSession(db::Database& login, db::Query& mainQuery, const QString& user,
                       const QString& password, bool copyServerName) {
  try {
    mainQuery.open();
    login.close();
    const db::Database& main = mainQuery.database();
    // The same server the same way: the driver that reaches it (the embedded server's, or ODBC
    // when the host's connection came through a data source) and the main connection's settings.
    login.setDriverName(main.driverName());
    login.setParams(main.params());
    if (copyServerName)
      login.setParamValue(QStringLiteral("SERVER NAME"),
                          main.paramValue(QStringLiteral("SERVER NAME")));
    login.setParamValue(QStringLiteral("USER NAME"), user);
    login.setParamValue(kPassword, password);
    login.open();
  } catch (...) {
    // Whatever went wrong, the user learns only that the pair was not accepted.
  }
  forgetPassword(login);
  return login.connected();
}

void maskPassword(QLineEdit* senha) {
  senha->setEchoMode(QLineEdit::Password);
  senha->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}

void forgetPassword(QLineEdit* senha) {
  senha->setText(QString());  // unlike clear(), also drops what undo would bring back
}

void forgetPassword(db::Database& login) {
  if (!login.paramValue(kPassword).isEmpty()) login.setParamValue(kPassword, QString());
}

void typeInUpperCase(QLineEdit* edit) {
  ui::onKeyPress(edit, [](QChar& key) {
    if (key >= QLatin1Char('a') && key <= QLatin1Char('z')) key = key.toUpper();
  });
}

void typeInLowerCase(QLineEdit* edit) {
  ui::onKeyPress(edit, [](QChar& key) {
    if (key >= QLatin1Char('A') && key <= QLatin1Char('Z')) key = key.toLower();
  });
  // Text pasted or dropped in arrives without key presses: folded as it lands, so that what the
  // field sends is what it would send typed.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    QString folded = text;
    for (QChar& c : folded)
      if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = c.toLower();
    if (folded == text) return;
    const int cursor = edit->cursorPosition();
    edit->setText(folded);
    edit->setCursorPosition(cursor);
  });
}

}  // namespace entrega::identity
