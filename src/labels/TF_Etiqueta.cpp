// TF_Etiqueta: components, layout, tab order and the binding of their events.
#include "TF_Etiqueta.h"

#include "EtiquetaStatements.h"
#include "platform/db/Query.h"
#include "platform/serial/ConnectionLamp.h"
#include "platform/serial/PacketDetector.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/AlignLayout.h"
#include "platform/ui/Components.h"
#include "platform/ui/Connect.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/ToolBarStrip.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>

namespace entrega {

// Starts null, and neither the constructor nor the destructor below changes it, so building a
// dialog does not by itself make it reachable here.
TF_Etiqueta* F_Etiqueta = nullptr;

namespace {

// The entry's labels, edits and name line use a large font; the operation choice a middle one.
constexpr int kEntryFontPixels = 19;
constexpr int kOperationFontPixels = 13;

// Works on a copy of the widget's own font, so the family stays and only size and weight change.
// The default for bold also clears a bold weight that the widget had before.
void setPixelFont(QWidget* w, int pixels, bool bold = false) {
  QFont f = w->font();
  f.setPixelSize(pixels);
  f.setBold(bold);
  w->setFont(f);
}

// Spans x 14 to 132, which leaves four pixels before the edits at 136. Keep the two helpers in
// step when a longer caption needs more width.
QLabel* entryLabel(QWidget* parent, const char* name, const QString& text, int y) {
  QLabel* l = ui::make<QLabel>(parent, name);
  l->setText(text);
  setPixelFont(l, kEntryFontPixels);
  l->setGeometry(14, y, 118, 30);
  return l;
}

// Takes the same y and height as its label, so both line up in one row. The rows in use, 16 and
// 56, leave ten pixels between edits 30 high.
QLineEdit* entryEdit(QWidget* parent, const char* name, int y, int width) {
  auto* e = ui::make<QLineEdit>(parent, name);
  setPixelFont(e, kEntryFontPixels);
  e->setGeometry(136, y, width, 30);
  return e;
}

}  // namespace

// The order of the build steps matters because the member pointers have no value until their step
// runs. buildComponents comes first since buildOperation hands ComPortLeitor to the lamp, and
// bindHandlers comes after the widgets and the packet detector it binds. Nothing here opens the
// port or a query.
TF_Etiqueta::TF_Etiqueta(DeliveryScreen& delivery, QWidget* parent)
    : TF_Single_Form5(parent), delivery_(delivery) {
  setObjectName(QStringLiteral("F_Etiqueta"));
  setWindowTitle(QStringLiteral("Etiqueta"));
  setClientSize(430, 250);
  buildComponents();
  buildToolBar();
  buildOperation();
  buildEntry();
  bindHandlers();
  // Needs both radio buttons, so it depends on buildOperation having given rgOperacao its two
  // items.
  ui::setTabOrder({EdQuantidade, EdMaterial, rgOperacao->button(0), rgOperacao->button(1)});
}

TF_Etiqueta::~TF_Etiqueta() = default;

void TF_Etiqueta::buildComponents() {
  Q_Item_Requisicao = ui::make<db::Query>(this, "Q_Item_Requisicao");
  // The item's withdrawn quantity is changed by the separate UPDATE of incrementoSql, not through
  // this query.
  Q_Item_Requisicao->setReadOnly(true);
  Q_Item_Requisicao->setSql(etiqueta::itemRequisicaoSql());
  Q_ParametroPerifericos = ui::make<db::Query>(this, "Q_ParametroPerifericos");
  Q_ParametroPerifericos->setSql(etiqueta::parametroPerifericosSql());

  // The port as the dialog is designed with it; ConfiguraLeitor overrides what the reader's row
  // of settings gives.
  ComPortLeitor = ui::make<serial::SerialPort>(this, "ComPortLeitor");
  // Bound by reference, so the assignments below change the settings object that editSettings
  // hands out; a copy would leave it as it was.
  serial::PortSettings& port = ComPortLeitor->editSettings();
  port.port = QStringLiteral("COM2");
  port.baudRate = 9600;
  port.dataBits = 8;
  port.parity = serial::Parity::None;
  port.stopBits = serial::StopBits::One;
  port.flow.dtr = serial::DtrControl::Disable;
  port.flow.outDsrFlow = false;
  serial::setFlowMode(port.flow, serial::FlowMode::Hardware);

  // No start string; the stop string is set with the reader's settings (ConfiguraLeitor).
  ComDataPacketLeitor = ui::make<serial::PacketDetector>(this, "ComDataPacketLeitor");
  // Ties the detector to the port; its packets reach the dialog only after bindHandlers has set
  // onPacket.
  ComDataPacketLeitor->setPort(ComPortLeitor);
}

// ToolBar1 and B_Sair are not made in this class: they must already exist when this runs, as
// B_Sair is read for its style and icon size.
void TF_Etiqueta::buildToolBar() {
  SpeedButton1 = ui::addToolButton(ToolBar1, "SpeedButton1", QStringLiteral("&Leitor"),
                                   QStyle::SP_DriveNetIcon);
  SpeedButton1->setToolTip(QStringLiteral("Configurar o leitor de código de barras"));
  // Glyph above the caption, as on the exit button beside it.
  SpeedButton1->setToolButtonStyle(B_Sair->toolButtonStyle());
  SpeedButton1->setIconSize(B_Sair->iconSize());
}

// The group has a fixed height at the top edge, and the group that buildEntry adds afterwards
// takes the room left.
void TF_Etiqueta::buildOperation() {
  GroupBox2 = ui::make<QGroupBox>(this, "GroupBox2");
  GroupBox2->setTitle(QStringLiteral("Operação"));
  GroupBox2->setFixedHeight(62);
  alignLayout()->addWidget(GroupBox2, ui::Align::Top);

  rgOperacao = ui::make<ui::RadioGroup>(GroupBox2, "rgOperacao");
  rgOperacao->setFlat(true);
  setPixelFont(rgOperacao, kOperationFontPixels);
  // The order gives the indexes: 0 is "Saída" and 1 is "Estorno". Code that reads the item index,
  // and the tab order set in the constructor, depend on it.
  rgOperacao->setItems({QStringLiteral("Saída"), QStringLiteral("Estorno")});
  rgOperacao->setColumns(2);
  rgOperacao->setItemIndex(0);
  rgOperacao->setGeometry(8, 20, 260, 34);

  ComLed1 = ui::make<serial::ConnectionLamp>(GroupBox2, "ComLed1");
  ComLed1->setGeometry(390, 24, 25, 25);
  ComLed1->setPort(ComPortLeitor);
}

void TF_Etiqueta::buildEntry() {
  GroupBox1 = ui::make<QGroupBox>(this, "GroupBox1");
  alignLayout()->addWidget(GroupBox1, ui::Align::Client);

  Label2 = entryLabel(GroupBox1, "Label2", QStringLiteral("Quantidade"), 16);
  EdQuantidade = entryEdit(GroupBox1, "EdQuantidade", 16, 90);
  EdQuantidade->setText(QStringLiteral("1"));
  Label3 = entryLabel(GroupBox1, "Label3", QStringLiteral("Material"), 56);
  EdMaterial = entryEdit(GroupBox1, "EdMaterial", 56, 150);

  plMaterial = ui::make<QLabel>(GroupBox1, "plMaterial");
  plMaterial->setFrameShape(QFrame::Panel);
  plMaterial->setFrameShadow(QFrame::Sunken);
  plMaterial->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  plMaterial->setIndent(4);
  setPixelFont(plMaterial, kEntryFontPixels, true);
  // The palette is a copy, so the new colour reaches the label only through setPalette. WindowText
  // is the role in which a QLabel draws its text.
  QPalette navy = plMaterial->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
  plMaterial->setPalette(navy);
  plMaterial->setGeometry(14, 100, 400, 34);
}

// The handlers capture this and pass the dialog's own widgets as the sender, so they must not run
// once the dialog is gone.
void TF_Etiqueta::bindHandlers() {
  ui::onClick(SpeedButton1, this, [this] { SpeedButton1Click(SpeedButton1); });
  // textChanged also fires when a program sets the text, unlike textEdited, so a text put in by
  // setMaterialText is looked up like a typed one.
  ui::connect(EdMaterial, &QLineEdit::textChanged, this, [this] { EdMaterialChange(EdMaterial); });
  // Leaving the field is what applies a read, so code that moves the focus away from EdMaterial
  // can set one off; applying_ exists for the moves made during a read.
  ui::onExit(EdMaterial, [this] { EdMaterialExit(EdMaterial); });
  ComDataPacketLeitor->onPacket = [this](QObject* sender, const QString& packet) {
    ComDataPacketLeitorPacket(sender, packet);
  };
}

}  // namespace entrega
