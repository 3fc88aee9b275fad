// TF_Etiqueta: applying a read. A read looks the material up among the items of the requisition
// loaded on the delivery screen, checks the new withdrawn quantity against zero and the approved
// quantity, adds the read's quantity on the server at once, resets the entry for the next label
// and refreshes the delivery screen.
#include "DeliveryScreen.h"
#include "EtiquetaStatements.h"
#include "TF_Etiqueta.h"

#include "platform/db/DataSet.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/RadioGroup.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace entrega {

namespace {

constexpr int kEstorno = 1;  // rgOperacao's reversal item

// A packet without the blanks and control characters a reader puts around the code.
QString trimmedCode(const QString& packet) {
  qsizetype from = 0;
  qsizetype to = packet.size();
  while (from < to && packet.at(from).unicode() <= u' ') ++from;
  while (to > from && packet.at(to - 1).unicode() <= u' ') --to;
  return packet.mid(from, to - from);
}

}  // namespace

// The quantity refused: an information box, then the focus on the quantity to correct.
void TF_Etiqueta::refuse(const QString& text) {
  ui::messageDlg(text, ui::MsgKind::Information, ui::MsgButtons::Ok);
  ui::setFocus(EdQuantidade);
  db::abortSilently();
}

void TF_Etiqueta::refuseAboveApproved(qint64 total, qint64 aprovada) {
  refuse(QStringLiteral("A quantidade retirada (") + QString::number(total) +
         QStringLiteral(") não pode ser maior que a quantidade aprovada (") +
         QString::number(aprovada) + QStringLiteral(")!"));
}

void TF_Etiqueta::refuseBelowZero(qint64 total) {
  refuse(QStringLiteral("A quantidade retirada (") + QString::number(total) +
         QStringLiteral(") não pode ser menor que zero!"));
}

void TF_Etiqueta::refuseAsItNowStands(qint64 quantity) {
  openItem();
  // The item gone meanwhile: nothing to refuse, the delivery screen shows the list as it is.
  if (Q_Item_Requisicao->isEmpty()) return;
  const qint64 total =
      Q_Item_Requisicao->fieldByName(QStringLiteral("QUANTIDADE_RETIRADA")).asInteger() + quantity;
  if (total < 0) refuseBelowZero(total);
  refuseAboveApproved(
      total, Q_Item_Requisicao->fieldByName(QStringLiteral("QUANTIDADE_APROVADA")).asInteger());
}

void TF_Etiqueta::openItem() {
  Q_Item_Requisicao->close();
  const db::DataSet& requisicao = delivery_.requisicao();
  Q_Item_Requisicao->paramByName(QStringLiteral("ANO_REQUISICAO"))
      .setAsInteger(requisicao.fieldByName(QStringLiteral("ANO_REQUISICAO")).asInteger());
  Q_Item_Requisicao->paramByName(QStringLiteral("NUMERO_REQUISICAO"))
      .setAsInteger(requisicao.fieldByName(QStringLiteral("NUMERO_REQUISICAO")).asInteger());
  Q_Item_Requisicao->paramByName(QStringLiteral("CODIGO_MATERIAL"))
      .setAsInteger(db::strToInt(EdMaterial->text()));
  Q_Item_Requisicao->open();
}

void TF_Etiqueta::EdMaterialChange(QObject*) {
  if (EdMaterial->text().isEmpty()) return;  // the name line keeps what it shows
  openItem();
  plMaterial->setText(Q_Item_Requisicao->isEmpty()
                          ? QString()
                          : Q_Item_Requisicao->fieldByName(QStringLiteral("NOME")).asString());
}

void TF_Etiqueta::EdMaterialExit(QObject*) {
  // Moving the focus to the quantity (a refusal) or back to the material (the reset) leaves the
  // material field again: that is this read, not another one.
  if (applying_) return;
  const QScopedValueRollback<bool> applying(applying_, true);

  if (!EdMaterial->text().isEmpty()) {
    openItem();
    if (!Q_Item_Requisicao->isEmpty()) {
      qint64 quantity = EdQuantidade->text().isEmpty() ? 0 : db::strToInt(EdQuantidade->text());
      if (rgOperacao->itemIndex() == kEstorno) quantity = -quantity;
      const db::Field& retirada =
          Q_Item_Requisicao->fieldByName(QStringLiteral("QUANTIDADE_RETIRADA"));
      const qint64 aprovada =
          Q_Item_Requisicao->fieldByName(QStringLiteral("QUANTIDADE_APROVADA")).asInteger();
      const qint64 total = retirada.asInteger() + quantity;
      if (total > aprovada) refuseAboveApproved(total, aprovada);
      if (total < 0) refuseBelowZero(total);

      // Written at once, in the session's own commit mode: no transaction of the dialog's.
      auto increment = db::makeTempQuery();
      increment->setSql(etiqueta::incrementoSql());
      increment->paramByName(QStringLiteral("QUANTIDADE_RETIRADA")).setAsFloat(double(quantity));
      for (const char* key : {"ANO_REQUISICAO", "NUMERO_REQUISICAO", "CODIGO_MATERIAL"}) {
        const QString name = QString::fromLatin1(key);
        increment->paramByName(name).setAsFloat(Q_Item_Requisicao->fieldByName(name).asFloat());
      }
      increment->execSql();
      if (increment->rowsAffected() == 0) {
        // Another counter's read came first and this one would pass a limit: refused as the
        // check above refuses it, with the item as it now stands.
        refuseAsItNowStands(quantity);
      } else {
        // Ready for the next label: a reversal counts for one read only.
        rgOperacao->setItemIndex(0);
        EdQuantidade->setText(QStringLiteral("1"));
        setMaterialText(QString());
        plMaterial->clear();
        ui::setFocus(EdMaterial);
      }
    }
  }
  refreshDelivery();
}

void TF_Etiqueta::refreshDelivery() {
  db::DataSet& itens = delivery_.itens();
  itens.close();
  itens.open();
  delivery_.ValidaQuantidadeRetirada();
}

void TF_Etiqueta::setMaterialText(const QString& text) {
  if (EdMaterial->text() == text) return;
  {
    const QSignalBlocker quiet(EdMaterial);
    EdMaterial->setText(text);
  }
  EdMaterialChange(EdMaterial);
}

void TF_Etiqueta::ComDataPacketLeitorPacket(QObject*, const QString& packet) {
  // The name lookup runs as for a typed code; a code that is no number ends the read there.
  setMaterialText(trimmedCode(packet));
  EdMaterialExit(EdMaterial);
}

}  // namespace entrega
