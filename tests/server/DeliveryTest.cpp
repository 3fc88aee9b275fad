// Delivery confirmation: recorded once, stock and employee accounts right whichever order the
// quantities are written in, and kept right by later corrections and returns.
#include "ServerFixture.h"

#include "delivery/SaidaMaterialStatements.h"
#include "labels/EtiquetaStatements.h"
#include "platform/db/Error.h"

namespace servertest {
namespace {

// The delivery screen's item update (its cached-update modify statement), as the screen sends it.
const QString kScreenUpdate = entrega::saida::itemModifySql().join(QLatin1Char('\n'));

// The label reader's increment, as the label dialog sends it.
const QString kLabelIncrement = entrega::etiqueta::incrementoSql().join(QLatin1Char('\n'));

// Asks the server's own function for the stock of a material in a warehouse at the present moment.
// The tests take a reading before they act and compare differences, so they do not depend on the
// demo data's actual quantities.
double stock(db::Database& d, int material, int warehouse) {
  return scalar(d, "SELECT ORVEX_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(:M, :W, SYSDATE) ESTOQUE FROM DUAL",
                {{"M", material}, {"W", warehouse}})
      .toDouble();
}

// Sets the delivered quantity to the given value, replacing what was there, whereas labelRead()
// adds to it. The OLD_ parameters identify the item; unit UN and cost object 400 are the same in
// every call. The discount flag is sent in lower case, while the account entries are expected to
// hold it in upper case.
void screenWrite(db::Database& d, int year, int number, int material, double quantity,
                 int warehouse, const QString& discounted = QStringLiteral("n")) {
  exec(d, kScreenUpdate,
       {{"QUANTIDADE_RETIRADA", quantity},
        {"CODIGO_UNIDADE_DIGITADA_RET", "UN"},
        {"DESCONTADO", discounted},
        {"CODIGO_ALMOXARIFADO", warehouse},
        {"CODIGO_OBJETO_CUSTO", 400},
        {"OLD_CODIGO_MATERIAL", material},
        {"OLD_ANO_REQUISICAO", year},
        {"OLD_NUMERO_REQUISICAO", number}});
}

// Adds the quantity to what the item already has, so repeated reads accumulate and a negative one
// takes a read back. Unlike screenWrite(), it sends no warehouse, cost object or discount flag.
void labelRead(db::Database& d, int year, int number, int material, double quantity) {
  exec(d, kLabelIncrement,
       {{"QUANTIDADE_RETIRADA", quantity},
        {"ANO_REQUISICAO", year},
        {"NUMERO_REQUISICAO", number},
        {"CODIGO_MATERIAL", material}});
}

// What a delivery leaves on the server, to compare before and after a refused confirmation.
QList<QVariantList> footprint(db::Database& d) {
  // The sum is kept beside the count so that a movement whose quantity changed is noticed even
  // when no row was added. The requisitions are read in a fixed order, because the lists are
  // compared element by element.
  QList<QVariantList> all =
      rows(d, "SELECT COUNT(*) N, SUM(QUANTIDADE) Q FROM ORVEX_MAT.MOVIMENTO_ESTOQUE");
  all += rows(d, "SELECT COUNT(*) N FROM ORVEX_MAT.CONTA_CORRENTE_ESTOQUE");
  all += rows(d,
              "SELECT ANO_REQUISICAO, NUMERO_REQUISICAO, ATENDIDA, DATA_ATENDIMENTO, "
              "USUARIO_ATENDIMENTO FROM ORVEX_MAT.REQUISICAO ORDER BY 1, 2");
  return all;
}

// Runs the action and returns the database error's message, or an empty text when it succeeds. A
// confirmation that should have been refused but went through therefore fails the caller's checks
// on the message. Exceptions of other types pass on to the test.
QString errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const db::DatabaseError& e) {
    return e.message();
  }
  return {};
}

class DeliveryTest : public ServerFixture {};

TEST_F(DeliveryTest, SecondConfirmationFailsClearlyAndChangesNothing) {
  withDemo();
  auto first = owner();
  auto second = owner();  // another counter
  confirmDelivery(*first, 2026, 2, "ALMOX1");
  // Quantities are written before the footprint is taken, so it includes a delivery with real
  // movements, which a repeated confirmation could otherwise double.
  screenWrite(*first, 2026, 2, 7, 10, 1);
  const auto before = footprint(*first);
  // The second confirmation is tried from the session that made the first and from another one,
  // which must see the requisition as served too. It uses another user name, so the last check
  // would notice if the original one were replaced.
  for (db::Database* counter : {first.get(), second.get()}) {
    const QString message = errorOf([&] { confirmDelivery(*counter, 2026, 2, "ALMOX2"); });
    EXPECT_TRUE(message.startsWith("ORA-20001: ")) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8("Requisição 2026/2 já foi atendida.")))
        << message.toStdString();
  }
  EXPECT_EQ(footprint(*first), before);
  EXPECT_EQ(
      scalar(*first,
             "SELECT USUARIO_ATENDIMENTO FROM ORVEX_MAT.REQUISICAO WHERE ANO_REQUISICAO = 2026 "
             "AND NUMERO_REQUISICAO = 2")
          .toString(),
      "ALMOX1");
}

TEST_F(DeliveryTest, UnknownRequisitionFailsClearly) {
  withDemo();
  auto d = owner();
  const auto before = footprint(*d);
  const QString message = errorOf([&] { confirmDelivery(*d, 2026, 777, "ALMOX1"); });
  EXPECT_TRUE(message.startsWith("ORA-20002: ")) << message.toStdString();
  EXPECT_TRUE(message.contains(QString::fromUtf8("Requisição 2026/777 não encontrada.")));
  EXPECT_EQ(footprint(*d), before);
}

TEST_F(DeliveryTest, ConfirmationMarksRequisitionAndItemsDelivered) {
  withDemo();
  auto d = owner();
  // Given in lower case on purpose: the user is expected to be recorded in upper case.
  confirmDelivery(*d, 2026, 2, "almox1");
  const auto header =
      rows(*d,
           "SELECT ATENDIDA, DATA_ATENDIMENTO, USUARIO_ATENDIMENTO FROM ORVEX_MAT.REQUISICAO "
           "WHERE ANO_REQUISICAO = 2026 AND NUMERO_REQUISICAO = 2");
  ASSERT_EQ(header.size(), 1);
  EXPECT_EQ(header[0][0].toInt(), 1);
  EXPECT_FALSE(header[0][1].isNull());
  EXPECT_EQ(header[0][2].toString(), "ALMOX1");
  // Counts the items still without a delivery date; zero means that the confirmation dated each of
  // them, not just the header.
  EXPECT_EQ(scalar(*d,
                   "SELECT COUNT(*) FROM ORVEX_MAT.ITEM_REQUISICAO WHERE ANO_REQUISICAO = 2026 AND "
                   "NUMERO_REQUISICAO = 2 AND DATA_ATENDIMENTO IS NULL")
                .toInt(),
            0);
}

// The two orders of the screens: the delivery screen confirms and then writes the quantities;
// the label reader writes them (one read at a time) and then the storekeeper confirms.
enum class Order { ScreenConfirmsFirst, LabelsFirst };

const char* orderName(Order order) {
  return order == Order::ScreenConfirmsFirst ? "ScreenConfirmsFirst" : "LabelsFirst";
}

// GoogleTest finds this function through the namespace of its argument, so it must stay in the
// same namespace as Order. Without it, failure messages would not show the order by name.
void PrintTo(Order order, std::ostream* os) {
  *os << orderName(order);
}

class DeliveryOrderTest : public ServerFixture, public ::testing::WithParamInterface<Order> {};

TEST_P(DeliveryOrderTest, StockAndAccountComeOutTheSame) {
  withDemo();
  auto d = owner();
  // 2026/1 for employee 1: 2 pairs of gloves (1), 1 goggles (5), 1 apron (15), warehouse 3.
  const double gloves = stock(*d, 1, 3), goggles = stock(*d, 5, 3), apron = stock(*d, 15, 3);
  // Both branches must end in the same state: 2 gloves, 1 goggles and 1 apron delivered, with the
  // apron discounted. The checks after them do not depend on the order.
  if (GetParam() == Order::ScreenConfirmsFirst) {
    confirmDelivery(*d, 2026, 1, "ALMOX1");
    screenWrite(*d, 2026, 1, 1, 2, 3, "n");
    screenWrite(*d, 2026, 1, 5, 1, 3, "n");
    screenWrite(*d, 2026, 1, 15, 1, 3, "s");
  } else {
    labelRead(*d, 2026, 1, 1, 1);
    // A second read of the same item: 1 + 1 gives the 2 pairs that the screen writes in one go.
    labelRead(*d, 2026, 1, 1, 1);
    labelRead(*d, 2026, 1, 5, 1);
    labelRead(*d, 2026, 1, 15, 1);
    labelRead(*d, 2026, 1, 15, -1);  // a reversal
    // Read again after the reversal: 1 - 1 + 1 leaves one apron, and the reversed read must leave
    // no trace in stock or account.
    labelRead(*d, 2026, 1, 15, 1);
    // The label statement carries no discount flag, so it is set separately, before the
    // confirmation, to match the "s" the screen sends for the apron.
    exec(*d,
         "UPDATE ORVEX_MAT.ITEM_REQUISICAO SET DESCONTADO = 'S' WHERE ANO_REQUISICAO = 2026 "
         "AND NUMERO_REQUISICAO = 1 AND CODIGO_MATERIAL = 15");
    confirmDelivery(*d, 2026, 1, "ALMOX1");
  }
  // Each quantity must leave the stock once. If both the confirmation and the writing of the
  // quantity moved it, the gloves would drop by 4 instead of 2.
  EXPECT_DOUBLE_EQ(stock(*d, 1, 3), gloves - 2);
  EXPECT_DOUBLE_EQ(stock(*d, 5, 3), goggles - 1);
  EXPECT_DOUBLE_EQ(stock(*d, 15, 3), apron - 1);

  const auto entries =
      rows(*d,
           "SELECT c.codigo_material, c.quantidade, c.valor_total, c.descontado, "
           "c.tipo_conta_corrente, c.operacao, c.especie, c.documento, "
           "c.data_vencimento - c.data_saldo, NVL(c.devolvido, 0), c.codigo_objeto_custo "
           "FROM orvex_mat.conta_corrente_estoque c, orvex_mat.item_requisicao i "
           "WHERE i.ano_requisicao = 2026 AND i.numero_requisicao = 1 "
           "AND c.sequencial_material = i.sequencial_material "
           "AND c.codigo_funcionario = 1 ORDER BY c.codigo_material");
  // One row for each material, in the order of the columns selected above. For the gloves, 2 pairs
  // at 12.50 make 25.00, and the entry falls due 30 days after its date; the goggles have 60 days
  // and the apron 90.
  const QList<QVariantList> expected = {
      {1.0, 2.0, 25.0, "N", "F", "S", "REQ", 1.0, 30.0, 0.0, 400.0},
      {5.0, 1.0, 9.75, "N", "F", "S", "REQ", 1.0, 60.0, 0.0, 400.0},
      {15.0, 1.0, 27.0, "S", "F", "S", "REQ", 1.0, 90.0, 0.0, 400.0},
  };
  ASSERT_EQ(entries.size(), expected.size());
  // Values are compared as text because the driver's types need not match the doubles and strings
  // written above; 25.0 becomes "25" on either side.
  for (int r = 0; r < expected.size(); ++r)
    for (int c = 0; c < expected[r].size(); ++c)
      EXPECT_EQ(entries[r][c].toString(), expected[r][c].toString())
          << "entry " << r << " column " << c;
}

INSTANTIATE_TEST_SUITE_P(BothOrders, DeliveryOrderTest,
                         ::testing::Values(Order::ScreenConfirmsFirst, Order::LabelsFirst),
                         [](const auto& info) { return std::string(orderName(info.param)); });

TEST_F(DeliveryTest, LaterCorrectionsMoveOnlyTheDifference) {
  withDemo();
  auto d = owner();
  const double wh3 = stock(*d, 5, 3), wh1 = stock(*d, 5, 1), gloves = stock(*d, 1, 3);
  confirmDelivery(*d, 2026, 1, "ALMOX1");
  screenWrite(*d, 2026, 1, 1, 2, 3);
  screenWrite(*d, 2026, 1, 5, 1, 3);
  // A quantity corrected from 2 to 1, a warehouse changed from 3 to 1.
  screenWrite(*d, 2026, 1, 1, 1, 3);
  // The quantity stays at 1 and only the warehouse changes, so the goggles must return to
  // warehouse 3 and leave warehouse 1. That is why the checks expect warehouse 3 back at its first
  // reading and warehouse 1 one lower.
  screenWrite(*d, 2026, 1, 5, 1, 1);
  EXPECT_DOUBLE_EQ(stock(*d, 1, 3), gloves - 1);
  EXPECT_DOUBLE_EQ(stock(*d, 5, 3), wh3);
  EXPECT_DOUBLE_EQ(stock(*d, 5, 1), wh1 - 1);
  const auto entry =
      rows(*d,
           "SELECT c.quantidade, c.valor_total, c.codigo_almoxarifado FROM "
           "orvex_mat.conta_corrente_estoque c, orvex_mat.item_requisicao i WHERE "
           "i.ano_requisicao = 2026 AND i.numero_requisicao = 1 AND i.codigo_material = :M "
           "AND c.sequencial_material = i.sequencial_material",
           {{"M", 1}});
  // The correction has to change the existing entry, not add a second one; its value follows the
  // quantity, from 25.00 for two pairs to 12.50 for one.
  ASSERT_EQ(entry.size(), 1);
  EXPECT_DOUBLE_EQ(entry[0][0].toDouble(), 1);
  EXPECT_DOUBLE_EQ(entry[0][1].toDouble(), 12.5);
  // Taking the quantity back to zero removes the entry.
  screenWrite(*d, 2026, 1, 5, 0, 1);
  EXPECT_DOUBLE_EQ(stock(*d, 5, 1), wh1);
  EXPECT_EQ(scalar(*d,
                   "SELECT COUNT(*) FROM orvex_mat.conta_corrente_estoque WHERE documento = 1 AND "
                   "especie = 'REQ' AND codigo_material = 5 AND codigo_funcionario = 1")
                .toInt(),
            0);
}

TEST_F(DeliveryTest, ReturnBringsQuantityBackIntoStock) {
  withDemo();
  auto d = owner();
  confirmDelivery(*d, 2026, 1, "ALMOX1");
  screenWrite(*d, 2026, 1, 1, 2, 3);
  // Read after the delivery, so the 2 pairs are already out and the return must raise this figure
  // by exactly 2.
  const double before = stock(*d, 1, 3);
  const QVariant entry =
      scalar(*d,
             "SELECT SEQUENCIAL_MATERIAL FROM ORVEX_MAT.ITEM_REQUISICAO WHERE "
             "ANO_REQUISICAO = 2026 AND NUMERO_REQUISICAO = 1 AND CODIGO_MATERIAL = 1");
  // A missing item would give a null key, and the updates below would then match no entry and fail
  // later with a less clear message.
  ASSERT_FALSE(entry.isNull());
  // The returns panel's block.
  exec(*d,
       "BEGIN\n  UPDATE /*PRG# 2067*/ orvex_mat.conta_corrente_estoque\n     SET devolvido = 1,\n"
       "         usuario_devolucao = TRIM(USER),\n         data_devolucao = SYSDATE,\n"
       "         id_tipo_devolucao = :id_tipo_devolucao\n"
       "   WHERE sequencial_material = :sequencial_material;\n  COMMIT;\nEND;",
       {{"id_tipo_devolucao", 1.0}, {"sequencial_material", entry.toDouble()}});
  EXPECT_DOUBLE_EQ(stock(*d, 1, 3), before + 2);
  // Marking it again changes nothing; a later correction of the item leaves the return alone.
  exec(*d,
       "UPDATE orvex_mat.conta_corrente_estoque SET devolvido = 1 WHERE sequencial_material = :S",
       {{"S", entry.toDouble()}});
  EXPECT_DOUBLE_EQ(stock(*d, 1, 3), before + 2);
  // The name was written by the first update through USER, the database account of the session.
  // The second update set only the returned flag, and the name must still be there afterwards.
  EXPECT_EQ(scalar(*d,
                   "SELECT usuario_devolucao FROM orvex_mat.conta_corrente_estoque WHERE "
                   "sequencial_material = :S",
                   {{"S", entry.toDouble()}})
                .toString(),
            "ORVEX");
}

TEST_F(DeliveryTest, AccountEntriesOnlyForEmployeeRequisitions) {
  withDemo();
  auto d = owner();
  // The document of an entry is the requisition's number, so binding :N counts the entries one
  // requisition has created.
  const QString count =
      "SELECT COUNT(*) FROM orvex_mat.conta_corrente_estoque WHERE documento = :N AND especie = "
      "'REQ' "
      "AND ano_requisicao = 2026";
  confirmDelivery(*d, 2026, 2, "ALMOX1");  // type 'A'
  screenWrite(*d, 2026, 2, 7, 10, 1);
  // The label's path is tried on the same type 'A' requisition, so neither way of writing
  // quantities may create an entry for it.
  labelRead(*d, 2026, 2, 11, 5);
  EXPECT_EQ(scalar(*d, count, {{"N", 2}}).toInt(), 0);
  confirmDelivery(*d, 2026, 7, "ALMOX1");  // type 'F'
  screenWrite(*d, 2026, 7, 1, 1, 3);
  EXPECT_EQ(scalar(*d, count, {{"N", 7}}).toInt(), 1);
}

}  // namespace
}  // namespace servertest
