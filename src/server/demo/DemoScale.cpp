// Generated demo data that grows with the scale factor: 1,000 materials per unit of scale, each
// with stock records and 10 movements, and the benchmark requisition 2026/900 of 500 items.
// Written with prepared statements inside the caller's transaction.
#include "DemoParts.h"

#include "server/Routines.h"

namespace server::demo {

// Material codes run from 1001 to 1000 + count. The scale must be at least 1, because the
// benchmark requisition names codes 1001 to 1500 whatever the scale. That requisition takes the
// highest id plus one, so this has to run after createRequisitions(), whose ids start at 1.
void createScaledData(sqlite3* db, int scale) {
  const int count = 1000 * scale;
  native::Statement material(
      db,
      "INSERT INTO \"ORVEX_MAT.MATERIAL\" (CODIGO_MATERIAL, NOME, CODIGO_GRUPO, "
      "CODIGO_UNIDADE_MEDIDA, DURABILIDADE_EPI, CUSTO_UNITARIO) "
      "VALUES (?1, ?2, 90, 'UN', 0, ?3)");
  native::Statement stock(
      db,
      "INSERT INTO \"ORVEX_MAT.ESTOQUE\" (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
      "ID_ENDERECO_ALMOXARIFADO) VALUES (?1, ?2, ?3)");
  native::Statement movement(
      db,
      "INSERT INTO \"ORVEX_MAT.MOVIMENTO_ESTOQUE\" (ID_MOVIMENTO, CODIGO_MATERIAL, "
      "CODIGO_ALMOXARIFADO, "
      "DATA, OPERACAO, QUANTIDADE, TIPO_ORIGEM) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  // Movement ids continue after the highest one present, such as those of the replayed deliveries;
  // an empty table gives 0 and a first id of 1.
  qint64 id = 0;
  {
    native::Statement next(
        db, "SELECT IFNULL(MAX(ID_MOVIMENTO), 0) FROM \"ORVEX_MAT.MOVIMENTO_ESTOQUE\"");
    next.step();
    id = next.integer(0);
  }
  const double start = day(2025, 1, 2, 8);
  const QString in = QStringLiteral("E");
  const QString out = QStringLiteral("S");
  const QString inventory = QStringLiteral("INV");
  const QString purchase = QStringLiteral("NF");
  const QString requisition = QStringLiteral("REQ");
  for (int i = 1; i <= count; ++i) {
    const qint64 code = 1000 + i;
    material.bind(1, code).bind(
        2, QStringLiteral("MATERIAL DIVERSO %1").arg(i, 6, 10, QLatin1Char('0')));
    // Unit costs cycle from 0.25 to 24.25: i = 96 gives 97 * 0.25 = 24.25, and i = 97 starts again
    // at 0.25.
    material.bind(3, double(i % 97 + 1) * 0.25).run();
    // Addresses 1 to 3 serve warehouse 1; every fourth material also gets a record in warehouse 2,
    // at address 4.
    stock.bind(1, code).bind(2, 1).bind(3, 1 + i % 3).run();
    const bool second = i % 4 == 0;
    if (second) stock.bind(1, code).bind(2, 2).bind(3, 4).run();
    // The fraction spreads the movements over the day: at most 0.599 of a day after 08:00, about
    // 22:22, so the date stays the same.
    movement.bind(1, ++id).bind(2, code).bind(3, 1).bind(4, start + (i % 600) / 1000.0);
    movement.bind(5, in).bind(6, 1000.0).bind(7, inventory).run();
    // Nine movements, 30 days apart, follow the opening 1000. Those left in warehouse 1 take out
    // at most 99 in total, so its stock stays positive.
    for (int k = 1; k <= 9; ++k) {
      // In warehouse 2 the purchase at k = 3 has to precede the withdrawals at k = 6 and 9. For i
      // = 4 that is 100 in, then 10 and 13 out, leaving 77.
      const bool toSecond = second && k % 3 == 0;
      const bool opening = toSecond && k == 3;
      movement.bind(1, ++id).bind(2, code).bind(3, toSecond ? 2 : 1);
      movement.bind(4, start + k * 30 + (i % 600) / 1000.0);
      movement.bind(5, opening ? in : out).bind(6, double(opening ? 100 : k + i % 7));
      movement.bind(7, opening ? purchase : requisition).run();
    }
  }
  // The benchmark requisition: 500 items of the central warehouse, approved, not delivered.
  native::exec(
      db, QStringLiteral(
              "INSERT INTO \"ORVEX_MAT.REQUISICAO\" (ANO_REQUISICAO, NUMERO_REQUISICAO, "
              "ID_REQUISICAO, DATA, RETIRANTE, AUTORIZANTE, SOLICITANTE, TIPO_REQUISICAO, "
              "CODIGO_EMPRESA, CODIGO_TIPO_MOVIMENTACAO, CODIGO_ALMOXARIFADO_DESTINO, SITUACAO, "
              "OBSERVACOES) SELECT 2026, 900, IFNULL(MAX(ID_REQUISICAO), 0) + 1, %1, 'SETOR', "
              "'MARCOS PEREIRA', 'JSILVA', 'A', 1, 1, 1, 'A', 'Requisição de 500 itens' "
              "FROM \"ORVEX_MAT.REQUISICAO\"")
              .arg(day(2026, 1, 10), 0, 'f', 6));
  native::Statement item(
      db,
      "INSERT INTO \"ORVEX_MAT.ITEM_REQUISICAO\" (ANO_REQUISICAO, NUMERO_REQUISICAO, "
      "CODIGO_MATERIAL, QUANTIDADE_REQUISITADA, QUANTIDADE_DIGITADA, "
      "CODIGO_UNIDADE_DIGITADA, QUANTIDADE_APROVADA, QUANTIDADE_RETIRADA, "
      "CODIGO_ALMOXARIFADO, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO) "
      "VALUES (2026, 900, ?1, ?2, ?2, 'UN', ?2, 0, 1, 100, 3101)");
  // Quantities cycle through 2, 3, 4, 5, 1. The same value is requested, typed and approved, with
  // 0 withdrawn, so each item is still open in full.
  for (int i = 1; i <= 500; ++i) item.bind(1, qint64(1000 + i)).bind(2, double(i % 5 + 1)).run();
}

}  // namespace server::demo
