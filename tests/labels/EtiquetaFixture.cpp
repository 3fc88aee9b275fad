// The label dialog's test fixture.
#include "EtiquetaFixture.h"

#include "platform/db/Field.h"
#include "platform/serial/PortNames.h"

namespace labelstest {

// Prepares the database and the delivery double behind the label tests and takes them down again.
// The double keeps two parameterised queries that load() binds to one requisition, while its log
// gathers a mark each time the items open and each time the re-check is asked for. SetUp opens the
// connection before a query runs, and showDialog loads 2026/1 only if the header is closed, so a
// test shapes its rows or loads another requisition first. Results are read back with a temporary
// query, not through the dialog's own.
FakeDelivery::FakeDelivery() {
  header.setSql(
      {QStringLiteral("SELECT ANO_REQUISICAO, NUMERO_REQUISICAO FROM "
                      "ORVEX_MAT.REQUISICAO WHERE ANO_REQUISICAO = :ANO AND "
                      "NUMERO_REQUISICAO = :NUMERO")});
  items.setSql(
      {QStringLiteral("SELECT CODIGO_MATERIAL, QUANTIDADE_RETIRADA FROM "
                      "ORVEX_MAT.ITEM_REQUISICAO WHERE ANO_REQUISICAO = :ANO AND "
                      "NUMERO_REQUISICAO = :NUMERO ORDER BY CODIGO_MATERIAL")});
  items.afterOpen = [this](db::DataSet&) { log << QStringLiteral("itens"); };
}

void FakeDelivery::load(int year, int number) {
  // Each query is closed before its parameters change, so load() can be repeated for another
  // requisition while the dialog is open.
  for (db::Query* q : {&header, &items}) {
    q->close();
    q->paramByName(QStringLiteral("ANO")).setAsInteger(year);
    q->paramByName(QStringLiteral("NUMERO")).setAsInteger(number);
    q->open();
  }
  // Opening the items has just logged "itens" through afterOpen; clearing it leaves only the
  // refreshes that come after the load.
  log.clear();
}

void FakeDelivery::ValidaQuantidadeRetirada() {
  // A re-check that comes while the items are closed gets a different mark, so a comparison of the
  // log fails on the wrong order.
  log << (items.active() ? QStringLiteral("valida") : QStringLiteral("valida sem itens"));
}

void EtiquetaTest::SetUp() {
  UiTest::SetUp();
  ASSERT_TRUE(devices.isValid());
  serial::setDeviceFolder(devices.path());
  database = server.openDatabase();
  qputenv("ClientName", "SEMLEITOR");
}

void EtiquetaTest::TearDown() {
  // The dialog was built on a reference to delivery, so it goes first; the lists close next, while
  // their connection still exists.
  dialog.reset();
  delivery.header.close();
  delivery.items.close();
  database.reset();
  qunsetenv("ClientName");
  serial::setDeviceFolder(QString());
  UiTest::TearDown();
}

void EtiquetaTest::showDialog(const QString& station) {
  qputenv("ClientName", station.toUtf8());
  // Opened after the test shaped its data: a list still being read keeps the connection on the
  // data as it was, and the server refuses a write over data changed since.
  if (!delivery.header.active()) delivery.load(2026, 1);
  dialog = ui::createForm<entrega::TF_Etiqueta>(delivery);
  uitest::showAndActivate(*dialog);
}

QVariant EtiquetaTest::withdrawn(int year, int number, int material) const {
  auto q = db::makeTempQuery();
  q->setSql(
      {QStringLiteral("SELECT QUANTIDADE_RETIRADA FROM ORVEX_MAT.ITEM_REQUISICAO WHERE "
                      "ANO_REQUISICAO = :A AND NUMERO_REQUISICAO = :N AND "
                      "CODIGO_MATERIAL = :M")});
  q->paramByName(QStringLiteral("A")).setAsInteger(year);
  q->paramByName(QStringLiteral("N")).setAsInteger(number);
  q->paramByName(QStringLiteral("M")).setAsInteger(material);
  q->open();
  // A missing row gives the same null result as an empty column, so neither can pass for a stored
  // 0.
  return q->isEmpty() || q->field(0).isNull() ? QVariant() : QVariant(q->field(0).asFloat());
}

void EtiquetaTest::setWithdrawn(int year, int number, int material, const QString& value) const {
  server.exec(QStringLiteral("UPDATE ORVEX_MAT.ITEM_REQUISICAO SET QUANTIDADE_RETIRADA = %1 "
                             "WHERE ANO_REQUISICAO = %2 AND NUMERO_REQUISICAO = %3 AND "
                             "CODIGO_MATERIAL = %4")
                  .arg(value)
                  .arg(year)
                  .arg(number)
                  .arg(material));
}

void EtiquetaTest::type(const QString& text) {
  uitest::type(*dialog, text);
}

void EtiquetaTest::pressEnter() {
  uitest::press(*dialog, Qt::Key_Return);
}

void EtiquetaTest::setReaderPort(const QString& station, const QString& port) const {
  server.exec(QStringLiteral("UPDATE ORVEX_PCP.PARAMETRO_BALANCA SET PORTA_LEITOR = '%1' WHERE "
                             "ESTACAO = '%2'")
                  .arg(port, station));
}

QWidget* EtiquetaTest::focused() const {
  return dialog->focusWidget();
}

}  // namespace labelstest
