// TF_VerificaSenha: the connected user proves his password again through a second session on the
// same server; every failure looks the same; Escape tries the password; nothing keeps it.
#include "IdentityFixture.h"
#include "QtPrinters.h"

#include "data/SharedRoutinesStatements.h"
#include "identity/TF_VerificaSenha.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Hooks.h"
#include "server/Server.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

namespace {

using entrega::TF_VerificaSenha;

const char* const kPasswordRefused = "Senha e usuário não combinam !";

class VerificaSenhaTest : public identitytest::IdentityTest {
 protected:
  // Shows the dialog as the delivery screen does and hands it to `drive`; returns Conectou.
  int run(const std::function<void(TF_VerificaSenha&)>& drive, bool userEnabled = false) {
    dialog = ui::createForm<TF_VerificaSenha>();
    dialog->Usuario->setEnabled(userEnabled);
    modals.expect("F_VerificaSenha", [&](QDialog&) { drive(*dialog); });
    dialog->ShowModal();
    EXPECT_FALSE(dialog->isVisible());
    return dialog->Conectou;
  }

  void refused() {
    dialogs.expect(
        {QString::fromUtf8(kPasswordRefused), ui::MsgButton::Ok, ui::MsgKind::Error, {}, {}});
  }

  ui::FormPtr<TF_VerificaSenha> dialog;
};

TEST_F(VerificaSenhaTest, ShowsTheConnectedUserAndWaitsForThePassword) {
  EXPECT_EQ(run([](TF_VerificaSenha& d) {
              EXPECT_EQ(d.windowTitle(), "Login");
              EXPECT_EQ(d.Label1->text(), "Digite o nome do usuário e a senha");
              EXPECT_EQ(d.Usuario->text(), "ALMOX1");
              EXPECT_EQ(d.Conectou, 0);
              EXPECT_EQ(ui::activeControl(&d), d.Senha);
              EXPECT_EQ(d.Senha->echoMode(), QLineEdit::Password);
              EXPECT_FALSE(d.keyPreview());
              QTest::mouseClick(d.SpeedButton1, Qt::LeftButton);  // Cancel
            }),
            0);
}

TEST_F(VerificaSenhaTest, ThePasswordTypedInCapitalsIsSentInLowerCaseAndAccepted) {
  const QString password = passwordOf("ALMOX1");
  EXPECT_EQ(run([&](TF_VerificaSenha& d) {
              uitest::type(d, password.toUpper());
              EXPECT_EQ(d.Senha->text(), password);
              uitest::press(d, Qt::Key_Return);
            }),
            1);
  // The second session is the proof and stays open until the dialog is released.
  ASSERT_TRUE(dialog->Database_Login->connected());
  auto q = db::makeTempQuery(dialog->Database_Login->databaseName());
  q->setSql(entrega::data::usuarioBancoSql());
  q->open();
  EXPECT_EQ(q->field(0).asString(), "ALMOX1");
  EXPECT_TRUE(dialog->Senha->text().isEmpty());
  EXPECT_EQ(dialog->Database_Login->paramValue("SERVER NAME"), server.path());
  expectPasswordNowhere(password, *dialog->Database_Login);
}

// Pasted, not typed: the capitals are folded all the same, so the password the server holds (in
// lower case, as the admin tool stores them) is accepted.
TEST_F(VerificaSenhaTest, APastedPasswordInCapitalsIsSentInLowerCaseAndAccepted) {
  const QString password = QStringLiteral("balcao42");
  {
    auto owner = server.openDatabase(QStringLiteral("Owner"));
    ::server::setUserPassword(*owner, QStringLiteral("ALMOX1"), password,
                              ::server::HashCost::Minimum);
  }
  QGuiApplication::clipboard()->setText(password.toUpper());
  EXPECT_EQ(run([&](TF_VerificaSenha& d) {
              ui::setFocus(d.Senha);
              uitest::press(d, Qt::Key_V, Qt::ControlModifier);
              EXPECT_EQ(d.Senha->text(), password);
              uitest::press(d, Qt::Key_Return);
            }),
            1);
  QGuiApplication::clipboard()->clear();
  ASSERT_TRUE(dialog->Database_Login->connected());
  auto q = db::makeTempQuery(dialog->Database_Login->databaseName());
  q->setSql(entrega::data::usuarioBancoSql());
  q->open();
  EXPECT_EQ(q->field(0).asString(), "ALMOX1");
}

// A wrong password, a user the server does not know, the server's owner (who has no password)
// and an unreachable server give the same message, and the dialog waits for another try.
TEST_F(VerificaSenhaTest, EveryFailureLooksTheSame) {
  struct Case {
    const char* name;
    QString user;
    QString password;
    QString serverName;  // empty: the main connection's
  };
  const QString right = passwordOf("ALMOX1");
  const QList<Case> cases = {
      {"wrong password", "ALMOX1", right + "x", {}},
      {"another user's password", "ALMOX1", passwordOf("ALMOX2"), {}},
      {"unknown user", "NINGUEM", right, {}},
      {"the owner", "ORVEX", right, {}},
      {"empty password", "ALMOX1", "", {}},
      {"unreachable server", "ALMOX1", right, server.filePath("nada/servidor.db")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString mainServer = host.database->paramValue("SERVER NAME");
    if (!c.serverName.isEmpty()) host.database->setParamValue("SERVER NAME", c.serverName);
    EXPECT_EQ(run(
                  [&](TF_VerificaSenha& d) {
                    d.Usuario->setText(c.user);
                    d.Senha->setText(c.password);
                    refused();
                    QTest::mouseClick(d.SpeedButton2, Qt::LeftButton);
                    EXPECT_TRUE(d.isVisible());
                    EXPECT_EQ(d.Conectou, 0);
                    EXPECT_EQ(ui::activeControl(&d), d.Senha);
                    QTest::mouseClick(d.SpeedButton1, Qt::LeftButton);
                  },
                  true),
              0);
    EXPECT_FALSE(dialog->Database_Login->connected());
    EXPECT_TRUE(dialog->Senha->text().isEmpty());
    expectPasswordNowhere(right, *dialog->Database_Login);
    host.database->setParamValue("SERVER NAME", mainServer);
  }
}

TEST_F(VerificaSenhaTest, EnterAndEscapeTryThePasswordOnlyCancelCancels) {
  const QString password = passwordOf("ALMOX1");
  EXPECT_EQ(run(
                [&](TF_VerificaSenha& d) {
                  // Enter in the user name goes to the password; Escape there tries it.
                  ui::setFocus(d.Usuario);
                  uitest::press(d, Qt::Key_Return);
                  EXPECT_EQ(ui::activeControl(&d), d.Senha);
                  uitest::type(d, "errada");
                  refused();
                  uitest::press(d, Qt::Key_Escape);
                  ASSERT_TRUE(d.isVisible());
                  // The failed password is selected: typing replaces it.
                  uitest::type(d, password);
                  ui::setFocus(d.Usuario);
                  uitest::press(d, Qt::Key_Escape);  // Escape in the user name tries it too
                },
                true),
            1);
}

TEST_F(VerificaSenhaTest, LeavingTheUserNameUpperCasesEveryLetter) {
  run(
      [](TF_VerificaSenha& d) {
        ui::setFocus(d.Usuario);
        d.Usuario->setText(QString::fromUtf8("joão"));
        ui::setFocus(d.Senha);
        EXPECT_EQ(d.Usuario->text(), QString::fromUtf8("JOÃO"));
        // Typed letters a to z show in upper case at once.
        ui::setFocus(d.Usuario);
        d.Usuario->clear();
        uitest::type(d, "almox");
        EXPECT_EQ(d.Usuario->text(), "ALMOX");
        d.close();  // the window's close box
      },
      true);
  EXPECT_EQ(dialog->Conectou, 0);
}

}  // namespace
