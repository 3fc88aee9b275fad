// Tool bar strip.
#include "ToolBarStrip.h"

#include "AlignLayout.h"
#include "Components.h"
#include "Controls.h"

#include <QStyle>

namespace ui {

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
  button->setIcon(bar->style()->standardIcon(QStyle::StandardPixmap(standardPixmap)));
  setToolButtonFont(button);
  bar->addButton(button);
  return button;
}

}  // namespace ui
