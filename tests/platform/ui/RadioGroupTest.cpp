// The radio group: the chosen index, the buttons' names, one tab stop on the chosen item, and
// the choice made by the user (click or arrow key) reported while one set by code is not.
#include "UiTestSupport.h"

#include "platform/ui/Components.h"
#include "platform/ui/Form.h"
#include "platform/ui/RadioGroup.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

// Drives a radio group of two items in a shown form and checks its index, its focus stops and its
// clicked signal. The line edit is created before the group, so selectNext goes back and forth
// between the edit and the chosen item. The fixture counts clicked emissions in clicks, which
// tells a user's choice from one made by code.
class RadioGroupTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    edit = new QLineEdit(&form);
    group = ui::make<ui::RadioGroup>(&form, "rgOperacao");
    group->setItems({QStringLiteral("Saída"), QStringLiteral("Estorno")});
    group->setColumns(2);
    group->setItemIndex(0);
    group->move(0, 30);
    group->resize(200, 40);
    QObject::connect(group, &ui::RadioGroup::clicked, [this] { ++clicks; });
    // Focus and key tests need an active window, so the form is shown once its controls are
    // complete.
    uitest::showAndActivate(form);
  }
  ui::Form form;
  QLineEdit* edit;
  ui::RadioGroup* group;
  int clicks = 0;
};

TEST_F(RadioGroupTest, ItemsAreNamedAfterTheGroupAndStandSideBySide) {
  ASSERT_EQ(group->count(), 2);
  // The name is the group's name, an underscore and the index from zero, so the second item is
  // rgOperacao_1.
  EXPECT_EQ(ui::findComponent<QRadioButton>(&form, "rgOperacao_1"), group->button(1));
  EXPECT_EQ(group->button(1)->text(), "Estorno");
  EXPECT_EQ(group->button(0)->y(), group->button(1)->y());
  EXPECT_LT(group->button(0)->x(), group->button(1)->x());
}

TEST_F(RadioGroupTest, OnlyTheChosenItemIsATabStop) {
  edit->setFocus();
  form.selectNext();
  EXPECT_TRUE(group->button(0)->hasFocus());
  form.selectNext();
  EXPECT_TRUE(edit->hasFocus()) << "the other item is skipped";
  // The edit has the focus here, so the next stop shows that the tab stop moved to button 1.
  group->setItemIndex(1);
  form.selectNext();
  EXPECT_TRUE(group->button(1)->hasFocus());
  EXPECT_EQ(clicks, 0) << "a choice made by code is not a click";
}

TEST_F(RadioGroupTest, TheUserChoosesByClickOrArrow) {
  QTest::mouseClick(group->button(1), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
  EXPECT_EQ(group->itemIndex(), 1);
  EXPECT_EQ(clicks, 1);
  // The arrow relies on the click above having left the focus on button 1.
  uitest::press(form, Qt::Key_Left);
  EXPECT_EQ(group->itemIndex(), 0);
  EXPECT_EQ(clicks, 2);
  // An index of -1 clears the choice, even after the user has made one.
  group->setItemIndex(-1);
  EXPECT_EQ(group->itemIndex(), -1);
}

}  // namespace
