// Widget rendering.
#include "Screenshot.h"

#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QWidget>

namespace ui {

QImage renderWidget(QWidget& widget) {
  widget.ensurePolished();
  // A hidden widget's layout may not have run yet; activating it gives the children their places.
  if (!widget.isVisible() && widget.layout()) widget.layout()->activate();
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, which would show wherever the widget paints nothing.
  image.fill(Qt::transparent);
  widget.render(&image);
  return image;
}

bool saveScreenshot(QWidget& widget, const QString& path) {
  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath())) return false;
  return renderWidget(widget).save(path, "PNG");
}

}  // namespace ui
