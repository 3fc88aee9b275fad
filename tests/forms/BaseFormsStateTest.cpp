// Library-wide state of the single base forms: the current form name follows the single form
// shown last and is cleared by any destruction; the form-created flag is set after the pending
// events of the creation have run.
#include "SampleForms.h"
#include "UiTestSupport.h"
#include "forms/FormState.h"

#include <QTimer>

namespace {

using formstest::Sample1;
using formstest::Sample5;

// Checks two values that entrega::forms keeps outside the forms, the current form name and the
// form-created flag, while sample forms are created, shown, hidden and destroyed. Because these
// values outlive a form, SetUp resets them after the base class has set up, so that no test
// depends on what an earlier one left behind.
class BaseFormState : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    entrega::forms::resetFormState();
  }
};

TEST_F(BaseFormState, CurrentFormNameFollowsTheLastShownAndClearsOnAnyDestruction) {
  EXPECT_EQ(entrega::forms::currentFormName(), QString());
  auto a = ui::createForm<Sample1>("F_Saida_Material");
  auto b = ui::createForm<Sample5>("F_Etiqueta");
  EXPECT_EQ(entrega::forms::currentFormName(), QString()) << "creation alone does not name it";
  a->show();
  EXPECT_EQ(entrega::forms::currentFormName(), QStringLiteral("F_Saida_Material"));
  b->show();
  EXPECT_EQ(entrega::forms::currentFormName(), QStringLiteral("F_Etiqueta"));
  a->hide();
  a->show();
  EXPECT_EQ(entrega::forms::currentFormName(), QStringLiteral("F_Saida_Material"));
  b.reset();
  EXPECT_EQ(entrega::forms::currentFormName(), QString())
      << "cleared although F_Saida_Material is open";
  EXPECT_TRUE(a->isVisible());
}

TEST_F(BaseFormState, AFormFreedByItsOwnCloseClearsTheName) {
  // Ownership is given up because Release frees the form; a smart pointer still holding it would
  // free it again.
  auto* form = ui::createForm<Sample5>("F_Etiqueta").release();
  form->show();
  EXPECT_EQ(entrega::forms::currentFormName(), QStringLiteral("F_Etiqueta"));
  form->Release();
  uitest::flushDeletes();
  EXPECT_EQ(entrega::forms::currentFormName(), QString());
}

template <class Form>
void checkCreatedFlag() {
  // Without this the second call would start with the flag that the first one left set.
  entrega::forms::resetFormState();
  bool ran = false;
  // Starts as true, so a false afterwards can only have been read by the timer callback.
  bool flagDuringCreation = true;
  // A zero timer fires only when events are processed, which here happens inside createForm.
  QTimer::singleShot(0, [&] {
    ran = true;
    flagDuringCreation = entrega::forms::formCreated();
  });
  EXPECT_FALSE(entrega::forms::formCreated());
  auto form = ui::createForm<Form>();
  EXPECT_TRUE(ran) << "pending events run during the creation";
  EXPECT_FALSE(flagDuringCreation) << "the flag is set after them";
  EXPECT_TRUE(entrega::forms::formCreated());
  form.reset();
  EXPECT_TRUE(entrega::forms::formCreated()) << "never reset by a destruction";
}

TEST_F(BaseFormState, FormCreatedIsSetAfterThePendingEvents) {
  checkCreatedFlag<Sample1>();
  checkCreatedFlag<Sample5>();
}

}  // namespace
