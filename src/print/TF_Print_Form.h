// TF_Print_Form: the base of the report-parameter dialogs. A tool bar with "&Visualiza"
// (preview), "&Imprime" (print) and "&Sair"; the two report buttons run the derived dialog's
// report through a guarded click that ignores a second click while a report is being produced;
// Enter moves between the dialog's fields; the report buttons follow the user's print right.
#pragma once

#include "platform/ui/Form.h"

#include <functional>

class QAction;
class QFrame;
class QMenu;

namespace ui {
class Bevel;
class Panel;
class SpeedButton;
class ToolBar;
}  // namespace ui

namespace entrega {

class TF_Print_Form : public ui::Form {
  Q_OBJECT
 public:
  explicit TF_Print_Form(QWidget* parent = nullptr);

  using ClickHandler = std::function<void(QObject* sender)>;

  // Lets pending window events run (the screen behind repaints), keeps the report buttons'
  // handlers (the derived dialog's B_VisualizaClick and B_ImprimeClick) and binds both buttons to
  // the guarded click.
  void FormCreate(QObject* sender) override;
  // The report buttons are enabled only for a user who holds the print right on this dialog.
  void FormShow(QObject* sender) override;
  // Enter: next control, or next column inside a data grid.
  void FormKeyPress(QObject* sender, QChar& key) override;
  virtual void B_SairClick(QObject* sender);
  // Placeholders: a derived dialog overrides them with its own report routine.
  virtual void B_VisualizaClick(QObject* sender);
  virtual void B_ImprimeClick(QObject* sender);

  ui::Panel* Panel_ToolBar;
  ui::Panel* Panel_TopToolBar;
  ui::ToolBar* ToolBar1;
  ui::Bevel* Bevel_Panel;
  ui::SpeedButton* B_Visualiza;
  ui::SpeedButton* B_Imprime;
  QFrame* ToolButton7;
  ui::SpeedButton* B_Sair;
  QMenu* PopupMenu1;
  QAction* Visualiza1;
  QAction* Imprime1;
  QAction* N1;
  QAction* Sair1;

  // True while the handler of a report button runs.
  bool BotaoClicado = false;
  ClickHandler EventoVisualizaFilho;
  ClickHandler EventoImprimeFilho;

 private:
  // The focus leaves the current field first (its exit check may stop the report); a click
  // while a report of this dialog is being produced is ignored silently.
  void clickGuarded(QObject* sender, const ClickHandler& handler);
};

}  // namespace entrega
