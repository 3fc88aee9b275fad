// The white tool bar strip across the top of the product's forms and small dialogs: a panel
// with a 5-pixel margin, the tool bar and a bottom line.
#pragma once

#include <QString>

namespace ui {

class AlignLayout;
class SpeedButton;
class Bevel;
class Panel;
class ToolBar;

struct ToolBarStrip {
  Panel* Panel_ToolBar = nullptr;
  Panel* Panel_TopToolBar = nullptr;
  ToolBar* ToolBar1 = nullptr;
  Bevel* Bevel_Panel = nullptr;
  Panel* Panel_Separator_1 = nullptr;  // only when asked for

  // Hands the four parts to the form members that carry their designer names.
  void assignTo(Panel*& toolBar, Panel*& topToolBar, ToolBar*& bar, Bevel*& bevel) const {
    toolBar = Panel_ToolBar;
    topToolBar = Panel_TopToolBar;
    bar = ToolBar1;
    bevel = Bevel_Panel;
  }
};

struct ToolBarStripOptions {
  int toolBarHeight = 30;
  int buttonWidth = 70;
  int buttonHeight = 26;
  bool separator = false;  // a white 1 x 26 panel at the start of the tool bar
};

// Builds the strip docked at the top of `layout` (the form's own layout).
ToolBarStrip buildToolBarStrip(AlignLayout* layout, const ToolBarStripOptions& options = {});

// A flat button of the tool bar with its designer name, caption and glyph (a standard pixmap of
// the style), in the bold navy font, added at the tool bar's default button size.
SpeedButton* addToolButton(ToolBar* bar, const char* name, const QString& caption,
                           int standardPixmap);

}  // namespace ui
