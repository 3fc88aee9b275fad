// The Enter key as a field-to-field key, for the key preview of the base forms and the small
// OK/Cancel dialogs. The variants differ only in what a memo and a form without a focused
// control do with it.
#pragma once

#include <QChar>

class QWidget;

namespace ui {

class Form;

struct EnterRules {
  bool memoKeepsEnter = false;     // a multi-line editor receives Enter (a new line)
  bool passWithoutFocus = false;   // with no focused control the key passes unchanged
  bool ignoreMoveFailure = false;  // a failing move to the next control is dropped quietly
};

// For key '\r' only: in a data grid, select the next column (after the last, the first) and
// leave the key to the grid; otherwise swallow it (key set to 0) and move the focus to the next
// control in tab order.
void enterNavigation(Form& form, QChar& key, const EnterRules& rules);

// A multi-line text editor (plain or rich text, or a descendant).
bool isMemo(const QWidget* control);

}  // namespace ui
