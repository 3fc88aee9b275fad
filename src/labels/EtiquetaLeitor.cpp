// TF_Etiqueta: the barcode reader's port. Its settings are a row per company and workstation
// of orvex_pcp.parametro_balanca; ConfiguraLeitor applies the row to the port, sets the packet
// terminator and opens the port. The "Leitor" button edits the settings for this use only.
#include "EtiquetaStatements.h"
#include "TF_Etiqueta.h"

#include "data/SharedRoutines.h"
#include "platform/db/Field.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/serial/PacketDetector.h"
#include "platform/serial/PortSetupDialog.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hooks.h"

#include <QLineEdit>

namespace entrega {

namespace {

// The row's columns on the port, each as the settings table of the readers defines it; a value
// outside what a column allows leaves the port's setting as it was, except where said.
void applyReaderRow(const db::DataSet& row, serial::PortSettings& port) {
  port.port = row.fieldByName(QStringLiteral("porta_leitor")).asString();

  switch (row.fieldByName(QStringLiteral("bits_segundos_leitor")).asInteger()) {
    case 2400:
    case 4800:
    case 9600:
    case 14400:
    case 19200:
    case 38400:
      port.baudRate = int(row.fieldByName(QStringLiteral("bits_segundos_leitor")).asInteger());
      break;
    default:
      break;
  }

  const qint64 dataBits = row.fieldByName(QStringLiteral("bits_dados_leitor")).asInteger();
  if (dataBits >= 5 && dataBits <= 8) port.dataBits = int(dataBits);

  // An empty value reads as 0: like any value but 1 and 1.5, two stop bits.
  const double stopBits = row.fieldByName(QStringLiteral("Bits_Parada_leitor")).asFloat();
  port.stopBits = stopBits == 1     ? serial::StopBits::One
                  : stopBits == 1.5 ? serial::StopBits::OneAndHalf
                                    : serial::StopBits::Two;

  // Texts compared exactly; anything else, an empty text included, is space parity.
  const QString parity = row.fieldByName(QStringLiteral("Paridade_leitor")).asString();
  if (parity == QLatin1String("Nenhum"))
    port.parity = serial::Parity::None;
  else if (parity == QLatin1String("Par"))
    port.parity = serial::Parity::Even;
  else if (parity == QStringLiteral("Ímpar"))
    port.parity = serial::Parity::Odd;
  else if (parity == QLatin1String("Marca"))
    port.parity = serial::Parity::Mark;
  else
    port.parity = serial::Parity::Space;

  const QString flow = row.fieldByName(QStringLiteral("Controle_Fluxo_leitor")).asString();
  if (flow == QLatin1String("Nenhum"))
    serial::setFlowMode(port.flow, serial::FlowMode::None);
  else if (flow == QLatin1String("Hardware"))
    serial::setFlowMode(port.flow, serial::FlowMode::Hardware);
  else if (flow == QLatin1String("Software"))
    serial::setFlowMode(port.flow, serial::FlowMode::Software);
}

QString readerProblem() {
  return QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!") + QChar(13) +
         QStringLiteral("Verifique as suas configurações no cadastro de parâmetros ou no botão ") +
         QStringLiteral("\"Leitor\"") + QStringLiteral(" desta Tela!");
}

}  // namespace

void TF_Etiqueta::ConfiguraLeitor() {
  try {
    ComPortLeitor->close();
    Q_ParametroPerifericos->close();
    Q_ParametroPerifericos->paramByName(QStringLiteral("codigo_empresa"))
        .setAsInteger(EmpresaAtual().toLongLong());
    Q_ParametroPerifericos->paramByName(QStringLiteral("estacao"))
        .setAsString(db::upperAscii(NomeTerminal()));
    Q_ParametroPerifericos->open();
    // No reader at this workstation: the port stays closed and codes are typed.
    if (Q_ParametroPerifericos->isEmpty()) return;
    applyReaderRow(*Q_ParametroPerifericos, ComPortLeitor->editSettings());
    ComDataPacketLeitor->setStartString(QString());
    ComDataPacketLeitor->setStopString(QStringLiteral("\r\n"));
    ComPortLeitor->open();
  } catch (const std::exception&) {
    // The dialog goes on without the reader.
    ui::messageDlg(readerProblem(), ui::MsgKind::Error, ui::MsgButtons::Ok);
  }
}

void TF_Etiqueta::SpeedButton1Click(QObject*) {
  // Whatever fails here leaves the lamp off and says nothing.
  try {
    ComPortLeitor->close();
    serial::PortSetupDialog::edit(*ComPortLeitor, this);
    ComPortLeitor->open();
  } catch (...) {
  }
}

void TF_Etiqueta::FormShow(QObject* sender) {
  TF_Single_Form5::FormShow(sender);
  ui::setFocus(EdMaterial);
  ConfiguraLeitor();
}

}  // namespace entrega
