// The statements the screens send to the server, as the screens write them, with plausible
// values for their parameters on the demo data.
#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

namespace servertest {

struct ScreenStatement {
  QString name;  // form and component, e.g. "TF_Saida_Material.Q_Item_Requisicao"
  QString sql;   // lines joined with "\n"
  QVariantMap binds;
  bool query = true;      // opened (true) or executed (false)
  int expectedRows = -1;  // for queries: the rows the demo data gives, -1 when not checked
};

// In an order that runs on a fresh demo server (writes come after the reads they would change).
// "%ROLE%" in the role statement's values stands for the role password (fillRolePassword).
QList<ScreenStatement> screenStatements();
void fillRolePassword(ScreenStatement& statement, const QString& password);

// The item statement of the delivery screen (Q_Item_Requisicao), also used by the benchmark.
QString deliveryItemStatement();

}  // namespace servertest
