// The print dialog base: its tool bar and menu, the guarded report buttons (one report for a
// double click, the next click working after a failed report, the field's exit check first), the
// print right and the Enter key.
#include "DemoServerFixture.h"

#include "platform/db/Error.h"
#include "platform/ui/Components.h"
#include "platform/ui/Connect.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/ToolBarStrip.h"
#include "print/TF_Print_Form.h"
#include "server/Server.h"

#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

using entrega::TF_Print_Form;

// A report dialog as the voucher form builds one: two fields, the first with an exit check, and
// a report routine bound to both buttons that records its runs.
class TF_Amostra : public TF_Print_Form {
 public:
  explicit TF_Amostra(QWidget* parent = nullptr) : TF_Print_Form(parent) {
    // The last test grants the print right under this name, so the two must stay the same.
    setObjectName(QStringLiteral("F_Amostra"));
    Edit1 = ui::make<QLineEdit>(this, "Edit1");
    Edit1->setGeometry(10, 60, 120, 22);
    Edit2 = ui::make<QLineEdit>(this, "Edit2");
    Edit2->setGeometry(140, 60, 120, 22);
    ui::setTabOrder({Edit1, Edit2});
    ui::onExit(Edit1, [this] {
      // Recorded before the text is looked at, so a refused exit shows up in runs as well as an
      // accepted one.
      runs << QStringLiteral("exit");
      if (Edit1->text() == QLatin1String("erro")) {
        ui::messageDlg(QStringLiteral("Funcionário não cadastrado!"), ui::MsgKind::Warning,
                       ui::MsgButtons::Ok);
        // Stops the action that caused the exit once the message has been shown: the exit-check
        // test expects no report and the focus still in Edit1.
        db::abortSilently();
      }
    });
  }
  void B_VisualizaClick(QObject* sender) override { report(sender, QStringLiteral("preview")); }
  void B_ImprimeClick(QObject* sender) override { report(sender, QStringLiteral("print")); }

  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QStringList runs;
  std::function<void()> during;  // runs inside the report, as a report's own events would

 private:
  void report(QObject* sender, const QString& what) {
    // The tests expect the flag to be set while a report runs and cleared after it, even after one
    // that threw.
    EXPECT_TRUE(BotaoClicado);
    // The entry goes in before during runs, so a report that throws has already left its mark,
    // such as print:B_Imprime.
    runs << what + QLatin1Char(':') + sender->objectName();
    if (during) during();
  }
};

class PrintFormTest : public demotest::DemoServerTest {
 protected:
  ui::FormPtr<TF_Amostra> show() {
    auto form = ui::createForm<TF_Amostra>();
    uitest::showAndActivate(*form);
    // The focus in the field without a check, so that only the reports are recorded.
    ui::setFocus(form->Edit2);
    // Leaving Edit1 may have run its exit check and added an entry; clearing gives the test an
    // empty record to compare with.
    form->runs.clear();
    return form;
  }
};

TEST_F(PrintFormTest, ToolBarAndMenuAsDesigned) {
  auto form = show();
  EXPECT_EQ(form->objectName(), QStringLiteral("F_Amostra"));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Relatorio"));
  EXPECT_EQ(form->size(), QSize(467, 199));
  EXPECT_TRUE(form->keyPreview());
  EXPECT_EQ(form->Panel_ToolBar->height(), 37);
  EXPECT_EQ(form->ToolBar1->buttonSize().width(), 87);
  struct Button {
    ui::SpeedButton* button;
    const char* caption;
    const char* hint;
  };
  for (const Button& b : {Button{form->B_Visualiza, "&Visualiza", "Exibe o relatório no vídeo"},
                          Button{form->B_Imprime, "&Imprime", "Imprime o relatório"},
                          Button{form->B_Sair, "&Sair", "Fecha a tela"}}) {
    EXPECT_EQ(b.button->text(), QString::fromUtf8(b.caption));
    EXPECT_EQ(b.button->toolTip(), QString::fromUtf8(b.hint));
    EXPECT_EQ(b.button->size(), QSize(80, 26));
  }
  EXPECT_LT(form->B_Imprime->x(), form->ToolButton7->x());
  EXPECT_LT(form->ToolButton7->x(), form->B_Sair->x());
  const QList<QAction*> items = form->PopupMenu1->actions();
  ASSERT_EQ(items.size(), 4);
  EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
  EXPECT_EQ(items[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
  EXPECT_TRUE(items[2]->isSeparator());
  EXPECT_EQ(items[3]->shortcut(), QKeySequence(Qt::Key_Escape));
}

TEST_F(PrintFormTest, EachButtonRunsItsReportWithTheButtonAsSender) {
  auto form = show();
  ui::performClick(form->B_Visualiza);
  ui::performClick(form->B_Imprime);
  // The second entry also shows that the guard was released after the first report, or the print
  // click would have been ignored.
  EXPECT_EQ(form->runs, QStringList({"preview:B_Visualiza", "print:B_Imprime"}));
  EXPECT_FALSE(form->BotaoClicado);
}

TEST_F(PrintFormTest, ADoubleClickProducesOneReport) {
  auto form = show();
  // The second click of a quick double click arrives while the first one's report is being
  // produced (a report lets window events run meanwhile).
  int clicks = 0;
  form->during = [&] {
    // The first report finds clicks at 0, raises it to 1 and sends the second click from inside
    // itself. If the guard let that click through, during would run again and raise clicks to 2,
    // failing the check below; it would send no third click, so even then the test ends.
    if (clicks++ == 0) QTest::mouseClick(form->B_Imprime, Qt::LeftButton);
  };
  QTest::mouseClick(form->B_Imprime, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form->runs, QStringList({"print:B_Imprime"})) << "the second click is ignored";
  EXPECT_FALSE(form->BotaoClicado);
}

TEST_F(PrintFormTest, AFailedReportLeavesTheNextClickWorking) {
  auto form = show();
  form->during = [] { throw std::runtime_error("impressora desligada"); };
  dialogs.expect(QStringLiteral("impressora desligada"));
  ui::performClick(form->B_Imprime);
  EXPECT_FALSE(form->BotaoClicado);
  form->during = nullptr;
  // With during emptied the report no longer throws. Two entries are expected because the failed
  // run was recorded before its exception.
  ui::performClick(form->B_Imprime);
  EXPECT_EQ(form->runs, QStringList({"print:B_Imprime", "print:B_Imprime"}));
}

TEST_F(PrintFormTest, TheFieldsExitCheckRunsFirstAndCanStopTheReport) {
  auto form = show();
  ui::setFocus(form->Edit1);
  form->Edit1->setText(QStringLiteral("erro"));
  // Nothing is recorded yet: Edit2 has no exit check, and Edit1 has not been left.
  EXPECT_TRUE(form->runs.isEmpty());
  dialogs.expect(QStringLiteral("Funcionário não cadastrado!"));
  // The click takes the focus out of Edit1 before the report routine is called, so the exit check
  // comes first and its abort can stop the report.
  ui::performClick(form->B_Imprime);
  EXPECT_EQ(form->runs, QStringList({"exit"})) << "no report after the refused exit";
  EXPECT_EQ(ui::activeControl(form.get()), form->Edit1);

  form->Edit1->setText(QStringLiteral("7"));
  form->runs.clear();
  ui::performClick(form->B_Imprime);
  EXPECT_EQ(form->runs, QStringList({"exit", "print:B_Imprime"}));
  EXPECT_EQ(ui::activeControl(form.get()), nullptr) << "the dialog keeps the focus itself";
}

TEST_F(PrintFormTest, MenuShortcutsClickTheButtons) {
  auto form = show();
  uitest::press(*form, Qt::Key_P, Qt::ControlModifier);
  uitest::press(*form, Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(form->runs, QStringList({"print:B_Imprime", "preview:B_Visualiza"}));
  uitest::press(*form, Qt::Key_Escape);
  // Lets the close finish before visibility is read.
  QCoreApplication::processEvents();
  EXPECT_FALSE(form->isVisible());
}

TEST_F(PrintFormTest, EnterMovesToTheNextField) {
  auto form = show();
  ui::setFocus(form->Edit1);
  uitest::press(*form, Qt::Key_Return);
  EXPECT_EQ(ui::activeControl(form.get()), form->Edit2);
  EXPECT_EQ(form->runs, QStringList({"exit"})) << "Edit1's exit check ran";
}

TEST_F(PrintFormTest, TheReportButtonsFollowThePrintRight) {
  {
    auto owner = server::openAsOwner(serverFile());
    server::setUserPassword(*owner, QStringLiteral("ALMOX2"), QStringLiteral("segredo"),
                            server::HashCost::Minimum);
  }
  // Changes user by reconnecting: the old session is closed, the parameters are replaced, and the
  // role is set once the new connection is open.
  auto loginAs = [&](const QString& user) {
    database().close();
    database().setParams({QStringLiteral("SERVER NAME=") + serverFile(),
                          QStringLiteral("USER NAME=") + user, QStringLiteral("PASSWORD=segredo")});
    database().open();
    // The library's own connection enables the product's role after connecting.
    database().setRole(QString::fromLatin1(server::kRoleName),
                       screentest::DemoServer::rolePassword());
  };
  loginAs(QStringLiteral("ALMOX2"));
  {
    // Built after the login and destroyed at the end of this block, before the connection closes.
    auto form = show();
    EXPECT_FALSE(form->B_Imprime->isEnabled());
    EXPECT_FALSE(form->B_Visualiza->isEnabled());
    EXPECT_TRUE(form->B_Sair->isEnabled());
  }
  database().close();
  {
    auto owner = server::openAsOwner(serverFile());
    // One right covers both buttons, print and preview. The owner's connection ends with its
    // block, before the user logs in again.
    server::grantRight(*owner, QStringLiteral("ALMOX2"), QStringLiteral("F_Amostra"),
                       QStringLiteral("print"));
  }
  loginAs(QStringLiteral("ALMOX2"));
  // A new login and a new dialog follow the grant, so the test does not ask an open dialog to
  // notice a changed right.
  auto form = show();
  EXPECT_TRUE(form->B_Imprime->isEnabled());
  EXPECT_TRUE(form->B_Visualiza->isEnabled());
}

}  // namespace
