// TF_Preview: layout of the tool bar, viewer and status line, the menu, and the handlers.
#include "TF_Preview.h"

#include "platform/db/Format.h"
#include "platform/report/Viewer.h"
#include "platform/ui/AlignLayout.h"
#include "platform/ui/Components.h"
#include "platform/ui/Connect.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/TNumEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>

namespace entrega {

// Shows a report in a modal preview window with page navigation, zoom and printing. Execute hands
// the report to the viewer and opens the window; the page box NumEdit1 then takes the focus, and
// its first entry generates the pages. That box is also the keyboard centre: its key handler
// scrolls the viewer and turns pages, which is why the viewer takes no focus and the zoom combo
// gives the focus back. The viewer's signals run the other way and refresh the page box and the
// status line. The Executed flag keeps generation to once per showing.
TF_Preview* F_Preview = nullptr;

namespace {

constexpr int kPageStep = 10;  // Page Up and Page Down scroll this many steps

// The zoom items, in the order of the combo.
struct ZoomItem {
  // UTF-8 text, decoded with fromUtf8 when the combo is filled.
  const char* text;
  report::Viewer::ZoomMode mode;
  // Read only in Percentage mode; the two fitting modes leave it 0.
  int percent;
};

// The combo's index is used directly as the index into this table, so the combo must be filled
// from it in the same order. Page width has to stay first: FormShow selects index 0 to match the
// mode the constructor gives the viewer.
constexpr ZoomItem kZoomItems[] = {
    {"Largura da Página", report::Viewer::ZoomMode::PageWidth, 0},
    {"Página Inteira", report::Viewer::ZoomMode::WholePage, 0},
    {"Tamanho Normal", report::Viewer::ZoomMode::Percentage, 100},
    {"10%", report::Viewer::ZoomMode::Percentage, 10},
    {"25%", report::Viewer::ZoomMode::Percentage, 25},
    {"50%", report::Viewer::ZoomMode::Percentage, 50},
    {"75%", report::Viewer::ZoomMode::Percentage, 75},
    {"100%", report::Viewer::ZoomMode::Percentage, 100},
    {"150%", report::Viewer::ZoomMode::Percentage, 150},
};

QColor navy() {
  return QColor(0, 0, 128);
}

// The 65 x 50 size matches the button size set on ToolBar1 in buildToolBar; change the two
// together.
ui::SpeedButton* bigButton(QWidget* parent, const char* name, const QString& caption,
                           const QString& hint, QStyle::StandardPixmap glyph) {
  auto* b = ui::make<ui::SpeedButton>(parent, name, caption);
  b->setToolTip(hint);
  b->setIcon(parent->style()->standardIcon(glyph));
  b->setIconSize(QSize(24, 24));
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  ui::setToolButtonFont(b);
  b->resize(65, 50);
  return b;
}

// Each button is 23 pixels wide, so the x values in buildToolBar place them side by side: the
// first at 4 ends at 27, where the second starts.
ui::SpeedButton* pageButton(QWidget* parent, const char* name, const QString& hint,
                            QStyle::StandardPixmap glyph, int x) {
  auto* b = ui::make<ui::SpeedButton>(parent, name);
  b->setToolTip(hint);
  b->setIcon(parent->style()->standardIcon(glyph));
  b->setGeometry(x, 22, 23, 22);
  return b;
}

// The geometry is set here, before any caption is added, because groupCaption derives its own
// width from the panel's.
ui::Panel* loweredPanel(QWidget* parent, const char* name, const QRect& geometry) {
  auto* p = ui::make<ui::Panel>(parent, name);
  p->setFrameShape(QFrame::Panel);
  p->setFrameShadow(QFrame::Sunken);
  p->setGeometry(geometry);
  return p;
}

// The parent must already have its final size: the label takes its width less a 6-pixel margin on
// each side, so 158 pixels in the 170-pixel paging panel. It does not follow later resizing.
QLabel* groupCaption(QWidget* parent, const char* name, const QString& text) {
  auto* l = ui::make<QLabel>(parent, name);
  l->setText(text);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, navy());
  l->setPalette(p);
  l->setGeometry(6, 3, parent->width() - 12, 16);
  return l;
}

}  // namespace

// The order matters: the menu and handlers use the controls built before them, and the focus is
// requested last, once NumEdit1Enter is bound, since that handler generates the report.
TF_Preview::TF_Preview(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("F_Preview"));
  setWindowTitle(QStringLiteral("Visualização"));
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  setBorderStyle(ui::BorderStyle::Sizeable);
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  // The size and the centring apply when the user restores the window, which opens maximized.
  setClientSize(979, 692);
  setPosition(ui::FormPosition::ScreenCenter);
  setWindowState(Qt::WindowMaximized);

  buildToolBar();

  Panel1 = ui::make<ui::Panel>(this, "Panel1");
  Panel1->setFixedHeight(15);
  L_Status = ui::make<QLabel>(Panel1, "L_Status");
  L_Status->setText(QStringLiteral("..."));
  QFont bold = L_Status->font();
  bold.setBold(true);
  L_Status->setFont(bold);
  QPalette black = L_Status->palette();
  black.setColor(QPalette::WindowText, Qt::black);
  L_Status->setPalette(black);
  Panel1->alignLayout()->addWidget(L_Status, ui::Align::Client);
  alignLayout()->addWidget(Panel1, ui::Align::Bottom);

  ppViewer1 = ui::make<report::Viewer>(this, "ppViewer1");
  ppViewer1->setBackgroundColor(palette().color(QPalette::Dark));
  ppViewer1->setPageColor(palette().color(QPalette::Base));
  ppViewer1->setDeadSpace(30);
  ppViewer1->setZoomMode(report::Viewer::ZoomMode::PageWidth);
  // The keys work from the page box; the viewer scrolls by wheel and bars only.
  ppViewer1->setFocusPolicy(Qt::NoFocus);
  // Docked last, so the viewer takes the room left between the tool bar with its line and the
  // status panel.
  alignLayout()->addWidget(ppViewer1, ui::Align::Client);

  buildMenu();
  bindHandlers();
  ui::setTabOrder({NumEdit1, AdrockComboBox1});
  NumEdit1->setFocus();  // the first control: it takes the focus as the window opens
}

// Creates the buttons and the two groups first and hands them to the bar at the end; the order of
// the addControl calls sets their order on the bar.
void TF_Preview::buildToolBar() {
  ToolBar1 = ui::make<ui::ToolBar>(this, "ToolBar1");
  ToolBar1->setFixedHeight(55);
  ToolBar1->setButtonSize(QSize(65, 50));
  alignLayout()->addWidget(ToolBar1, ui::Align::Top);
  Bevel1 = ui::make<ui::Bevel>(this, "Bevel1");
  Bevel1->setFixedHeight(2);
  alignLayout()->addWidget(Bevel1, ui::Align::Top);

  B_Sair = bigButton(ToolBar1, "B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                     QStyle::SP_DialogCloseButton);
  B_Imprime = bigButton(ToolBar1, "B_Imprime", QStringLiteral("&Imprime"),
                        QStringLiteral("Imprimir o relatório"), QStyle::SP_DialogSaveButton);
  ToolButton7 = ui::make<QFrame>(ToolBar1, "ToolButton7");
  ToolButton7->setFrameShape(QFrame::VLine);
  ToolButton7->setFrameShadow(QFrame::Sunken);
  ToolButton7->resize(8, 50);

  // Holds both groups as one bar control. Its 318 pixels are the paging group's 170, a gap of 4
  // and the zoom group's 144, so a wider group needs a wider Panel4.
  Panel4 = ui::make<ui::Panel>(ToolBar1, "Panel4");
  Panel4->resize(318, 50);
  Panel2 = loweredPanel(Panel4, "Panel2", QRect(0, 1, 170, 48));
  Label2 = groupCaption(Panel2, "Label2", QStringLiteral("Paginação"));
  SpeedButton3 = pageButton(Panel2, "SpeedButton3", QStringLiteral("Primeira página"),
                            QStyle::SP_MediaSkipBackward, 4);
  SpeedButton4 = pageButton(Panel2, "SpeedButton4", QStringLiteral("Página anterior"),
                            QStyle::SP_MediaSeekBackward, 27);
  NumEdit1 = ui::make<ui::TNumEdit>(Panel2, "NumEdit1");
  NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
  NumEdit1->setAlignment(Qt::AlignHCenter);
  NumEdit1->setDecimals(0);
  // The separators affect only the display: NumEdit1Exit reads the numeric value, not the shown
  // text.
  NumEdit1->setShowSeparator(true);
  QFont bold = NumEdit1->font();
  bold.setBold(true);
  NumEdit1->setFont(bold);
  // Sits between the two pairs of page buttons: it runs from 52 to 118, after the second button's
  // end at 50 and before the third's start at 120.
  NumEdit1->setGeometry(52, 22, 66, 22);
  NumEdit1->setValue(1);
  SpeedButton5 = pageButton(Panel2, "SpeedButton5", QStringLiteral("Próxima página"),
                            QStyle::SP_MediaSeekForward, 120);
  SpeedButton6 = pageButton(Panel2, "SpeedButton6", QStringLiteral("Última página"),
                            QStyle::SP_MediaSkipForward, 143);

  Panel3 = loweredPanel(Panel4, "Panel3", QRect(174, 1, 144, 48));
  Label3 = groupCaption(Panel3, "Label3", QStringLiteral("Zoom"));
  AdrockComboBox1 = ui::make<QComboBox>(Panel3, "AdrockComboBox1");
  AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
  AdrockComboBox1->setEditable(false);
  for (const ZoomItem& item : kZoomItems) AdrockComboBox1->addItem(QString::fromUtf8(item.text));
  AdrockComboBox1->setGeometry(6, 21, 132, 22);

  ToolBar1->addControl(B_Sair);
  ToolBar1->addControl(B_Imprime);
  ToolBar1->addControl(ToolButton7);
  ToolBar1->addControl(Panel4);
}

// The items give the window its shortcuts as well as its context menu. Ctrl+G and Ctrl+Z only move
// the focus, to the page box and the zoom combo, and Escape closes the window through Sair1.
void TF_Preview::buildMenu() {
  PopupMenu1 = ui::make<QMenu>(this, "PopupMenu1");
  Imprime1 = ui::addMenuItem(PopupMenu1, "Imprime1", QStringLiteral("Imprime"),
                             QKeySequence(Qt::CTRL | Qt::Key_P));
  N1 = PopupMenu1->addSeparator();
  N1->setObjectName(QStringLiteral("N1"));
  Irparapgina1 = ui::addMenuItem(PopupMenu1, "Irparapgina1", QStringLiteral("Ir para página ..."),
                                 QKeySequence(Qt::CTRL | Qt::Key_G));
  Zoom1 = ui::addMenuItem(PopupMenu1, "Zoom1", QStringLiteral("Zoom"),
                          QKeySequence(Qt::CTRL | Qt::Key_Z));
  N3 = PopupMenu1->addSeparator();
  N3->setObjectName(QStringLiteral("N3"));
  Sair1 =
      ui::addMenuItem(PopupMenu1, "Sair1", QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape));
  ui::setPopupMenu(this, PopupMenu1);
}

// Each lambda passes the control itself as the sender, so the handlers keep the usual signature
// and can also be called directly, as NumEdit1KeyDown does with NumEdit1Exit.
void TF_Preview::bindHandlers() {
  ui::onClick(B_Sair, this, [this] { B_SairClick(B_Sair); });
  ui::onClick(B_Imprime, this, [this] { B_ImprimeClick(B_Imprime); });
  ui::onClick(SpeedButton3, this, [this] { SpeedButton3Click(SpeedButton3); });
  ui::onClick(SpeedButton4, this, [this] { SpeedButton4Click(SpeedButton4); });
  ui::onClick(SpeedButton5, this, [this] { SpeedButton5Click(SpeedButton5); });
  ui::onClick(SpeedButton6, this, [this] { SpeedButton6Click(SpeedButton6); });
  ui::onTriggered(Imprime1, this, [this] { Imprime1Click(Imprime1); });
  ui::onTriggered(Irparapgina1, this, [this] { Irparapgina1Click(Irparapgina1); });
  ui::onTriggered(Zoom1, this, [this] { Zoom1Click(Zoom1); });
  ui::onTriggered(Sair1, this, [this] { Sair1Click(Sair1); });
  ui::onEnter(NumEdit1, [this] { NumEdit1Enter(NumEdit1); });
  ui::onExit(NumEdit1, [this] { NumEdit1Exit(NumEdit1); });
  ui::onKeyDown(NumEdit1, [this](int& key, Qt::KeyboardModifiers shift) {
    NumEdit1KeyDown(NumEdit1, key, shift);
  });
  // Activated is emitted only for a choice by the user, so setting the index from code does not
  // change the zoom or move the focus.
  ui::connect(AdrockComboBox1, &QComboBox::activated, this,
              [this] { AdrockComboBox1Change(AdrockComboBox1); });
  ui::connect(ppViewer1, &report::Viewer::pageChanged, this,
              [this] { ppViewer1PageChange(ppViewer1); });
  ui::connect(ppViewer1, &report::Viewer::statusChanged, this,
              [this] { ppViewer1StatusChange(ppViewer1); });
}

// The report must be set before the window is shown, because the focus entering NumEdit1 during
// showing generates it. The viewer gets the address of the caller's object, which must stay alive
// while the preview uses it.
void TF_Preview::Execute(report::Report& Report) {
  ppViewer1->setReport(&Report);
  ShowModal();
}

void TF_Preview::FormShow(QObject* sender) {
  ui::Form::FormShow(sender);
  // Cleared on each showing, so a window used again generates its new report instead of keeping
  // the pages of the last one.
  Executed = false;
  // The viewer starts in page-width mode: the combo only shows it.
  const QSignalBlocker quiet(AdrockComboBox1);
  AdrockComboBox1->setCurrentIndex(0);
}

// Runs each time the box gains the focus, including when it returns from the zoom combo; the flag
// lets only the first entry generate.
void TF_Preview::NumEdit1Enter(QObject*) {
  if (Executed) return;
  ppViewer1->generate();
  // Set after generating, so if generate throws, the next entry tries again.
  Executed = true;
}

// Runs when the box loses the focus and when Enter is pressed in it. Moving to the zoom combo
// therefore also goes to the page typed so far.
void TF_Preview::NumEdit1Exit(QObject*) {
  // The box holds a whole number; its shortest text is read back as one.
  ppViewer1->gotoPage(int(db::strToInt(db::floatToStr(NumEdit1->Value()))));
}

// The scroll position that shows the end of the page: content 1200 pixels high in a 700-pixel view
// gives 500.
int TF_Preview::bottom() const {
  return ppViewer1->contentSize().height() - ppViewer1->clientHeight();
}

// Drives the viewer from the page box. Page Up and Page Down scroll within the page first and turn
// it only from its edge; the bars clamp values outside their range, so the steps need no checks
// here.
void TF_Preview::NumEdit1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) {
  QScrollBar* v = ppViewer1->verticalScrollBar();
  QScrollBar* h = ppViewer1->horizontalScrollBar();
  const int step = v->singleStep();
  // Masking to three modifiers ignores the keypad flag, so Ctrl+End on the keypad counts too.
  // Ctrl+Shift+End does not and only scrolls.
  const bool ctrlAlone =
      (shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier;
  // The key goes on to the page box in every case.
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      NumEdit1Exit(sender);
      break;
    case Qt::Key_PageUp:
      if (v->value() != 0) {
        // With a step of 20 this moves 200 pixels; from position 50 the result of -150 is clamped
        // to 0, and the next press turns the page.
        v->setValue(v->value() - kPageStep * step);
      } else {
        ppViewer1->priorPage();
        // Continues at the end of the previous page, as when reading backwards. It must follow
        // priorPage, since bottom() depends on the content then shown.
        v->setValue(bottom());
      }
      break;
    case Qt::Key_PageDown:
      if (v->value() != bottom()) {
        v->setValue(v->value() + kPageStep * step);
      } else {
        ppViewer1->nextPage();
        // The next page starts at its top, whatever position the last one was left at.
        v->setValue(0);
      }
      break;
    case Qt::Key_End:
      if (ctrlAlone)
        ppViewer1->lastPage();
      else
        v->setValue(bottom());
      break;
    case Qt::Key_Home:
      if (ctrlAlone)
        ppViewer1->firstPage();
      else
        v->setValue(0);
      break;
    case Qt::Key_Left:
      h->setValue(h->value() - h->singleStep());
      break;
    case Qt::Key_Right:
      h->setValue(h->value() + h->singleStep());
      break;
    case Qt::Key_Up:
      v->setValue(v->value() - step);
      break;
    case Qt::Key_Down:
      v->setValue(v->value() + step);
      break;
    default:
      break;
  }
}

void TF_Preview::SpeedButton3Click(QObject*) {
  ppViewer1->firstPage();
}

void TF_Preview::SpeedButton4Click(QObject*) {
  ppViewer1->priorPage();
}

void TF_Preview::SpeedButton5Click(QObject*) {
  ppViewer1->nextPage();
}

void TF_Preview::SpeedButton6Click(QObject*) {
  ppViewer1->lastPage();
}

// Keeps the box in step with page changes from buttons and keys. Setting the value starts no jump,
// as only leaving the box or pressing Enter does that.
void TF_Preview::ppViewer1PageChange(QObject*) {
  NumEdit1->setValue(ppViewer1->currentPage());
}

void TF_Preview::ppViewer1StatusChange(QObject*) {
  L_Status->setText(ppViewer1->statusText());
}

// Applies the chosen table entry, either as a fixed percentage or as a mode that fits the page to
// the window.
void TF_Preview::AdrockComboBox1Change(QObject*) {
  const int index = AdrockComboBox1->currentIndex();
  // The combo reports -1 when nothing is selected; the check keeps that, and an index past the
  // table, from reading outside it.
  if (index >= 0 && index < int(std::size(kZoomItems))) {
    const ZoomItem& item = kZoomItems[index];
    if (item.mode == report::Viewer::ZoomMode::Percentage)
      ppViewer1->setZoomPercentage(item.percent);
    else
      ppViewer1->setZoomMode(item.mode);
  }
  // Gives the keys back to the page box, the only control whose handler scrolls and turns pages.
  ui::setFocus(NumEdit1);
}

// Passes this window along to the viewer's print call.
void TF_Preview::B_ImprimeClick(QObject*) {
  ppViewer1->print(this);
}

void TF_Preview::B_SairClick(QObject*) {
  Close();
}

// Goes through the button, so the menu item and its shortcut run the same handler as a click on
// it; Sair1Click does likewise.
void TF_Preview::Imprime1Click(QObject*) {
  ui::performClick(B_Imprime);
}

// Only moves the focus; the jump follows once a number is typed and Enter is pressed or the box is
// left.
void TF_Preview::Irparapgina1Click(QObject*) {
  ui::setFocus(NumEdit1);
}

void TF_Preview::Zoom1Click(QObject*) {
  ui::setFocus(AdrockComboBox1);
}

void TF_Preview::Sair1Click(QObject*) {
  ui::performClick(B_Sair);
}

}  // namespace entrega
