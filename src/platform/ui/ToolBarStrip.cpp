// Tool bar strip.
#include "ToolBarStrip.h"

#include "AlignLayout.h"
#include "Components.h"
#include "Controls.h"

#include <QHash>
#include <QIcon>
#include <QStyle>

namespace ui {

namespace {

// A style's standard icons, decoded once: the style decodes their image files anew on every
// request, and forms created for each action (the password dialog of every delivery) ask for
// the same few. The cache is a child of the style, so it goes with it.
class StandardIcons : public QObject {
 public:
  static constexpr const char* kName = "entrega_standard_icons";

  static QIcon of(QStyle* style, QStyle::StandardPixmap pixmap) {
    auto* cache = static_cast<StandardIcons*>(
        style->findChild<QObject*>(QLatin1String(kName), Qt::FindDirectChildrenOnly));
    if (!cache) cache = new StandardIcons(style);
    auto it = cache->icons_.constFind(pixmap);
    if (it == cache->icons_.constEnd())
      it = cache->icons_.insert(pixmap, style->standardIcon(pixmap));
    return *it;
  }

 private:
  explicit StandardIcons(QStyle* style) : QObject(style) { setObjectName(QLatin1String(kName)); }
  QHash<int, QIcon> icons_;
};

}  // namespace

ToolBarStrip buildToolBarStrip(AlignLayout* layout, const ToolBarStripOptions& options) {
  QWidget* form = layout->parentWidget();
  ToolBarStrip s;
  s.Panel_ToolBar = make<Panel>(form, "Panel_ToolBar");
  s.Panel_ToolBar->setColor(Qt::white);
  s.Panel_ToolBar->resize(form->width(), 37);
  layout->addWidget(s.Panel_ToolBar, Align::Top);

  AlignLayout* strip = s.Panel_ToolBar->alignLayout();
  s.Panel_TopToolBar = make<Panel>(s.Panel_ToolBar, "Panel_TopToolBar");
  s.Panel_TopToolBar->setColor(Qt::white);
  s.Panel_TopToolBar->resize(form->width(), 5);
  strip->addWidget(s.Panel_TopToolBar, Align::Top);

  s.ToolBar1 = make<ToolBar>(s.Panel_ToolBar, "ToolBar1");
  s.ToolBar1->resize(form->width(), options.toolBarHeight);
  s.ToolBar1->setButtonSize(QSize(options.buttonWidth, options.buttonHeight));
  strip->addWidget(s.ToolBar1, Align::Top);

  s.Bevel_Panel = make<Bevel>(s.Panel_ToolBar, "Bevel_Panel");
  s.Bevel_Panel->resize(form->width(), 3);
  strip->addWidget(s.Bevel_Panel, Align::Bottom);

  if (options.separator) {
    s.Panel_Separator_1 = make<Panel>(s.ToolBar1, "Panel_Separator_1");
    s.Panel_Separator_1->setColor(Qt::white);
    s.Panel_Separator_1->resize(1, 26);
    s.ToolBar1->addControl(s.Panel_Separator_1);
  }
  return s;
}

SpeedButton* addToolButton(ToolBar* bar, const char* name, const QString& caption,
                           int standardPixmap) {
  auto* button = make<SpeedButton>(bar, name, caption);
  button->setIcon(StandardIcons::of(bar->style(), QStyle::StandardPixmap(standardPixmap)));
  setToolButtonFont(button);
  bar->addButton(button);
  return button;
}

}  // namespace ui
