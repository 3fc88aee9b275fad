// TF_PesquisaGlobal5: the lookup over a caller's statement with an initial order, hidden ROWID
// columns, a tool-bar search button enabled only while there is search text, and a search that
// confirms at once when it leaves exactly one row.
#pragma once

#include "SharedLookup.h"
#include "TF_PesquisaGlobalBase.h"

class QWidget;

namespace entrega {

class TF_PesquisaGlobal5 : public TF_PesquisaGlobalBase {
  Q_OBJECT
 public:
  explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

  // As TF_PesquisaGlobal2::Open, with "Iniciado" as operator 1, ROWID columns hidden and left
  // out of the column list, and the list first ordered by the result column named `OrderField`
  // when it is not empty.
  QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                pgStyle Style, const QString& OrderField);

  // The style of the current call for FormShow: 1 with the search panel, 0 without.
  int Tag = 0;

  void FormShow(QObject* sender) override;
  // The search; with exactly one row left it confirms that row, with more it ends silently
  // (db::SilentAbort) on the first row.
  void B_LocalizaClick(QObject* sender);
  void Word_SearchChange(QObject* sender);
  void QueryAfterOpen(db::Query* DataSet);

  QWidget* ToolButton2;
  ui::Panel* Panel2;
  ui::SpeedButton* B_Localiza;

 protected:
  QAbstractButton* searchButton() const override;
  void searchButtonClick() override;
  void fillColumnList(int DefaultField) override;
  void styleSet(pgStyle Style) override;

 private:
  // Operator items and menu captions of this variant.
  static Variant variant();
};

// The shared instance: created at library start, freed at LibExit (after which asking for it
// raises LibraryEnded).
extern SharedLookup<TF_PesquisaGlobal5> F_PesquisaGlobal5;

}  // namespace entrega
