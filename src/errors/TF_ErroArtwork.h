// Pictures of the error dialog, drawn at run time: the background of the whole dialog and the
// message icon.
#pragma once

#include <QImage>
#include <QSize>

namespace entrega {

// The background: a blue band at the left, a thin frame and a line above the OK button.
QImage erroBackground(const QSize& size);
// The message icon: a red disc with an exclamation mark, on a transparent ground.
QImage erroIcon(const QSize& size);

}  // namespace entrega
