// Library-wide form state.
#include "FormState.h"

namespace entrega::forms {

namespace {
// Keeps the shown form's name and the created flag in function-local statics, built on first use,
// so callers depend on no initialization order between files.
QString& name() {
  static QString n;
  return n;
}
bool& created() {
  static bool c = false;
  return c;
}
}  // namespace

QString currentFormName() {
  return name();
}
void setCurrentFormName(const QString& n) {
  name() = n;
}
bool formCreated() {
  return created();
}
void setFormCreated() {
  created() = true;
}

void resetFormState() {
  name().clear();
  created() = false;
}

}  // namespace entrega::forms
