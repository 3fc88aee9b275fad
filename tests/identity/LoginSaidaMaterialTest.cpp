// TF_Login5 and its badge variant TF_LoginSaidaMaterial: the badge names the database user, a
// second session proves the password, every failure looks the same, and the session and the
// password are gone once the dialog has closed.
#include "IdentityFixture.h"
#include "QtPrinters.h"

#include "identity/TF_LoginSaidaMaterial.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Hooks.h"

#include <QLabel>

namespace {

using entrega::TF_Login5;
using entrega::TF_LoginSaidaMaterial;

const char* const kLoginRefused = "Usuário e senha não combinam !";
const char* const kNoUser = "Usuario não encontrado!";

class LoginSaidaMaterialTest : public identitytest::IdentityTest {
 protected:
  template <class Dialog>
  void run(ui::FormPtr<Dialog>& dialog, const std::function<void(Dialog&)>& drive) {
    dialog = ui::createForm<Dialog>();
    modals.expect(dialog->objectName(), [&](QDialog&) { drive(*dialog); });
    dialog->ShowModal();
    EXPECT_FALSE(dialog->isVisible());
  }

  // Types a badge number and leaves the field, as a reader or the storekeeper does.
  static void badge(TF_LoginSaidaMaterial& d, const QString& number) {
    ui::setFocus(d.NumeroCartao);
    d.NumeroCartao->clear();
    uitest::type(d, number);
    uitest::press(d, Qt::Key_Tab);
  }

  void expect(const char* text, ui::MsgKind kind) {
    dialogs.expect({QString::fromUtf8(text), ui::MsgButton::Ok, kind, {}, {}});
  }

  qint64 userId(const QString& user) {
    auto q = db::makeTempQuery();
    q->setSql({"SELECT user_id FROM all_users WHERE username = :u"});
    q->paramByName("u").setAsString(user);
    q->open();
    return q->field(0).asInteger();
  }

  ui::FormPtr<TF_LoginSaidaMaterial> dialog;
};

TEST_F(LoginSaidaMaterialTest, TheBadgeNamesTheUserAndThePasswordProvesIt) {
  const QString password = passwordOf("ALMOX2");
  run<TF_LoginSaidaMaterial>(dialog, [&](TF_LoginSaidaMaterial& d) {
    EXPECT_EQ(d.windowTitle(), "Login de Confirmação");
    EXPECT_EQ(d.Label1->text(), "Digite o número do cartão do usuário e a senha");
    EXPECT_EQ(ui::activeControl(&d), d.NumeroCartao);
    EXPECT_FALSE(d.Usuario->isEnabled());
    badge(d, "1005");
    EXPECT_EQ(d.Usuario->text(), "ALMOX2");
    EXPECT_EQ(ui::activeControl(&d), d.Senha);  // the disabled user name is skipped
    uitest::type(d, password.toUpper());        // sent in lower case
    uitest::press(d, Qt::Key_Return);
  });
  EXPECT_TRUE(dialog->conectou);
  EXPECT_EQ(dialog->current_user, "ALMOX2");
  EXPECT_EQ(dialog->codigo_user, userId("ALMOX2"));
  EXPECT_EQ(dialog->Usuario->text(), "ALMOX2");
  // Closing ended the private session; neither it nor the field keeps the password.
  EXPECT_FALSE(dialog->Database_Login->connected());
  EXPECT_TRUE(dialog->Senha->text().isEmpty());
  expectPasswordNowhere(password, *dialog->Database_Login);
}

TEST_F(LoginSaidaMaterialTest, ABadgeWithoutADatabaseUserIsNotFound) {
  run<TF_LoginSaidaMaterial>(dialog, [&](TF_LoginSaidaMaterial& d) {
    for (const char* number : {"9999", "1003"}) {  // no such badge; Pedro has no user
      SCOPED_TRACE(number);
      expect(kNoUser, ui::MsgKind::Information);
      badge(d, QString::fromLatin1(number));
      EXPECT_TRUE(d.Usuario->text().isEmpty());
      EXPECT_TRUE(d.NumeroCartao->text().isEmpty());
      EXPECT_EQ(ui::activeControl(&d), d.NumeroCartao);
    }
    // A badge with letters is reported by the error handler; the dialog stays open.
    dialogs.expect("'10a5' is not a valid integer value");
    badge(d, "10a5");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(ui::activeControl(&d), d.NumeroCartao);
    // Left empty, the badge gives no user and the password step fails.
    d.NumeroCartao->clear();
    ui::setFocus(d.Senha);
    uitest::type(d, passwordOf("ALMOX1"));
    expect(kLoginRefused, ui::MsgKind::Error);
    QTest::mouseClick(d.SpeedButton2, Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(ui::activeControl(&d), d.Senha);
    QTest::mouseClick(d.SpeedButton1, Qt::LeftButton);
  });
  EXPECT_FALSE(dialog->conectou);
}

TEST_F(LoginSaidaMaterialTest, AFailedAttemptThenARightOneEndsConnected) {
  run<TF_LoginSaidaMaterial>(dialog, [&](TF_LoginSaidaMaterial& d) {
    badge(d, "1004");
    uitest::type(d, "errada");
    expect(kLoginRefused, ui::MsgKind::Error);
    uitest::press(d, Qt::Key_Return);
    ASSERT_TRUE(d.isVisible());
    EXPECT_FALSE(d.conectou);
    EXPECT_TRUE(d.current_user.isEmpty());
    uitest::type(d, passwordOf("ALMOX1"));  // replaces the selected failed password
    QTest::mouseClick(d.SpeedButton2, Qt::LeftButton);
  });
  EXPECT_TRUE(dialog->conectou);
  EXPECT_EQ(dialog->current_user, "ALMOX1");
  EXPECT_EQ(dialog->codigo_user, userId("ALMOX1"));
}

TEST_F(LoginSaidaMaterialTest, CancelEscapeOrTheCloseBoxLeaveItNotConnected) {
  const QList<std::function<void(TF_LoginSaidaMaterial&)>> ways = {
      [](TF_LoginSaidaMaterial& d) { QTest::mouseClick(d.SpeedButton1, Qt::LeftButton); },
      [](TF_LoginSaidaMaterial& d) {
        ui::setFocus(d.Senha);
        uitest::press(d, Qt::Key_Escape);
      },
      [](TF_LoginSaidaMaterial& d) { d.close(); },
  };
  for (const auto& way : ways) {
    run<TF_LoginSaidaMaterial>(dialog, [&](TF_LoginSaidaMaterial& d) {
      badge(d, "1004");
      uitest::type(d, passwordOf("ALMOX1"));
      way(d);
    });
    EXPECT_FALSE(dialog->conectou);
    EXPECT_FALSE(dialog->Database_Login->connected());
    EXPECT_TRUE(dialog->Senha->text().isEmpty());
  }
}

TEST_F(LoginSaidaMaterialTest, TheLoginDialogTypesTheUserNameItselfInUpperCase) {
  ui::FormPtr<TF_Login5> login;
  run<TF_Login5>(login, [&](TF_Login5& d) {
    EXPECT_EQ(ui::activeControl(&d), d.Senha);  // the password comes first
    ui::setFocus(d.Usuario);
    d.Usuario->setText(QString::fromUtf8("almox1ã"));
    uitest::press(d, Qt::Key_Return);  // Enter moves on: the exit upper-cases a to z only
    EXPECT_EQ(d.Usuario->text(), QString::fromUtf8("ALMOX1ã"));
    ui::setFocus(d.Usuario);
    d.Usuario->clear();
    uitest::type(d, "almox1");
    EXPECT_EQ(d.Usuario->text(), "ALMOX1");
    uitest::press(d, Qt::Key_Escape);  // Esc in the user name cancels
  });
  EXPECT_FALSE(login->conectou);
  run<TF_Login5>(login, [&](TF_Login5& d) {
    ui::setFocus(d.Usuario);
    uitest::type(d, "almox1");
    ui::setFocus(d.Senha);
    uitest::type(d, passwordOf("ALMOX1"));
    uitest::press(d, Qt::Key_Return);
  });
  EXPECT_TRUE(login->conectou);
  EXPECT_EQ(login->current_user, "ALMOX1");
}

}  // namespace
