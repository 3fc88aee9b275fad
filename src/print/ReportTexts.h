// Fixed texts that the library's printed reports share.
#pragma once

#include <QString>

namespace entrega {

// The caption at the left of the reports' footers: the host product's name.
inline QString produtoHost() {
  return QStringLiteral("ORVEX");
}

}  // namespace entrega
