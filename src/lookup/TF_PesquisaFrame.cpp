// TF_PesquisaFrame: the tool bar, the list and its menu.
#include "TF_PesquisaFrame.h"

#include "platform/db/Query.h"
#include "platform/ui/AlignLayout.h"
#include "platform/ui/Components.h"
#include "platform/ui/Connect.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ToolBarStrip.h"

#include <QMenu>
#include <QStyle>

namespace entrega {

// Builds the parts common to the lookup dialogs and leads the ways of confirming or cancelling
// into done(), which ends the modal run. The OK button, its menu item and a double click in the
// list meet in B_OKClick; the cancel button and item meet in B_CancelaClick. Searches and title
// clicks go to virtual handlers that the derived dialogs supply. The form owns both the query and
// the grid that reads it, so the order in which they are freed matters.
TF_PesquisaFrame::TF_PesquisaFrame(const QString& searchCaption, QWidget* parent)
    : ui::Form(parent) {
  setWindowTitle(QStringLiteral("Pesquisa "));

  Query = ui::make<db::Query>(this, "Query");
  Query->setReadOnly(true);

  ui::ToolBarStripOptions options;
  options.buttonHeight = 25;
  ui::buildToolBarStrip(alignLayout(), options)
      .assignTo(Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
  B_OK = ui::addToolButton(ToolBar1, "B_OK", QStringLiteral("&OK"), QStyle::SP_DialogOkButton);
  B_Cancela = ui::addToolButton(ToolBar1, "B_Cancela", QStringLiteral("&Cancela"),
                                QStyle::SP_DialogCancelButton);
  B_Tabela = ui::make<ui::SpeedButton>(ToolBar1, "B_Tabela", QStringLiteral("&Tabela"));
  B_Tabela->hide();  // never shown; it has no action

  // Docked last whatever the order of adding: it fills what the panels above leave.
  DBGrid1 = ui::make<ui::DataGrid>(this, "DBGrid1");
  DBGrid1->setDataSet(Query);
  DBGrid1->setReadOnly(true);
  alignLayout()->addWidget(DBGrid1, ui::Align::Client);

  PopupMenu1 = ui::make<QMenu>(this, "PopupMenu1");
  Pesquisar1 = ui::addMenuItem(PopupMenu1, "Pesquisar1", searchCaption, QKeySequence(Qt::Key_F3));
  N1 = ui::addMenuItem(PopupMenu1, "N1", QStringLiteral("-"));
  OK1 = ui::addMenuItem(PopupMenu1, "OK1", QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
  Cancela1 = ui::addMenuItem(PopupMenu1, "Cancela1", QStringLiteral("Cancela"),
                             QKeySequence(Qt::Key_Escape));

  ui::onClick(B_OK, this, [this] { B_OKClick(B_OK); });
  ui::onClick(B_Cancela, this, [this] { B_CancelaClick(B_Cancela); });
  // Pesquisar1Click is pure virtual in this class; the lambda calls it only when the item is
  // triggered, by which time the derived dialog is complete.
  ui::onTriggered(Pesquisar1, this, [this] { Pesquisar1Click(Pesquisar1); });
  ui::onTriggered(OK1, this, [this] { OK1Click(OK1); });
  ui::onTriggered(Cancela1, this, [this] { Cancela1Click(Cancela1); });
  DBGrid1->onDblClick = [this] { DBGrid1DblClick(DBGrid1); };
  DBGrid1->onTitleClick = [this](ui::GridColumn& column) { DBGrid1TitleClick(column); };
}

TF_PesquisaFrame::~TF_PesquisaFrame() {
  // Qt deletes children in the order they were added, and Query was made first; left to that, the
  // grid would outlive the dataset it reads.
  delete DBGrid1;  // the grid goes before its query
}

TF_PesquisaFrame::ClosesOnReturn::~ClosesOnReturn() {
  try {
    // A destructor is noexcept by default, so an exception leaving close() would end the program;
    // it is dropped, and Open's result or its own exception goes on unchanged.
    query->close();
  } catch (...) {
  }
}

void TF_PesquisaFrame::B_OKClick(QObject*) {
  done(QDialog::Accepted);
}
void TF_PesquisaFrame::B_CancelaClick(QObject*) {
  done(QDialog::Rejected);
}
void TF_PesquisaFrame::DBGrid1DblClick(QObject*) {
  B_OKClick(B_OK);
}
void TF_PesquisaFrame::OK1Click(QObject*) {
  B_OKClick(B_OK);
}
void TF_PesquisaFrame::Cancela1Click(QObject*) {
  B_CancelaClick(B_Cancela);
}

}  // namespace entrega
