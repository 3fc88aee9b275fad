// Named components: creation with a designer name, lookup by name and by path.
#include "UiTestSupport.h"
#include "platform/ui/Components.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace {

// Checks that components created with a parent and a name can be found again below a form, either
// by type and name or by dotted path. A path may begin with the form's own name or beneath it and
// may leave out parents in between: Panel1 can be skipped on the way to Word_Search, and
// componentPath itself gives that short form. A failed lookup returns null, whereas requirePath
// throws with the path in its message.
TEST(Components, FoundByNameAndByPath) {
  QWidget form;
  form.setObjectName("F_Pesquisa");
  auto* panel = ui::make<QWidget>(&form, "Panel1");
  auto* edit = ui::make<QLineEdit>(panel, "Word_Search");
  auto* label = ui::make<QLabel>(&form, "Label1", QStringLiteral("Modo de Pesquisa:"));
  auto* menu = ui::make<QMenu>(&form, "PopupMenu1");
  auto* item = ui::make<QAction>(menu, "OK1");

  EXPECT_EQ(label->text(), QStringLiteral("Modo de Pesquisa:"));
  EXPECT_EQ(ui::findComponent<QLineEdit>(&form, "Word_Search"), edit);
  EXPECT_EQ(ui::findComponent<QLabel>(&form, "Word_Search"), nullptr) << "wrong type";
  EXPECT_EQ(ui::findComponent<QAction>(&form, "OK1"), item);
  EXPECT_EQ(ui::resolvePath("F_Pesquisa.Panel1.Word_Search", &form), edit);
  EXPECT_EQ(ui::resolvePath("F_Pesquisa.Word_Search", &form), edit);
  EXPECT_EQ(ui::resolve<QLineEdit>("Panel1.Word_Search", &form), edit);
  EXPECT_EQ(ui::resolvePath("F_Pesquisa.Nada", &form), nullptr);
  EXPECT_EQ(ui::componentPath(edit), QStringLiteral("F_Pesquisa.Word_Search"));
}

TEST(Components, PathsStartAtATopLevelWindow) {
  QWidget form;
  form.setObjectName("F_Saida_Material");
  auto* edit = ui::make<QLineEdit>(&form, "Edit7");
  form.show();
  // No root is passed, so the first segment has to match the object name of a top-level window.
  EXPECT_EQ(ui::resolvePath("F_Saida_Material.Edit7"), edit);
  try {
    ui::requirePath("F_Saida_Material.EdtAno");
    ADD_FAILURE() << "a missing component must raise";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("F_Saida_Material.EdtAno"), std::string::npos);
  }
}

}  // namespace
