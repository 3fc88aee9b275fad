// The port setup dialog: it shows the port's settings, OK gives the edited ones to the port and
// Cancel leaves them; choosing a flow mode never touches DTR or DSR.
#include "UiTestSupport.h"

#include "platform/serial/PortSetupDialog.h"
#include "platform/serial/SerialPort.h"

#include <QComboBox>
#include <QPushButton>

using serial::PortSetupDialog;

namespace {

// Drives the port setup dialog through its own widgets and then compares the settings held by the
// port. Each test registers a handler with modals.expect before it calls PortSetupDialog::edit,
// because edit returns its answer only after the handler has clicked OK or Cancel. The shared port
// starts as COM2 with DTR enabled and hardware flow, and no test opens it, so the port names need
// not exist on the machine.
class PortSetupDialogTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    serial::PortSettings& s = port.editSettings();
    s.port = QStringLiteral("COM2");
    s.flow.dtr = serial::DtrControl::Enable;
    serial::setFlowMode(s.flow, serial::FlowMode::Hardware);
  }

  static void choose(QComboBox* box, const QString& text) {
    const int at = box->findText(text);
    // The assertion leaves choose before an index of -1 could clear the selection, but it does not
    // end the calling handler.
    ASSERT_GE(at, 0) << text.toStdString();
    box->setCurrentIndex(at);
  }

  serial::SerialPort port;
};

TEST_F(PortSetupDialogTest, OkGivesTheEditedSettingsToThePort) {
  modals.expect("PortSetupDialog", [](QDialog& d) {
    auto& dialog = static_cast<PortSetupDialog&>(d);
    EXPECT_EQ(dialog.cbPorta->currentText(), "COM2");
    EXPECT_EQ(dialog.cbVelocidade->currentText(), "9600");
    EXPECT_EQ(dialog.cbFluxo->currentText(), "Hardware");
    // Set as text instead of through choose, so the device path need not be among the box's
    // entries.
    dialog.cbPorta->setCurrentText(QStringLiteral("/dev/ttyUSB0"));
    choose(dialog.cbVelocidade, QStringLiteral("19200"));
    choose(dialog.cbBitsDados, QStringLiteral("7"));
    choose(dialog.cbBitsParada, QStringLiteral("1,5"));
    choose(dialog.cbParidade, QStringLiteral("Marca"));
    choose(dialog.cbFluxo, QStringLiteral("Nenhum"));
    dialog.btnOK->click();
  });
  EXPECT_TRUE(PortSetupDialog::edit(port));
  const serial::PortSettings& s = port.settings();
  EXPECT_EQ(s.port, "/dev/ttyUSB0");
  EXPECT_EQ(s.baudRate, 19200);
  EXPECT_EQ(s.dataBits, 7);
  EXPECT_EQ(s.stopBits, serial::StopBits::OneAndHalf);
  EXPECT_EQ(s.parity, serial::Parity::Mark);
  EXPECT_EQ(serial::flowMode(s.flow), serial::FlowMode::None);
  EXPECT_EQ(s.flow.dtr, serial::DtrControl::Enable);
}

TEST_F(PortSetupDialogTest, CancelLeavesThePortAsItWas) {
  // A copy, not a reference: a reference could follow the port's changes and make the comparison
  // below meaningless.
  const serial::PortSettings before = port.settings();
  modals.expect("PortSetupDialog", [](QDialog& d) {
    auto& dialog = static_cast<PortSetupDialog&>(d);
    dialog.cbPorta->setCurrentText(QStringLiteral("COM9"));
    dialog.btnCancelar->click();
  });
  EXPECT_FALSE(PortSetupDialog::edit(port));
  EXPECT_EQ(port.settings(), before);
}

TEST_F(PortSetupDialogTest, SwitchesOfNoNamedModeStayWhenTheFlowIsNotChanged) {
  // Hardware mode has XON/XOFF off in both directions, so this one switch fits no named mode.
  // Applying a named mode on OK would rewrite the switches and fail the comparison.
  port.editSettings().flow.xonXoffIn = true;  // hardware handshake plus XON/XOFF in
  const serial::PortSettings before = port.settings();
  modals.expect("PortSetupDialog", [](QDialog& d) {
    auto& dialog = static_cast<PortSetupDialog&>(d);
    EXPECT_EQ(dialog.cbFluxo->currentText(), "Personalizado");
    dialog.btnOK->click();
  });
  EXPECT_TRUE(PortSetupDialog::edit(port));
  EXPECT_EQ(port.settings(), before);
}

}  // namespace
