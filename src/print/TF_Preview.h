// TF_Preview: the library's full-screen preview of a banded report. The report engine's page
// viewer under a tool bar (exit, print, page navigation with a page box, zoom), a context menu
// with shortcuts, the viewer's status line, and keyboard scrolling from the page box. The report
// is generated when the page box first takes the focus, which happens as the window opens.
#pragma once

#include "platform/ui/Form.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;

namespace report {
class Report;
class Viewer;
}  // namespace report

namespace ui {
class Bevel;
class Panel;
class SpeedButton;
class TNumEdit;
class ToolBar;
}  // namespace ui

namespace entrega {

class TF_Preview : public ui::Form {
  Q_OBJECT
 public:
  explicit TF_Preview(QWidget* parent = nullptr);

  // Shows `Report` (its data open, its device the screen) modally; returns when the window
  // closes. The caller owns the window and releases it afterwards.
  void Execute(report::Report& Report);

  void FormShow(QObject* sender) override;
  void NumEdit1Enter(QObject* sender);
  void NumEdit1Exit(QObject* sender);
  void NumEdit1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
  void SpeedButton3Click(QObject* sender);
  void SpeedButton4Click(QObject* sender);
  void SpeedButton5Click(QObject* sender);
  void SpeedButton6Click(QObject* sender);
  void ppViewer1PageChange(QObject* sender);
  void ppViewer1StatusChange(QObject* sender);
  void AdrockComboBox1Change(QObject* sender);
  void B_ImprimeClick(QObject* sender);
  void B_SairClick(QObject* sender);
  void Imprime1Click(QObject* sender);
  void Irparapgina1Click(QObject* sender);
  void Zoom1Click(QObject* sender);
  void Sair1Click(QObject* sender);

  ui::ToolBar* ToolBar1;
  ui::Bevel* Bevel1;
  ui::SpeedButton* B_Sair;
  ui::SpeedButton* B_Imprime;
  QFrame* ToolButton7;
  ui::Panel* Panel4;
  ui::Panel* Panel2;
  QLabel* Label2;
  ui::SpeedButton* SpeedButton3;
  ui::SpeedButton* SpeedButton4;
  ui::TNumEdit* NumEdit1;
  ui::SpeedButton* SpeedButton5;
  ui::SpeedButton* SpeedButton6;
  ui::Panel* Panel3;
  QLabel* Label3;
  QComboBox* AdrockComboBox1;
  report::Viewer* ppViewer1;
  ui::Panel* Panel1;
  QLabel* L_Status;
  QMenu* PopupMenu1;
  QAction* Imprime1;
  QAction* N1;
  QAction* Irparapgina1;
  QAction* Zoom1;
  QAction* N3;
  QAction* Sair1;

  // The report has been generated into the viewer during the current showing.
  bool Executed = false;

 private:
  void buildToolBar();
  void buildMenu();
  void bindHandlers();
  // The viewer's vertical scroll position at the bottom of the page shown.
  int bottom() const;
};

extern TF_Preview* F_Preview;

}  // namespace entrega
