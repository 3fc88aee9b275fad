// What deliveries leave on the server, as owner statements: to compare the whole server before
// and after an action, and to read what the delivery of one requisition wrote.
#pragma once

#include "platform/db/Query.h"

#include <QStringList>
#include <QVariantMap>

namespace screentest {

// The requisitions' state, the items' withdrawals, every stock movement and account entry.
inline QStringList deliveryFootprintSql() {
  return {QStringLiteral("SELECT ANO_REQUISICAO, NUMERO_REQUISICAO, ATENDIDA, DATA_ATENDIMENTO, "
                         "USUARIO_ATENDIMENTO FROM ORVEX_MAT.REQUISICAO ORDER BY 1, 2"),
          QStringLiteral("SELECT * FROM ORVEX_MAT.ITEM_REQUISICAO ORDER BY 1, 2, 3"),
          QStringLiteral("SELECT * FROM ORVEX_MAT.MOVIMENTO_ESTOQUE ORDER BY 1"),
          QStringLiteral("SELECT * FROM ORVEX_MAT.CONTA_CORRENTE_ESTOQUE ORDER BY 1")};
}

// The delivery of requisition 2026/:N: whether it was delivered and by whom; per material the
// withdrawn quantity; the stock movements (material, warehouse, operation, quantity); the
// employee's account entries (employee, material, warehouse, quantity, discounted).
inline QStringList deliveryOfSql() {
  return {QStringLiteral("SELECT ATENDIDA, USUARIO_ATENDIMENTO FROM ORVEX_MAT.REQUISICAO WHERE "
                         "ANO_REQUISICAO = 2026 AND NUMERO_REQUISICAO = :N"),
          QStringLiteral("SELECT CODIGO_MATERIAL, QUANTIDADE_RETIRADA, QUANTIDADE_DIGITADA_RET "
                         "FROM ORVEX_MAT.ITEM_REQUISICAO WHERE ANO_REQUISICAO = 2026 AND "
                         "NUMERO_REQUISICAO = :N ORDER BY 1"),
          QStringLiteral("SELECT CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, OPERACAO, QUANTIDADE FROM "
                         "ORVEX_MAT.MOVIMENTO_ESTOQUE WHERE ANO_REQUISICAO = 2026 AND "
                         "NUMERO_REQUISICAO = :N ORDER BY 1"),
          QStringLiteral("SELECT CODIGO_FUNCIONARIO, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
                         "QUANTIDADE, DESCONTADO FROM ORVEX_MAT.CONTA_CORRENTE_ESTOQUE WHERE "
                         "ANO_REQUISICAO = 2026 AND DOCUMENTO = :N ORDER BY 2")};
}

// Every row of an open query, from its first.
inline QList<QVariantList> allRows(db::Query& q) {
  QList<QVariantList> rows;
  for (q.first(); !q.eof(); q.next()) {
    QVariantList row;
    for (int f = 0; f < q.fieldCount(); ++f) row << q.field(f).value();
    rows << row;
  }
  return rows;
}

// Runs `statements` on the database of `alias`, binding the parameters of `binds` they use; each
// row comes prefixed by its statement's number.
inline QList<QVariantList> rowsOf(const QString& alias, const QStringList& statements,
                                  const QVariantMap& binds = {}) {
  QList<QVariantList> all;
  for (int i = 0; i < statements.size(); ++i) {
    auto q = db::makeTempQuery(alias);
    q->setSql({statements[i]});
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
      if (q->params().find(it.key())) q->paramByName(it.key()).setValue(it.value());
    q->open();
    for (QVariantList row : allRows(*q)) {
      row.prepend(i);
      all << row;
    }
  }
  return all;
}

}  // namespace screentest
