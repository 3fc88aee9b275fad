// The label reading dialog on a copy of the demo server, opened over a stand-in for the
// delivery screen that loads one requisition and records the refreshes the dialog asks for.
#pragma once

#include "DemoServer.h"
#include "UiTestSupport.h"

#include "labels/DeliveryScreen.h"
#include "labels/TF_Etiqueta.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

namespace labelstest {

// The delivery screen as the dialog uses it: the header and the items of one requisition.
class FakeDelivery : public entrega::DeliveryScreen {
 public:
  FakeDelivery();
  void load(int year, int number);
  db::DataSet& requisicao() override { return header; }
  db::DataSet& itens() override { return items; }
  // Logged with the state of the item list, so the order of the refresh shows.
  void ValidaQuantidadeRetirada() override;

  db::Query header;
  db::Query items;
  QStringList log;  // "itens" when the item list opens, "valida" for the re-check
};

class EtiquetaTest : public uitest::UiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates and shows the dialog as the delivery screen does (its show step configures the
  // reader); `station` is the workstation's name as the session reports it. The delivery
  // screen has requisition 2026/1 loaded unless the test loaded another.
  void showDialog(const QString& station = QStringLiteral("SEMLEITOR"));
  // The withdrawn quantity on the server (null when the column is empty).
  QVariant withdrawn(int year, int number, int material) const;
  void setWithdrawn(int year, int number, int material, const QString& value) const;
  // Typed at the keyboard into the focused control.
  void type(const QString& text);
  void pressEnter();
  // Points the reader's row of a workstation at `port`.
  void setReaderPort(const QString& station, const QString& port) const;
  QWidget* focused() const;

  // The device folder of the serial layer while the test runs (empty unless the test links a
  // device there): a port name never reaches this machine's own serial ports.
  QTemporaryDir devices;
  screentest::DemoServer server;
  std::unique_ptr<db::Database> database;
  FakeDelivery delivery;
  ui::FormPtr<entrega::TF_Etiqueta> dialog;
};

}  // namespace labelstest
