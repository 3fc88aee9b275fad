// Pictures of widgets, also on the offscreen platform: for documentation and for tests.
#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace ui {

// Renders `widget` (shown or not) with its children.
QImage renderWidget(QWidget& widget);
// Saves the rendering as a PNG file, creating the folder; false when it cannot be written.
bool saveScreenshot(QWidget& widget, const QString& path);

}  // namespace ui
