// The error dialog itself: its layout, the three ways to close it, the technical information
// copied to the clipboard, and its picture.
#include "ErroFixture.h"
#include "ImageInk.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/Screenshot.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>

namespace errotest {
namespace {

// Checks the error dialog as a user meets it, using the form and helpers of ErroTest. The layout
// is read from the form without showing it; the other tests register a callback with expectDialog
// and then call failWith, which raises an exception through the handler and brings the dialog up.
// The callback runs while the dialog is open, and the fixture presses OK afterwards if it is still
// visible. What must be known about the open dialog is therefore recorded inside the callback and
// checked after it.
class ErroDialogTest : public ErroTest {};

TEST_F(ErroDialogTest, LayoutAsDesigned) {
  entrega::TF_Erro& f = *form;
  EXPECT_EQ(f.objectName(), QStringLiteral("F_Erro"));
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Mensagem"));
  EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(f.position(), ui::FormPosition::ScreenCenter);
  EXPECT_EQ(f.size(), QSize(479, 208));
  EXPECT_EQ(f.palette().color(QPalette::Window), QColor(Qt::white));
  // The background picture fills the form exactly, so a change to the form's size has to be made
  // in both places.
  EXPECT_EQ(f.Image1->geometry(), QRect(0, 0, 479, 208));
  EXPECT_FALSE(f.Image1->pixmap().isNull());
  EXPECT_EQ(f.Image2->geometry(), QRect(164, 14, 53, 57));
  EXPECT_TRUE(f.Image2->pixmap().toImage().hasAlphaChannel()) << "drawn transparent";
  EXPECT_EQ(f.Memo1->geometry(), QRect(159, 71, 305, 90));
  EXPECT_TRUE(f.Memo1->isReadOnly());
  EXPECT_EQ(f.Memo1->frameShape(), QFrame::NoFrame);
  EXPECT_EQ(f.Memo1->palette().color(QPalette::Text), QColor(0, 0, 128));
  EXPECT_EQ(f.Memo1->toPlainText(), QString()) << "one empty line";
  EXPECT_EQ(f.SpeedButton1->text(), QStringLiteral("&OK"));
  EXPECT_EQ(f.SpeedButton1->geometry(), QRect(270, 169, 100, 25));
  EXPECT_TRUE(f.SpeedButton1->font().bold());
  EXPECT_EQ(f.SpeedButton1->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(ui::popupMenu(f.Memo1), f.PopupMenu1);
  const QList<QAction*> items = f.PopupMenu1->actions();
  // Stops the test if the number of items differs, because the lines below index into the list.
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0], f.Copiarinformaestcnicas1);
  EXPECT_EQ(items[0]->objectName(), QStringLiteral("Copiarinformaestcnicas1"));
  EXPECT_EQ(items[0]->text(), QStringLiteral("Copiar informações técnicas"));
  EXPECT_EQ(items[1]->objectName(), QStringLiteral("Fechar1"));
  EXPECT_EQ(items[1]->text(), QStringLiteral("Fechar"));
  // This shortcut ties the Enter key to the Fechar item; the dialog has no other focus control
  // than the memo to receive the key.
  EXPECT_EQ(items[1]->shortcut(), QKeySequence(Qt::Key_Return));
  // Memo1 is the only control that takes the focus.
  for (QWidget* w : f.findChildren<QWidget*>()) {
    // Skips the memo, the widgets inside it and hidden controls. isVisibleTo is used because the
    // form itself is not shown here, so isVisible would be false for its children and the loop
    // would check nothing.
    if (w == f.Memo1 || f.Memo1->isAncestorOf(w) || !w->isVisibleTo(&f)) continue;
    EXPECT_FALSE(w->focusPolicy() & Qt::TabFocus) << w->objectName().toStdString();
  }
}

TEST_F(ErroDialogTest, EnterTheFecharItemAndTheOkButtonEachCloseIt) {
  using Close = std::function<void(entrega::TF_Erro&)>;
  const std::pair<const char*, Close> ways[] = {
      {"Enter", [](entrega::TF_Erro& f) { uitest::press(f, Qt::Key_Return); }},
      {"Fechar", [](entrega::TF_Erro& f) { f.Fechar1->trigger(); }},
      {"OK", [](entrega::TF_Erro& f) { QTest::mouseClick(f.SpeedButton1, Qt::LeftButton); }},
  };
  for (const auto& [name, close] : ways) {
    SCOPED_TRACE(name);
    bool closed = false;
    expectDialog([&](entrega::TF_Erro& f) {
      // A failed ASSERT leaves only this callback, not the test. closed then stays false, and the
      // check after failWith reports it as well.
      ASSERT_EQ(QApplication::focusWidget(), f.Memo1);
      close(f);
      // Has to be read here: once the callback returns, the fixture presses OK on a dialog that is
      // still open, which would hide an action that did nothing.
      closed = !f.isVisible();
    });
    failWith(QStringLiteral("ORA-01403: no data found"));
    EXPECT_TRUE(closed) << "closed by its own action";
    EXPECT_EQ(form->result(), QDialog::Accepted);
  }
  // Other keys leave it up.
  expectDialog([&](entrega::TF_Erro& f) {
    // Escape would normally reject a QDialog, so this checks that the form does not let it
    // through. The fixture's OK then closes it.
    uitest::press(f, Qt::Key_Escape);
    uitest::press(f, Qt::Key_Space);
    EXPECT_TRUE(f.isVisible());
  });
  failWith(QStringLiteral("ORA-01403: no data found"));
}

TEST_F(ErroDialogTest, CopiesFiveCrLfLinesOfTheLastMessage) {
  struct Case {
    const char* raw;
    const char* clipboard;
  };
  // The layout is a heading, the displayed message, a blank line, a second heading and the raw
  // message. In the displayed part a line break inside the message becomes CR LF, while the raw
  // message keeps its own breaks: the second case has CR LF after "Primeira linha" above and a
  // bare LF below.
  const Case cases[] = {
      {"ORA-00001: unique constraint (ORVEX_MAT.PK_ITEM) violated",
       "****** Mensagem Exibida ******\r\n"
       "Registro já cadastrado: o valor informado duplica uma chave única.\r\n"
       "\r\n"
       "****** Mensagem Técnica ******\r\n"
       "ORA-00001: unique constraint (ORVEX_MAT.PK_ITEM) violated\r\n"},
      {"ORA-20002: Primeira linha\nSegunda linha",
       "****** Mensagem Exibida ******\r\n"
       "Primeira linha\r\nSegunda linha\r\n"
       "\r\n"
       "****** Mensagem Técnica ******\r\n"
       "ORA-20002: Primeira linha\nSegunda linha\r\n"},
      {"ORA-20003:",  // null message: the second line is empty
       "****** Mensagem Exibida ******\r\n"
       "\r\n"
       "\r\n"
       "****** Mensagem Técnica ******\r\n"
       "ORA-20003:\r\n"},
  };
  // In a row: each copy holds only the exception shown last.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    // Emptied before each case, so that text left from the previous copy cannot pass for a new
    // one.
    QGuiApplication::clipboard()->clear();
    expectDialog([](entrega::TF_Erro& f) { f.Copiarinformaestcnicas1->trigger(); });
    failWith(QString::fromUtf8(c.raw));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.clipboard));
  }
}

TEST_F(ErroDialogTest, Screenshot) {
  // The environment variable chooses a folder in which to keep the picture; without it the picture
  // goes to a temporary one.
  const QString dir = qEnvironmentVariable("ENTREGA_SCREENSHOT_DIR", tempPath("shots"));
  const QString file = dir + QStringLiteral("/erro.png");
  bool saved = false;
  QRect memo, button;
  expectDialog([&](entrega::TF_Erro& f) {
    // The picture and the two positions have to be taken while the dialog is up. The positions are
    // relative to the form, so they can be used directly as coordinates in the picture.
    saved = ui::saveScreenshot(f, file);
    memo = uitest::placeIn(f, *f.Memo1);
    button = uitest::placeIn(f, *f.SpeedButton1);
  });
  failWith(QStringLiteral(
      "ORA-20001: Saldo insuficiente do material 3 no almoxarifado 1: disponível 2, "
      "solicitado 5.\nORA-06512: at \"ORVEX_MAT.CONFIRMAR_SAIDA_MATERIAL\", line 40"));
  ASSERT_TRUE(saved);
  const QImage image(file);
  // Equal to the form's size, so one pixel of the picture is one unit of the layout and the
  // rectangles need no scaling.
  EXPECT_EQ(image.size(), QSize(479, 208));
  // The message's two lines and the button's caption are drawn; the memo's empty lower part is
  // not.
  const int lineHeight = memo.height() / 4;
  // The memo is 90 high, so a quarter is 22 after integer division. The first area is the upper 46
  // rows, where the text stands; the second starts 66 rows down and must be blank. The rows
  // between them are not checked, which leaves room for small differences in font height.
  EXPECT_GT(uitest::inkPixels(image, memo.adjusted(0, 0, 0, -2 * lineHeight)), 200);
  EXPECT_EQ(uitest::inkPixels(image, memo.adjusted(0, 3 * lineHeight, 0, 0)), 0);
  // The inset of 4 leaves out the button's border, so that only the caption counts as ink.
  EXPECT_GT(uitest::inkPixels(image, button.adjusted(4, 4, -4, -4)), 20);
}

}  // namespace
}  // namespace errotest
