// The form class: creation and destruction handlers, the designer name, the close protocol of
// modal and modeless forms, and one close per user action.
#include "UiTestSupport.h"
#include "platform/ui/Connect.h"
#include "platform/ui/Form.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// Records a form's life-cycle handlers in a string list and checks how closing follows them in
// modal and modeless forms. A close request runs the query handler first; only if that agrees does
// the close handler run, and the action it sets decides whether the form stays, hides or is freed.
// The list belongs to the fixture and must outlive the form, because the last entry is written
// while the form is being destroyed. A second form class at the end covers key preview.
class TF_Probe : public ui::Form {
  Q_OBJECT
 public:
  QStringList* log;
  // Read by the handlers at each request, so a test can change the answer between two closes of
  // the same form.
  bool canClose = true;
  ui::CloseAction action = ui::CloseAction::Hide;
  explicit TF_Probe(QStringList* l) : log(l) {}
  void FormCreate(QObject* s) override {
    ui::Form::FormCreate(s);
    *log << "create";
  }
  void FormShow(QObject* s) override {
    ui::Form::FormShow(s);
    *log << "show";
  }
  void FormCloseQuery(QObject*, bool& ok) override {
    *log << "closequery";
    ok = canClose;
  }
  void FormClose(QObject*, ui::CloseAction& a) override {
    *log << "close";
    a = action;
  }
  void FormDestroy(QObject* s) override {
    ui::Form::FormDestroy(s);
    *log << "destroy";
  }
};

class FormTest : public uitest::UiTest {
 protected:
  QStringList log;
};

TEST_F(FormTest, CreateAndReleaseRunTheirHandlersOnce) {
  {
    auto form = ui::createForm<TF_Probe>(&log);
    // The designer name is the class name without its leading T: TF_Probe becomes F_Probe.
    EXPECT_EQ(form->objectName(), QStringLiteral("F_Probe"));
    form->runCreate();
    EXPECT_EQ(log, QStringList{"create"});
  }
  EXPECT_EQ(log, (QStringList{"create", "destroy"}));
}

TEST_F(FormTest, ShowRunsAtEachShowing) {
  auto form = ui::createForm<TF_Probe>(&log);
  form->show();
  // The form has to be hidden in between, since show() on a visible form is not a new showing.
  form->hide();
  form->show();
  EXPECT_EQ(log.count("show"), 2);
}

TEST_F(FormTest, ModelessCloseFollowsTheAgreedAction) {
  struct Case {
    bool canClose;
    ui::CloseAction action;
    bool visibleAfter;
    bool freed;
  };
  const QList<Case> cases = {
      {false, ui::CloseAction::Hide, true, false},
      {true, ui::CloseAction::None, true, false},
      {true, ui::CloseAction::Hide, false, false},
      {true, ui::CloseAction::Free, false, true},
  };
  for (const Case& c : cases) {
    log.clear();
    // Taken out of its owning pointer because the Free row deletes the form itself; the owner
    // would then delete it a second time.
    auto* form = ui::createForm<TF_Probe>(&log).release();
    // Turns null when the form is deleted, which is how the freed column is checked without
    // touching a dead object.
    QPointer<TF_Probe> alive(form);
    form->canClose = c.canClose;
    form->action = c.action;
    form->show();
    form->Close();
    // Still valid in the Free row: the form is only hidden at this point, and the deletion waits
    // for flushDeletes.
    EXPECT_EQ(form->isVisible(), c.visibleAfter);
    uitest::flushDeletes();
    EXPECT_EQ(alive.isNull(), c.freed);
    EXPECT_EQ(log.contains("destroy"), c.freed);
    EXPECT_EQ(log.contains("close"), c.canClose);
    // In the rows where the form survives nothing owns it any more, so it is released by hand.
    if (alive) ui::releaseForm(alive);
  }
}

TEST_F(FormTest, ModalCloseEndsTheRunWithCancelUnlessRefused) {
  auto form = ui::createForm<TF_Probe>(&log);
  form->canClose = false;
  // The callback runs while ShowModal is blocking. Its first Close is refused and leaves the
  // dialog open, the second ends it, which makes two "closequery" entries.
  modals.expect("F_Probe", [&](QDialog& d) {
    form->Close();
    EXPECT_TRUE(d.isVisible()) << "refused by FormCloseQuery";
    form->canClose = true;
    form->Close();
    EXPECT_FALSE(d.isVisible());
  });
  // Preset to Accepted so that the Rejected result must come from the close and cannot be a
  // leftover.
  form->setResult(QDialog::Accepted);
  EXPECT_EQ(form->ShowModal(), QDialog::Rejected);
  EXPECT_EQ(log.count("closequery"), 2);
}

TEST_F(FormTest, ModalFreeActionDoesNotFreeTwice) {
  auto form = ui::createForm<TF_Probe>(&log);
  // The close action applies even when the dialog ends through accept(): the result stays
  // Accepted, and the form is still freed.
  form->action = ui::CloseAction::Free;
  modals.expect([](QDialog& d) { d.accept(); });
  EXPECT_EQ(form->ShowModal(), QDialog::Accepted);
  uitest::flushDeletes();
  form.release();  // freed by its own close; the pointer is dead
  EXPECT_EQ(log.count("destroy"), 1);
}

TEST_F(FormTest, CloseRequestsOfOneUserActionCountOnce) {
  auto form = ui::createForm<TF_Probe>(&log);
  // None keeps the form open, so the second click has something left to close.
  form->action = ui::CloseAction::None;
  auto* button = new QPushButton(form.get());
  ui::onClick(button, form.get(), [&] {
    form->Close();
    form->Close();
  });
  form->show();
  button->click();
  EXPECT_EQ(log.count("close"), 1);
  button->click();
  EXPECT_EQ(log.count("close"), 2) << "a second action asks again";
}

TEST_F(FormTest, TheCloseBoxIsACloseRequest) {
  auto form = ui::createForm<TF_Probe>(&log);
  form->show();
  // This is QWidget::close, the path a window's close box takes, and it must run the same handlers
  // as Close().
  form->close();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(log.count("close"), 1);
}

TEST_F(FormTest, EscAndEnterDoNotCloseAFormByThemselves) {
  auto form = ui::createForm<TF_Probe>(&log);
  auto* edit = new QLineEdit(form.get());
  uitest::showAndActivate(*form);
  edit->setFocus();
  // A plain QDialog rejects itself on Escape, and Enter can press its default button; the form
  // must do neither.
  uitest::press(*form, Qt::Key_Escape);
  uitest::press(*form, Qt::Key_Return);
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(log.contains("close"));
}

class TF_Preview : public ui::Form {
  Q_OBJECT
 public:
  QString seen;
  // The character is noted before it is changed, so seen holds "bxa" while the edit receives "bA".
  // Setting a null character consumes the key, and another character replaces it.
  void FormKeyPress(QObject* sender, QChar& key) override {
    EXPECT_EQ(sender, this);
    seen += key;
    if (key == QLatin1Char('x')) key = QChar();
    if (key == QLatin1Char('a')) key = QLatin1Char('A');
  }
};

TEST_F(FormTest, KeyPreviewSeesCharactersFirstAndMayConsumeOrChangeThem) {
  TF_Preview form;
  auto* edit = new QLineEdit(&form);
  uitest::showAndActivate(form);
  edit->setFocus();
  uitest::type(form, "bxa");
  EXPECT_EQ(edit->text(), QStringLiteral("bxa"));
  EXPECT_EQ(form.seen, QString()) << "no preview while keyPreview is off";
  edit->clear();
  form.setKeyPreview(true);
  uitest::type(form, "bxa");
  EXPECT_EQ(form.seen, QStringLiteral("bxa"));
  EXPECT_EQ(edit->text(), QStringLiteral("bA"));
}

}  // namespace

#include "FormTest.moc"
