// Test support: what a person could not read on a window. Every caption of a label, button,
// check box or radio button and every grid title is measured in its control's font against the
// room its control leaves it (and against the part of the control that its parents and the
// controls stacked over it leave in sight); every grid with rows must show its title row and
// its first row, and fill its room while rows are left to read.
#pragma once

#include <QString>
#include <vector>

class QWidget;

namespace uitest {

struct CutText {
  QString control;  // "Form.Component"
  QString text;
  QString why;  // "needs 72 px, has 64", "covered or clipped", "no title row"...
};

struct LegibilityOptions {
  // Values of bound labels are data: a long one may be cut as the designer's width cuts it.
  bool boundValues = false;
};

// The findings on `window` (shown, or at least laid out); empty when everything can be read.
std::vector<CutText> findCutTexts(QWidget& window, const LegibilityOptions& options = {});

// One line per finding, for a test's failure message.
QString describe(const std::vector<CutText>& findings);

}  // namespace uitest
