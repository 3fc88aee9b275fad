// Fixture of the inconsistency form's tests: the demo server with three recorded
// inconsistencies, written out of order, one with a description longer than a grid cell holds.
#pragma once

#include "DemoServerFixture.h"
#include "print/TF_ProcessarContabilizacaoInconsistencia.h"

namespace printtest {

struct Sample {
  int company;
  const char* date;  // ISO
  qint64 key;
  const char* kind;
  const char* document;
};

// In the order the form lists them (by date, then kind); written in another order.
inline constexpr Sample kListed[] = {
    {2, "2026-01-05", 7700, "ENT", "2026/12"},
    {1, "2026-01-05", 8800, "NF", "000123"},
    {1, "2026-01-06", 9001, "REQ", "2026/8"},
};

// 300 characters of words, ending with a marker that only a whole description shows.
inline QString longDescription() {
  QString text;
  while (text.size() < 300)
    text += QStringLiteral("Conta contábil 1.1.2.03 sem centro de custo para a saída; ");
  return text.left(283) + QStringLiteral(" FIM-DA-DESCRICAO");
}

inline QString descriptionOf(const Sample& s) {
  if (QLatin1String(s.kind) == QLatin1String("NF")) return longDescription();
  return QStringLiteral("Tipo de movimentação %1 sem conta contábil.").arg(s.key);
}

class InconsistenciaTest : public demotest::DemoServerTest {
 protected:
  void insertSamples() {
    for (int i : {2, 1, 0}) {
      const Sample& s = kListed[i];
      insertInconsistency(s.company, QString::fromLatin1(s.date), s.key,
                          QString::fromLatin1(s.kind), QString::fromLatin1(s.document),
                          descriptionOf(s));
    }
  }
  using Form = entrega::TF_ProcessarContabilizacaoInconsistencia;
  ui::FormPtr<Form> makeForm() { return Form::create(); }
};

}  // namespace printtest
