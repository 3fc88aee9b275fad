// TF_Print_Form: layout, the guarded report buttons, the print right and the Enter key.
#include "TF_Print_Form.h"

#include "data/SharedRoutines.h"
#include "platform/db/Error.h"
#include "platform/ui/Components.h"
#include "platform/ui/Connect.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EnterNavigation.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/ToolBarStrip.h"

#include <QCoreApplication>
#include <QMenu>
#include <QStyle>

namespace entrega {

namespace {

// Builds the base dialog for report parameters and runs its two report actions through one guarded
// click. The constructor lays out the tool bar and a popup menu whose items click the buttons, so
// menu, shortcut and button share one path. FormCreate must run before the report buttons do
// anything, because only there are they bound to clickGuarded. From there control passes through
// the stored handlers to the virtual click methods, which do nothing here. BotaoClicado is the
// state shared between clicks.
ui::SpeedButton* reportButton(ui::ToolBar* bar, const char* name, const QString& caption,
                              const QString& hint, QStyle::StandardPixmap glyph) {
  auto* button = ui::make<ui::SpeedButton>(bar, name, caption);
  button->setToolTip(hint);
  button->setIcon(bar->style()->standardIcon(glyph));
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  ui::setToolButtonFont(button);
  button->resize(80, 26);
  bar->addControl(button);
  return button;
}

}  // namespace

TF_Print_Form::TF_Print_Form(QWidget* parent) : ui::Form(parent) {
  setWindowTitle(QStringLiteral("Relatorio"));
  setClientSize(467, 199);
  setBorderStyle(ui::BorderStyle::Dialog);
  setPosition(ui::FormPosition::ScreenCenter);
  setKeyPreview(true);

  ui::ToolBarStripOptions strip;
  strip.buttonWidth = 87;
  // Fills Panel_ToolBar, Panel_TopToolBar, ToolBar1 and Bevel_Panel, so it has to come before the
  // first reportButton call, which uses ToolBar1 as parent.
  ui::buildToolBarStrip(alignLayout(), strip)
      .assignTo(Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
  B_Visualiza =
      reportButton(ToolBar1, "B_Visualiza", QStringLiteral("&Visualiza"),
                   QStringLiteral("Exibe o relatório no vídeo"), QStyle::SP_FileDialogContentsView);
  B_Imprime = reportButton(ToolBar1, "B_Imprime", QStringLiteral("&Imprime"),
                           QStringLiteral("Imprime o relatório"), QStyle::SP_DialogSaveButton);
  ToolButton7 = ui::make<QFrame>(ToolBar1, "ToolButton7");
  ToolButton7->setFrameShape(QFrame::VLine);
  ToolButton7->setFrameShadow(QFrame::Sunken);
  ToolButton7->resize(8, 26);
  ToolBar1->addControl(ToolButton7);
  B_Sair = reportButton(ToolBar1, "B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fecha a tela"),
                        QStyle::SP_DialogCloseButton);

  // The menu items carry the buttons' shortcuts and click them.
  PopupMenu1 = ui::make<QMenu>(this, "PopupMenu1");
  Visualiza1 = ui::addMenuItem(PopupMenu1, "Visualiza1", QStringLiteral("&Visualiza"),
                               QKeySequence(Qt::CTRL | Qt::Key_L));
  Imprime1 = ui::addMenuItem(PopupMenu1, "Imprime1", QStringLiteral("&Imprime"),
                             QKeySequence(Qt::CTRL | Qt::Key_P));
  N1 = PopupMenu1->addSeparator();
  N1->setObjectName(QStringLiteral("N1"));
  Sair1 =
      ui::addMenuItem(PopupMenu1, "Sair1", QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
  ui::setPopupMenu(this, PopupMenu1);
  ui::onTriggered(Visualiza1, this, [this] { ui::performClick(B_Visualiza); });
  ui::onTriggered(Imprime1, this, [this] { ui::performClick(B_Imprime); });
  ui::onTriggered(Sair1, this, [this] { ui::performClick(B_Sair); });
  // Bound directly, without the guard: closing does not look at BotaoClicado.
  ui::onClick(B_Sair, this, [this] { B_SairClick(B_Sair); });
}

void TF_Print_Form::FormCreate(QObject* sender) {
  ui::Form::FormCreate(sender);
  QCoreApplication::processEvents();
  // The lambdas call virtual methods, so the derived dialog's overrides are reached. The buttons
  // read these two members at the time of the click, so a handler assigned later takes effect
  // without binding again.
  EventoVisualizaFilho = [this](QObject* s) { B_VisualizaClick(s); };
  EventoImprimeFilho = [this](QObject* s) { B_ImprimeClick(s); };
  ui::onClick(B_Visualiza, this, [this] { clickGuarded(B_Visualiza, EventoVisualizaFilho); });
  ui::onClick(B_Imprime, this, [this] { clickGuarded(B_Imprime, EventoImprimeFilho); });
  BotaoClicado = false;
}

// The order matters. Focus leaves the field before the flag is set, so an exit check that raises
// leaves BotaoClicado false. The flag is tested before Done exists, so a refused second click
// cannot clear the flag of the report still running. Done resets it on return and on an exception
// alike.
void TF_Print_Form::clickGuarded(QObject* sender, const ClickHandler& handler) {
  ui::takeFocusOff(this);
  if (BotaoClicado) db::abortSilently();
  BotaoClicado = true;
  struct Done {
    bool& clicked;
    ~Done() { clicked = false; }
  } done{BotaoClicado};
  // Calling an empty std::function would throw, so a cleared handler makes the button do nothing.
  if (handler) handler(sender);
}

void TF_Print_Form::FormShow(QObject* sender) {
  ui::Form::FormShow(sender);
  // Both buttons depend on the same right, looked up under the object name the dialog has when
  // shown; the constructor sets none.
  B_Imprime->setEnabled(TemPermissao(QStringLiteral("print"), objectName()));
  B_Visualiza->setEnabled(TemPermissao(QStringLiteral("print"), objectName()));
}

void TF_Print_Form::FormKeyPress(QObject* sender, QChar& key) {
  ui::Form::FormKeyPress(sender, key);
  ui::enterNavigation(*this, key, ui::EnterRules{});
}

void TF_Print_Form::B_SairClick(QObject*) {
  Close();
}

void TF_Print_Form::B_VisualizaClick(QObject*) {}

void TF_Print_Form::B_ImprimeClick(QObject*) {}

}  // namespace entrega
