// TF_PesquisaFrame: what every lookup dialog shares: the white tool bar with "&OK", "&Cancela"
// and the hidden "&Tabela", the read-only list over the dialog's query, the list's context menu
// (search F3, "OK" Enter, "Cancela" Esc) and the handlers that end the modal run.
#pragma once

#include "platform/ui/Form.h"

class QAction;
class QMenu;

namespace db {
class Query;
}
namespace ui {
class Bevel;
class DataGrid;
class GridColumn;
class Panel;
class SpeedButton;
class ToolBar;
}  // namespace ui

namespace entrega {

class TF_PesquisaFrame : public ui::Form {
  Q_OBJECT
 public:
  ~TF_PesquisaFrame() override;

  void B_OKClick(QObject* sender);
  void B_CancelaClick(QObject* sender);
  void DBGrid1DblClick(QObject* sender);
  void OK1Click(QObject* sender);
  void Cancela1Click(QObject* sender);
  // The F3 item of the list's menu: runs the dialog's search.
  virtual void Pesquisar1Click(QObject* sender) = 0;
  virtual void DBGrid1TitleClick(ui::GridColumn& Column) = 0;

  db::Query* Query;
  ui::Panel* Panel_ToolBar;
  ui::Panel* Panel_TopToolBar;
  ui::ToolBar* ToolBar1;
  ui::Bevel* Bevel_Panel;
  ui::SpeedButton* B_OK;
  ui::SpeedButton* B_Cancela;
  ui::SpeedButton* B_Tabela;
  ui::DataGrid* DBGrid1;
  QMenu* PopupMenu1;
  QAction* Pesquisar1;
  QAction* N1;
  QAction* OK1;
  QAction* Cancela1;

 protected:
  // `searchCaption`: the caption of the F3 item.
  TF_PesquisaFrame(const QString& searchCaption, QWidget* parent);

  // Closes the query when it goes out of scope, whatever way Open returns.
  struct ClosesOnReturn {
    db::Query* query;
    ~ClosesOnReturn();
  };
};

}  // namespace entrega
