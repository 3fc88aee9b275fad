// TF_PesquisaGlobal: the simple search-and-pick dialog. The caller fills its query (filtered by
// the bound parameter :WordSearch when the search panel is on); the user narrows and reorders
// the list and picks a row, of which one column comes back.
#pragma once

#include "SharedLookup.h"
#include "TF_PesquisaFrame.h"

#include <QVariant>
#include <QVector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;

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

class TF_PesquisaGlobal : public TF_PesquisaFrame {
  Q_OBJECT
 public:
  explicit TF_PesquisaGlobal(QWidget* parent = nullptr);
  ~TF_PesquisaGlobal() override;

  // Set by the caller before Open.
  int ResultField = 1;      // 1-based column of the select list whose value Open returns
  bool WordSearch = false;  // search panel shown, the query filtered through :WordSearch
  // The caller replaces the lines of Query.

  // Shows the dialog modally. Confirmed: the value of column ResultField of the current row
  // (null on an empty or closed list), and every column of that row kept for GetResults.
  // Cancelled: null, the kept row unchanged. The query is closed on return.
  QVariant Open();
  // Column `index` (1-based) of the row confirmed last; null outside the columns kept.
  QVariant GetResults(int index) const;

  void FormShow(QObject* sender) override;
  void B_PesquisaClick(QObject* sender);
  void DBGrid1TitleClick(ui::GridColumn& Column) override;
  void Pesquisar1Click(QObject* sender) override;
  void Pesquisar2Click(QObject* sender);

  QWidget* ToolButton1;
  ui::Panel* Panel1;
  QLabel* Label1;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QRadioButton* RadioButton3;
  QLineEdit* Word_Search;
  ui::SpeedButton* B_Pesquisa;
  QMenu* PopupMenu2;
  QAction* Pesquisar2;

 private:
  // The pattern of the current text and mode into :WordSearch.
  void setSearchParameter();

  QVector<QVariant> Results;
};

// The shared instance: created at library start, freed at LibExit (after which asking for it
// raises LibraryEnded).
extern SharedLookup<TF_PesquisaGlobal> F_PesquisaGlobal;

}  // namespace entrega
