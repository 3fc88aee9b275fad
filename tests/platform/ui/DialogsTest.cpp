// Message boxes: kind captions, icons and default buttons, and the scripted double's checks.
#include "UiTestSupport.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

namespace {

using ui::MsgButton;
using ui::MsgButtons;
using ui::MsgIcon;
using ui::MsgKind;

// Drives the message box functions with a scripted dialog service standing in for the user, then
// reads back what each box was asked to show. The first tests queue an answer with expect, call
// messageDlg or messageBox, and inspect the last entry of shown. The next group installs its own
// scripted service with a failure callback, so the service's complaints become strings to assert
// on. The box test near the end installs a null service and presses the buttons of an actual
// QMessageBox from a timer queued before the blocking call.
class DialogsTest : public uitest::UiTest {};

TEST_F(DialogsTest, KindBoxesCarryTheirCaptionIconAndFirstButtonAsDefault) {
  struct Case {
    MsgKind kind;
    MsgButtons buttons;
    QString caption;
    MsgIcon icon;
    MsgButton defaultButton;
  };
  const QList<Case> cases = {
      {MsgKind::Warning, MsgButtons::Ok, "Aviso", MsgIcon::Warning, MsgButton::Ok},
      {MsgKind::Error, MsgButtons::Ok, "Erro", MsgIcon::Error, MsgButton::Ok},
      {MsgKind::Information, MsgButtons::OkCancel, "Informação", MsgIcon::Information,
       MsgButton::Ok},
      {MsgKind::Confirmation, MsgButtons::YesNo, "Confirmação", MsgIcon::Question, MsgButton::Yes},
  };
  for (const Case& c : cases) {
    // Ok is queued for each row, even the YesNo one, because the returned button is dropped here
    // and only the recorded message is compared.
    dialogs.expect(QStringLiteral("texto"), MsgButton::Ok);
    ui::messageDlg(QStringLiteral("texto"), c.kind, c.buttons);
    // Read after the call, so last() is this row's box and not the one of the row before.
    const ui::Message& m = dialogs.shown().last();
    EXPECT_EQ(m.caption, c.caption);
    EXPECT_EQ(m.icon, c.icon);
    EXPECT_EQ(m.defaultButton, c.defaultButton);
    EXPECT_EQ(m.buttons, c.buttons);
    EXPECT_EQ(m.kind, c.kind);
  }
}

TEST_F(DialogsTest, AGivenCaptionAndDefaultButtonWin) {
  dialogs.expect(QStringLiteral("Deseja Continuar?"), MsgButton::No);
  // Both optional arguments go against the kind's own values: a Confirmation with YesNo would
  // default to Yes under the caption "Confirmação".
  EXPECT_EQ(ui::messageDlg(QStringLiteral("Deseja Continuar?"), MsgKind::Confirmation,
                           MsgButtons::YesNo, MsgButton::No, QStringLiteral("Atenção")),
            MsgButton::No);
  EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("Atenção"));
  EXPECT_EQ(dialogs.shown().last().defaultButton, MsgButton::No);
}

TEST_F(DialogsTest, PlainBoxesKeepTheirCaptionExactly) {
  dialogs.expect(QStringLiteral("Gravado."), MsgButton::Ok);
  // The blanks around the caption are deliberate: they must come back untrimmed. The box is
  // recorded as Plain although it carries the Information icon, since messageBox takes no kind.
  ui::messageBox(QStringLiteral("Gravado."), QStringLiteral(" Informação "), MsgButtons::Ok,
                 MsgIcon::Information);
  EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral(" Informação "));
  EXPECT_EQ(dialogs.shown().last().kind, MsgKind::Plain);
}

TEST_F(DialogsTest, TheDoubleAnswersInOrder) {
  // Expectations are used up front first, so "um" gets Cancel and "dois" gets Yes; showing them
  // the other way round would be a text mismatch.
  dialogs.expect(QStringLiteral("um"), MsgButton::Cancel)
      .expect(QStringLiteral("dois"), MsgButton::Yes);
  EXPECT_EQ(ui::messageDlg("um", MsgKind::Warning, MsgButtons::OkCancel), MsgButton::Cancel);
  EXPECT_EQ(ui::messageDlg("dois", MsgKind::Confirmation, MsgButtons::YesNo), MsgButton::Yes);
}

// The double's own failures, collected instead of failing this test.
class DoubleFailures : public ::testing::Test {
 protected:
  // The callback is set before the service is installed, so each complaint lands in reported. The
  // service in force until now is kept for TearDown.
  void SetUp() override {
    scripted.onFailure = [this](const QString& m) { reported << m; };
    previous = ui::setDialogService(&scripted);
  }
  // The installed service is a member of this fixture and dies with it, so the earlier one must be
  // put back before that.
  void TearDown() override { ui::setDialogService(previous); }
  ui::ScriptedDialogs scripted;
  QStringList reported;
  ui::DialogService* previous = nullptr;
};

TEST_F(DoubleFailures, AnUnexpectedMessageFailsWithItsText) {
  // With nothing queued the call still returns, answering No to a YesNo box, and the one complaint
  // reaches both the callback and failures().
  EXPECT_EQ(ui::messageDlg("Sair?", MsgKind::Confirmation, MsgButtons::YesNo), MsgButton::No);
  ASSERT_EQ(reported.size(), 1);
  EXPECT_TRUE(reported[0].contains("unexpected")) << reported[0].toStdString();
  EXPECT_TRUE(reported[0].contains("Sair?"));
  EXPECT_EQ(scripted.failures(), reported);
}

TEST_F(DoubleFailures, AMismatchedTextFailsWithBothTexts) {
  scripted.expect("Ano não informado!", MsgButton::Ok);
  ui::messageDlg("Requisição de material inexistente !", MsgKind::Error, MsgButtons::Ok);
  ASSERT_EQ(reported.size(), 1);
  EXPECT_TRUE(reported[0].contains("Ano não informado!"));
  EXPECT_TRUE(reported[0].contains("Requisição de material inexistente !"));
}

TEST_F(DoubleFailures, AnExpectationLeftUnshownFailsAtTheEnd) {
  scripted.expect("nunca", MsgButton::Ok);
  EXPECT_TRUE(reported.isEmpty());
  // A leftover expectation is reported only on this call, which also empties the queue: pending()
  // is 0 afterwards.
  scripted.verifyAllShown();
  ASSERT_EQ(reported.size(), 1);
  EXPECT_TRUE(reported[0].contains("nunca"));
  EXPECT_EQ(scripted.pending(), 0);
}

TEST_F(DoubleFailures, KindCaptionAndButtonsAreCheckedWhenGiven) {
  ui::ScriptedDialogs::Expectation e;
  e.text = "x";
  e.kind = MsgKind::Warning;
  e.caption = QStringLiteral("Atenção");
  e.buttons = MsgButtons::YesNo;
  scripted.expect(e);
  // The text "x" matches, so it adds no complaint. Error against Warning, "Erro" against "Atenção"
  // and Ok against YesNo give one each, hence 3.
  ui::messageDlg("x", MsgKind::Error, MsgButtons::Ok);
  EXPECT_EQ(reported.size(), 3);
}

TEST(RealBoxes, TheButtonPressedIsReturnedWithPortugueseCaptions) {
  // While the null service is in place, messageDlg opens a QMessageBox, so this object has to live
  // through the whole loop.
  ui::ScopedDialogService real(nullptr);
  struct Case {
    MsgButtons buttons;
    QString press;
    MsgButton expected;
  };
  const QList<Case> cases = {{MsgButtons::OkCancel, "Cancelar", MsgButton::Cancel},
                             {MsgButtons::YesNo, "&Sim", MsgButton::Yes},
                             {MsgButtons::YesNo, "&Não", MsgButton::No},
                             {MsgButtons::Ok, "OK", MsgButton::Ok}};
  for (const Case& c : cases) {
    QString caption;
    // Queued before messageDlg because that call blocks in its own event loop; the timer fires
    // inside that loop, when the box is already the active modal widget.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // A failed ASSERT here leaves only the lambda, not the test.
      ASSERT_TRUE(box);
      caption = box->windowTitle();
      // Button texts are compared with their mnemonic marks, so "&Sim" matches only with the
      // ampersand.
      for (QAbstractButton* b : box->buttons())
        if (b->text() == c.press) b->click();
    });
    EXPECT_EQ(ui::messageDlg("texto", MsgKind::Warning, c.buttons), c.expected);
    EXPECT_EQ(caption, QStringLiteral("Aviso"));
  }
}

TEST(ButtonNames, ScriptWordsMapBothWays) {
  // The name is lowered before the lookup, which shows that case does not matter on the way back.
  // A word that names no button gives None.
  for (MsgButton b : {MsgButton::Ok, MsgButton::Cancel, MsgButton::Yes, MsgButton::No})
    EXPECT_EQ(ui::buttonFromName(ui::buttonName(b).toLower()), b);
  EXPECT_EQ(ui::buttonFromName("OK"), MsgButton::Ok);
  EXPECT_EQ(ui::buttonFromName("maybe"), MsgButton::None);
}

}  // namespace
