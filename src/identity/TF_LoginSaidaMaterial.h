// TF_LoginSaidaMaterial ("Login de Confirmação"): the withdrawer reads or types his badge
// number, which names his database user, and types that user's password; the login dialog's
// second session proves it.
#pragma once

#include "TF_Login5.h"

namespace entrega {

class TF_LoginSaidaMaterial : public TF_Login5 {
  Q_OBJECT
 public:
  explicit TF_LoginSaidaMaterial(QWidget* parent = nullptr);

  QLabel* Label4;
  QLineEdit* NumeroCartao;

  void FormShow(QObject* sender) override;
  void NumeroCartaoExit(QObject* sender);
};

}  // namespace entrega
