// Enter-key navigation.
#include "EnterNavigation.h"

#include "DataGrid.h"
#include "Form.h"

#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

// Turns Enter into a move to the next grid column or control; a focused grid is handled before the
// rules are looked at.
bool isMemo(const QWidget* control) {
  return qobject_cast<const QPlainTextEdit*>(control) || qobject_cast<const QTextEdit*>(control);
}

void enterNavigation(Form& form, QChar& key, const EnterRules& rules) {
  if (key != QChar(13)) return;
  QWidget* active = form.activeControl();
  if (auto* grid = qobject_cast<DataGrid*>(active)) {
    // Of 4 columns, index 1 goes to 2 and index 3 back to 0.
    const int next =
        grid->selectedIndex() < grid->columnCount() - 1 ? grid->selectedIndex() + 1 : 0;
    grid->setSelectedIndex(next);
    return;
  }
  if (rules.memoKeepsEnter && isMemo(active)) return;
  if (!active && rules.passWithoutFocus) return;
  // Cleared before the move, so the key is swallowed even if selectNext throws.
  key = QChar();
  if (!rules.ignoreMoveFailure) {
    form.selectNext();
    return;
  }
  try {
    form.selectNext();
  } catch (...) {
  }
}

}  // namespace ui
