// Library-wide state kept by the single base forms: the name of the single form shown last
// and whether a single form has ever been created.
#pragma once

#include <QString>

namespace entrega::forms {

// The component name of the single form shown last; empty at library start, cleared when any
// single form is destroyed.
QString currentFormName();
void setCurrentFormName(const QString& name);
// Set whenever a single form is created; never reset while the library is loaded.
bool formCreated();
void setFormCreated();
// Library unload: the name is cleared (and, for a fresh start, the flag too).
void resetFormState();

}  // namespace entrega::forms
