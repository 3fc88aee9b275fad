// TF_PesquisaGlobalBase: what the two lookups over a caller's statement share (variants 2 and
// 5): the statement wrapped in an outer query with WHERE and ORDER BY marker lines, a search
// condition built from a column, an operator, a case mode and a typed value (always written as
// a string literal with its quotes doubled), the ascending title-click order and the result.
#pragma once

#include "TF_PesquisaFrame.h"

#include <QStringList>
#include <QVariant>

class QAbstractButton;
class QAction;
class QComboBox;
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

// Whether a lookup shows its search panel.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class TF_PesquisaGlobalBase : public TF_PesquisaFrame {
  Q_OBJECT
 public:
  ~TF_PesquisaGlobalBase() override;

  // Orders the list ascending by the clicked column; the condition of a search stays.
  void DBGrid1TitleClick(ui::GridColumn& Column) override;
  // Clicks the search button (also while it is disabled).
  void Pesquisar1Click(QObject* sender) override;
  // Clicks the search button, then puts the focus on the list; a search that ends silently
  // leaves the focus where it was.
  void Localizar1Click(QObject* sender);
  // Enter searches and moves to the list, as the Enter of the search text's menu does.
  void Word_SearchKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);

  ui::Panel* Panel1;
  QComboBox* ComboBox1;
  QComboBox* ComboBox2;
  QLineEdit* Word_Search;
  QRadioButton* RadioMaiuscula;
  QRadioButton* RadioMinuscula;
  QRadioButton* RadioIdentico;
  QMenu* PopupMenu2;
  QAction* Localizar1;

 protected:
  // What tells the variants apart in the controls they share.
  struct Variant {
    QStringList operators;      // items of ComboBox2, in order
    QString pesquisar1Caption;  // of the F3 item
    QString localizar1Caption;  // of the Enter item of the search text
  };
  TF_PesquisaGlobalBase(const Variant& variant, QWidget* parent);

  // The variant's search button and its click handler.
  virtual QAbstractButton* searchButton() const = 0;
  virtual void searchButtonClick() = 0;
  // Fills ComboBox1 with the result column names and selects entry `DefaultField` - 1.
  virtual void fillColumnList(int DefaultField);
  // After the search panel and the combo boxes are set for `Style`.
  virtual void styleSet(pgStyle Style);

  // The steps of Open: wraps and opens the caller's statement, prepares the search panel for
  // `Style`, shows the dialog modally and returns column `ResultField` of the confirmed row
  // (null when cancelled, or on an empty or closed list). The query is closed on return; a
  // statement the server refuses is raised before the dialog shows.
  QVariant openLookup(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                      pgStyle Style, const QString& OrderField);
  // The search: the condition line from the column, operator, case mode and text replaces the
  // earlier one between the markers, and the query is opened (hourglass meanwhile).
  virtual void runSearch();
  // The condition line of the search fields as they stand: WHERE, the column expression of the
  // case mode and the comparison with the typed value as a quoted literal.
  QString searchConditionLine() const;
};

// Selects entry `index` (0-based) of `combo`, or none when out of range.
void selectEntry(QComboBox* combo, int index);

}  // namespace entrega
