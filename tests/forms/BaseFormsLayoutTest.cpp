// The base forms' components, texts and sizes, family by family, and the form's context menu.
#include "SampleForms.h"
#include "UiTestSupport.h"
#include "forms/TF_Global_Form.h"
#include "forms/TF_Global_Form5.h"
#include "platform/ui/Components.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FontPolicy.h"
#include "platform/ui/Hooks.h"

#include <QAction>
#include <QFontInfo>
#include <QMenu>

namespace {

// Builds a form of each family at its designed client size, finds its components by object name
// and compares their geometry, colours, texts and flags. Expected holds what differs between the
// families; values they share are written out in checkLayout, which the two family tests call with
// their own numbers. The remaining tests look at the global base forms without showing them and
// send a context menu event to a shown form.
struct Expected {
  QSize client;
  QSize exitButton;
  QString exitHint;
  Qt::ToolButtonStyle exitStyle;
  QString menuCaption;
  bool separator;
};

template <class Form>
void checkLayout(const Expected& e) {
  auto form = ui::createForm<Form>();
  // The sample constructor sets 500 x 400, so the caller's client size is applied before the bars
  // are measured.
  form->setClientSize(e.client.width(), e.client.height());
  uitest::showAndActivate(*form);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("<Inserir um Título>"));
  EXPECT_TRUE(form->keyPreview());
  // "MS Sans Serif" 8 as the screen font policy draws it.
  EXPECT_EQ(form->font(), ui::designerFont(QStringLiteral("MS Sans Serif"), 8));
  EXPECT_EQ(QFontInfo(form->font()).family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(form->font().pixelSize(), 10);
  const Qt::WindowFlags flags = form->windowFlags();
  EXPECT_FALSE(flags & Qt::MSWindowsFixedSizeDialogHint) << "resizable";
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);

  auto* strip = ui::findComponent<ui::Panel>(form.get(), "Panel_ToolBar");
  auto* top = ui::findComponent<ui::Panel>(form.get(), "Panel_TopToolBar");
  auto* bar = ui::findComponent<ui::ToolBar>(form.get(), "ToolBar1");
  auto* bevel = ui::findComponent<ui::Bevel>(form.get(), "Bevel_Panel");
  // The pointers are used from here on. On a null one ASSERT_TRUE returns from this helper only,
  // and the calling test has nothing left to do.
  ASSERT_TRUE(strip && top && bar && bevel);
  // The strip is 37 high: the top panel takes rows 0 to 4, the tool bar 5 to 34 and the bevel 34
  // to 36. Bar and bevel therefore share row 34, and the bevel ends at the strip's bottom edge.
  EXPECT_EQ(strip->geometry(), QRect(0, 0, form->width(), 37));
  EXPECT_EQ(strip->color(), QColor(Qt::white));
  EXPECT_EQ(top->parentWidget(), strip);
  EXPECT_EQ(top->geometry(), QRect(0, 0, form->width(), 5));
  EXPECT_EQ(top->color(), QColor(Qt::white));
  EXPECT_EQ(bar->parentWidget(), strip);
  EXPECT_EQ(bar->geometry(), QRect(0, 5, form->width(), 30));
  EXPECT_EQ(bevel->geometry(), QRect(0, 34, form->width(), 3));
  auto* separator = ui::findComponent<ui::Panel>(form.get(), "Panel_Separator_1");
  // Compared both ways: family 1 must not have a separator and family 5 must have one.
  EXPECT_EQ(separator != nullptr, e.separator);
  if (separator) {
    EXPECT_EQ(separator->size(), QSize(1, 26));
    EXPECT_EQ(separator->parentWidget(), bar);
  }

  auto* exit = ui::findComponent<ui::SpeedButton>(form.get(), "B_Sair");
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->parentWidget(), bar);
  EXPECT_EQ(exit->text(), QStringLiteral("&Sair"));
  EXPECT_EQ(exit->size(), e.exitButton);
  EXPECT_EQ(exit->toolTip(), e.exitHint);
  EXPECT_EQ(exit->toolButtonStyle(), e.exitStyle);
  EXPECT_TRUE(exit->font().bold());
  EXPECT_EQ(exit->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
  // A click on the button must not take the focus away from the field being edited.
  EXPECT_EQ(exit->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(exit->autoRaise()) << "flat";
  EXPECT_FALSE(exit->icon().isNull()) << "glyph";
  if (separator) {
    EXPECT_LT(separator->x(), exit->x()) << "the separator comes first";
  }

  auto* menu = ui::findComponent<QMenu>(form.get(), "PopupMenu3");
  auto* item = ui::findComponent<QAction>(form.get(), "Sair1");
  ASSERT_TRUE(menu && item);
  EXPECT_EQ(ui::popupMenu(form.get()), menu);
  EXPECT_EQ(menu->actions(), QList<QAction*>{item});
  EXPECT_EQ(item->text(), e.menuCaption);
  EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_Escape));
}

TEST(BaseFormLayout, Family1) {
  checkLayout<formstest::Sample1>({QSize(400, 212), QSize(80, 26), "Cerra la pantalla",
                                   Qt::ToolButtonTextBesideIcon, "&Salir", false});
}

TEST(BaseFormLayout, Family5) {
  checkLayout<formstest::Sample5>({QSize(398, 210), QSize(65, 26), "Fechar a tela",
                                   Qt::ToolButtonTextUnderIcon, "&Sair", true});
}

TEST(BaseFormLayout, GlobalBasesHaveTheirDesignedSizeFixedBorderAndFontColour) {
  entrega::TF_Global_Form f1;
  entrega::TF_Global_Form5 f5;
  EXPECT_EQ(f1.size(), QSize(400, 212));
  EXPECT_EQ(f5.size(), QSize(398, 210));
  EXPECT_TRUE(f1.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
  EXPECT_TRUE(f5.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
  EXPECT_FALSE(f1.keyPreview());
  EXPECT_EQ(f5.palette().color(QPalette::WindowText), QColor(Qt::white));
  formstest::Sample5 single5;
  // The single form of family 5 does not keep the white font colour of its global base.
  EXPECT_EQ(single5.palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_EQ(f1.position(), ui::FormPosition::ScreenCenter);
  EXPECT_EQ(f5.position(), ui::FormPosition::ScreenCenter);
}

TEST(BaseFormLayout, ARightClickOnTheFormShowsItsMenu) {
  auto form = ui::createForm<formstest::Sample1>();
  uitest::showAndActivate(*form);
  // The point lies clear of the sample controls: the edits end at x = 110, the tool bar strip ends
  // at y = 37 and the grids start at y = 210.
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(300, 100),
                          form->mapToGlobal(QPoint(300, 100)));
  QCoreApplication::sendEvent(form.get(), &event);
  EXPECT_TRUE(form->PopupMenu3->isVisible());
  // Closes the popup while the form that owns it still exists.
  form->PopupMenu3->hide();
}

}  // namespace
