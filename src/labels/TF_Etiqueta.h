// TF_Etiqueta: the label reading dialog ("Etiqueta"). Each material label read, by the serial
// barcode reader or typed, adds the quantity of the entry (by default 1; subtracted in the
// reversal mode) to the withdrawn quantity of the matching item of the requisition loaded on
// the delivery screen, writes it on the server at once and refreshes the screen's item list.
// One class over three files: TF_Etiqueta.cpp (components and layout), EtiquetaLeitura.cpp
// (applying a read) and EtiquetaLeitor.cpp (the reader's port and its settings).
#pragma once

#include "forms/TF_Single_Form5.h"

#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace db {
class Query;
}

namespace serial {
class ConnectionLamp;
class PacketDetector;
class SerialPort;
}  // namespace serial

namespace ui {
class RadioGroup;
class SpeedButton;
}  // namespace ui

namespace entrega {

class DeliveryScreen;

class TF_Etiqueta : public TF_Single_Form5 {
  Q_OBJECT
 public:
  // `delivery`: the delivery screen that opened the dialog; it outlives the dialog.
  explicit TF_Etiqueta(DeliveryScreen& delivery, QWidget* parent = nullptr);
  ~TF_Etiqueta() override;

  // Tool bar.
  ui::SpeedButton* SpeedButton1;
  // The operation and the reader's lamp.
  QGroupBox* GroupBox2;
  ui::RadioGroup* rgOperacao;
  serial::ConnectionLamp* ComLed1;
  // The entry.
  QGroupBox* GroupBox1;
  QLabel* Label2;
  QLineEdit* EdQuantidade;
  QLabel* Label3;
  QLineEdit* EdMaterial;
  QLabel* plMaterial;

  // The item of the read, the reader's settings, the reader's port and its packets.
  db::Query* Q_Item_Requisicao;
  db::Query* Q_ParametroPerifericos;
  serial::SerialPort* ComPortLeitor;
  serial::PacketDetector* ComDataPacketLeitor;

  // Event handlers.
  void FormShow(QObject* sender) override;
  // Shows the name of the material typed so far when it is an item of the requisition.
  void EdMaterialChange(QObject* sender);
  // Applies one read of the material in EdMaterial, then refreshes the delivery screen.
  void EdMaterialExit(QObject* sender);
  // One packet from the reader: a whole read.
  void ComDataPacketLeitorPacket(QObject* sender, const QString& packet);
  // The reader's setup dialog.
  void SpeedButton1Click(QObject* sender);

  // Applies this company's and workstation's reader settings to the port and opens it.
  void ConfiguraLeitor();

 private:
  void buildToolBar();
  void buildOperation();
  void buildEntry();
  void buildComponents();
  void bindHandlers();
  // Looks the material of EdMaterial up among the requisition's items (Q_Item_Requisicao).
  void openItem();
  // Puts a text into EdMaterial the way a program sets it: the change handler runs and what it
  // raises reaches the caller.
  void setMaterialText(const QString& text);
  // Step 8: the delivery screen's item list read again, then its item re-check.
  void refreshDelivery();
  // A read refused: its message, the focus on the quantity, a silent abort.
  [[noreturn]] void refuse(const QString& text);
  [[noreturn]] void refuseAboveApproved(qint64 total, qint64 aprovada);
  [[noreturn]] void refuseBelowZero(qint64 total);
  // The write changed no row: refuses `quantity` against the item as the server now has it
  // (returns only when the item is gone).
  void refuseAsItNowStands(qint64 quantity);

  DeliveryScreen& delivery_;
  bool applying_ = false;  // a read is being applied (its own focus moves do not apply it again)
};

// The dialog while the delivery screen shows it.
extern TF_Etiqueta* F_Etiqueta;

}  // namespace entrega
