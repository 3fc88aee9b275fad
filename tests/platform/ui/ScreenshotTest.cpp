// Screenshots of widgets on the offscreen platform.
#include "UiTestSupport.h"
#include "platform/ui/Screenshot.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

// Saves widgets with ui::saveScreenshot, reads the picture back to check its size and its dark
// pixels, and checks that a failed save returns false.
TEST(Screenshot, AWidgetNeverShownIsSavedAsAPngWithItsContent) {
  QWidget w;
  w.resize(160, 60);
  w.setStyleSheet("background: white");
  auto* layout = new QVBoxLayout(&w);
  auto* label = new QLabel(QStringLiteral("Entrega de Materiais"), &w);
  label->setStyleSheet("color: black");
  layout->addWidget(label);
  QTemporaryDir dir;
  // The shots folder is not in the new temporary directory, so saving has to create it.
  const QString path = dir.filePath(QStringLiteral("shots/form.png"));
  ASSERT_TRUE(ui::saveScreenshot(w, path));
  const QImage image(path);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(160, 60));
  int dark = 0;
  // With black text on white, a blank picture would count 0 dark pixels.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 100;
  EXPECT_GT(dark, 20) << "the label's text is drawn";
}

TEST(Screenshot, AnUnwritablePathFails) {
  QWidget w;
  w.resize(10, 10);
  // Directories cannot be created under /proc, so the save has to fail.
  EXPECT_FALSE(ui::saveScreenshot(w, QStringLiteral("/proc/none/x.png")));
}

}  // namespace
