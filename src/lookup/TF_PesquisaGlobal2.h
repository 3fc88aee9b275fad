// TF_PesquisaGlobal2: the lookup over a caller's statement with the search button on the
// search panel, "Contendo" as the first operator, and Enter in the list confirming.
#pragma once

#include "SharedLookup.h"
#include "TF_PesquisaGlobalBase.h"

namespace entrega {

class TF_PesquisaGlobal2 : public TF_PesquisaGlobalBase {
  Q_OBJECT
 public:
  explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

  // Shows the caller's statement `SQL` (no trailing semicolon) with the search panel when
  // `Style` is pgWordSearch, column `DefaultField` and operator `DefaultOperator` (1-based;
  // 1 is "Contendo") preselected. Returns column `ResultField` (1-based) of the confirmed row,
  // or null. The search text, case mode and combo selections stay for the next call.
  QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                pgStyle Style);

  void FormShow(QObject* sender) override;
  void B_PesquisaClick(QObject* sender);
  void DBGrid1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);

  ui::SpeedButton* B_Pesquisa;

 protected:
  QAbstractButton* searchButton() const override;
  void searchButtonClick() override;

 private:
  // Operator items and menu captions of this variant.
  static Variant variant();
};

// The shared instance: created at library start, freed at LibExit (after which asking for it
// raises LibraryEnded).
extern SharedLookup<TF_PesquisaGlobal2> F_PesquisaGlobal2;

}  // namespace entrega
