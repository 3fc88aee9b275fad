// The barcode reader on a real pseudo-terminal: the workstation's row of settings applied to
// the port (every column's values), the reader's labels applied as whole reads, each once, the
// error box of a reader that cannot open, and the setup button.
#include "EtiquetaFixture.h"
#include "PseudoTerminal.h"

#include "platform/serial/ConnectionLamp.h"
#include "platform/serial/PacketDetector.h"
#include "platform/serial/PortSetupDialog.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/RadioGroup.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace labelstest {
namespace {

using serial::FlowMode;
using serial::Parity;
using serial::StopBits;

// Sends label codes through a pseudo-terminal and checks that they become reads just as typed
// codes do. The station's row must hold the terminal's path before the dialog is shown, because
// showing it reads the row and opens the port. Bytes arrive through the event loop, so a write has
// no effect until the test waits; waitForReads does this and counts the marks in delivery.log. The
// column cases change one setting of the row and compare the whole port configuration, and the
// setup tests choose a port by hand. This text is the error box shown when the row's port cannot
// be opened.
const QString kReaderProblem = QStringLiteral(
    "Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no "
    "cadastro de parâmetros ou no botão \"Leitor\" desta Tela!");

class EtiquetaReaderTest : public EtiquetaTest {
 protected:
  // The dialog at workstation BALCAO01 (company 1), whose reader is the pseudo-terminal.
  void showWithReader() {
    setReaderPort(QStringLiteral("BALCAO01"), pty.slavePath());
    showDialog(QStringLiteral("BALCAO01"));
    ASSERT_TRUE(dialog->ComPortLeitor->connected());
  }

  // Waits until `reads` more reads have refreshed the delivery screen, and a moment more so that
  // a read counted twice would show.
  void waitForReads(int reads) {
    // A read that refreshes leaves two marks, "itens" and "valida", so three reads on a log of 2
    // give 2 + 2 * 3 = 8. The size is taken on entry: call this right after the write, before the
    // event loop can deliver the label.
    const qsizetype expected = delivery.log.size() + 2 * reads;
    // The wait ends as soon as enough marks are there; the exact comparison after the pause is
    // what catches one too many.
    EXPECT_TRUE(QTest::qWaitFor([&] { return delivery.log.size() >= expected; }));
    QTest::qWait(50);
    EXPECT_EQ(delivery.log.size(), expected);
  }

  // TearDown resets the dialog while this terminal still exists, since members are destroyed only
  // after it has run.
  serialtest::PseudoTerminal pty;
};

TEST_F(EtiquetaReaderTest, TheWorkstationsReaderOpensAndEachLabelCountsOnce) {
  showWithReader();
  EXPECT_TRUE(dialog->ComLed1->lit());
  EXPECT_TRUE(dialog->ComDataPacketLeitor->startString().isEmpty());
  EXPECT_EQ(dialog->ComDataPacketLeitor->stopString(), "\r\n");
  pty.write("1\r\n");
  waitForReads(1);
  pty.write("5\r");  // the stop string split between two writes
  // The pause lets "5" and CR arrive alone. The stop string is CR LF, so no read may start yet and
  // the log does not grow before the next wait.
  QTest::qWait(30);
  pty.write("\n 15\t\r\n1\r\n");  // blanks around a code; two labels in one write
  // The three reads are 5, completed by the leading LF, then 15 without its blanks, and 1. With
  // the first label, material 1 reaches 1 + 1 = 2, its approved quantity.
  waitForReads(3);
  EXPECT_EQ(withdrawn(2026, 1, 1), 2.0);
  EXPECT_EQ(withdrawn(2026, 1, 5), 1.0);
  EXPECT_EQ(withdrawn(2026, 1, 15), 1.0);
  EXPECT_TRUE(dialog->EdMaterial->text().isEmpty());
  EXPECT_EQ(focused(), dialog->EdMaterial);
}

TEST_F(EtiquetaReaderTest, AScanIsAWholeReadWhereverTheFocusIs) {
  showWithReader();
  // The focus is in the quantity field, where typed characters would land. The scan must still go
  // in as a material code and take the quantity 2 entered here: 0 + 2 = 2.
  ui::setFocus(dialog->EdQuantidade);
  dialog->EdQuantidade->setText(QStringLiteral("2"));
  dialog->rgOperacao->setItemIndex(0);
  pty.write("1\r\n");
  waitForReads(1);
  EXPECT_EQ(withdrawn(2026, 1, 1), 2.0);
  EXPECT_EQ(dialog->EdQuantidade->text(), "1");
  EXPECT_EQ(focused(), dialog->EdMaterial);
}

TEST_F(EtiquetaReaderTest, ARefusedScanKeepsTheCodeAndTheNextLabelsWaitForTheBox) {
  setWithdrawn(2026, 1, 5, QStringLiteral("1"));
  showWithReader();
  dialogs.expect(QStringLiteral(
      "A quantidade retirada (2) não pode ser maior que a quantidade aprovada (1)!"));
  // Both labels arrive in one write. The first gives 1 + 1 = 2 against an approved 1 and opens the
  // box; the second must neither be lost nor run while the box is open.
  pty.write("5\r\n1\r\n");
  waitForReads(1);  // the second label, after the box
  EXPECT_EQ(dialogs.shown().size(), 1);
  EXPECT_EQ(withdrawn(2026, 1, 5), 1.0);
  EXPECT_EQ(withdrawn(2026, 1, 1), 1.0);
}

TEST_F(EtiquetaReaderTest, NoiseOnTheLineReachesTheErrorDialogOnce) {
  showWithReader();
  // Latin-1 turns each byte into one character, so the message must quote the bytes as they came,
  // without decoding them as UTF-8.
  dialogs.expect(QString::fromLatin1("'\xfe\x01Z' is not a valid integer value"));
  // The length is given in full: three bytes of noise plus CR and LF make 5. The stop string makes
  // the noise a complete code, which then fails as a number.
  pty.write(QByteArray("\xfe\x01Z\r\n", 5));
  // A failed code leaves no marks to wait for, so a fixed pause gives it time to arrive and fail.
  QTest::qWait(100);
  EXPECT_TRUE(delivery.log.isEmpty());
  // A good label afterwards shows that the failed one left neither the port nor the entry stuck.
  pty.write("15\r\n");
  waitForReads(1);
  EXPECT_EQ(withdrawn(2026, 1, 15), 1.0);
}

// The demo's rows name Windows ports: COM2 is the second serial port, /dev/ttyS1 (here a link
// to the pseudo-terminal in the test's device folder).
TEST_F(EtiquetaReaderTest, AWindowsPortNameOpensItsSerialDevice) {
  // SetUp made this folder the serial layer's device folder, so the link has to exist before the
  // dialog opens the port.
  ASSERT_TRUE(QFile::link(pty.slavePath(), devices.filePath(QStringLiteral("ttyS1"))));
  setReaderPort(QStringLiteral("BALCAO01"), QStringLiteral("COM2"));
  showDialog(QStringLiteral("BALCAO01"));
  ASSERT_TRUE(dialog->ComPortLeitor->connected());
  // The settings keep the name from the row; the translation to a device happens only on opening.
  EXPECT_EQ(dialog->ComPortLeitor->settings().port, "COM2");
  pty.write("1\r\n");
  waitForReads(1);
  EXPECT_EQ(withdrawn(2026, 1, 1), 1.0);
}

TEST_F(EtiquetaReaderTest, AReaderThatCannotOpenSaysSoAndTheDialogWorksWithout) {
  // The demo's row names COM1, which the test's device folder does not have.
  dialogs.expect({kReaderProblem, ui::MsgButton::Ok, ui::MsgKind::Error, {}, ui::MsgButtons::Ok});
  // The box appears while the dialog is being shown, which is why it was queued before this call.
  showDialog(QStringLiteral("BALCAO01"));
  EXPECT_FALSE(dialog->ComPortLeitor->connected());
  EXPECT_FALSE(dialog->ComLed1->lit());
  // The row's port stays in the settings although it could not be opened. The designed port is
  // COM2, so COM1 proves that the row was applied.
  EXPECT_EQ(dialog->ComPortLeitor->settings().port, "COM1");
  type("1");
  uitest::press(*dialog, Qt::Key_Return);
  EXPECT_EQ(withdrawn(2026, 1, 1), 1.0) << "codes are still typed";
}

TEST_F(EtiquetaReaderTest, TheStationIsLookedUpInUpperCase) {
  setReaderPort(QStringLiteral("BALCAO01"), pty.slavePath());
  showDialog(QStringLiteral("balcao01"));  // the session's name in lower case
  EXPECT_TRUE(dialog->ComPortLeitor->connected());
  dialog.reset();
  delivery.items.close();  // its open list would keep the connection on the data as it was
  delivery.header.close();

  // Now the row itself is in lower case while the station's name is still converted to upper case,
  // so the two no longer match.
  server.exec(
      QStringLiteral("UPDATE ORVEX_PCP.PARAMETRO_BALANCA SET ESTACAO = 'balcao01' WHERE "
                     "ESTACAO = 'BALCAO01'"));
  showDialog(QStringLiteral("balcao01"));
  EXPECT_FALSE(dialog->ComPortLeitor->connected()) << "a row in lower case is never found";
  // The row still holds the terminal's path, so COM2 here shows that none of it was read.
  EXPECT_EQ(dialog->ComPortLeitor->settings().port, "COM2") << "the designed settings stay";
}

TEST_F(EtiquetaReaderTest, TheRowIsTheCurrentCompanysOnly) {
  setReaderPort(QStringLiteral("BALCAO02"), pty.slavePath());
  showDialog(QStringLiteral("BALCAO02"));  // company 2's counter, the session in company 1
  EXPECT_FALSE(dialog->ComPortLeitor->connected());
  dialog.reset();

  auto q = db::makeTempQuery();
  // Only the session's company changes; the station and its row stay the same. That the reader
  // opens now shows that the row is chosen by company as well as by station.
  q->setSql({QStringLiteral("BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(2); END;")});
  q->execSql();
  showDialog(QStringLiteral("BALCAO02"));
  EXPECT_TRUE(dialog->ComPortLeitor->connected());
}

TEST_F(EtiquetaReaderTest, TheSetupButtonOpensTheReaderWithoutARowAndAnyLineEndEndsACode) {
  showDialog();
  ASSERT_FALSE(dialog->ComPortLeitor->connected());
  const QString path = pty.slavePath();
  // The handler is queued before the click because the setup dialog is modal: click() returns only
  // after the handler has closed it.
  modals.expect("PortSetupDialog", [&](QDialog& d) {
    auto& setup = static_cast<serial::PortSetupDialog&>(d);
    // Without a row the setup starts from the designed port.
    EXPECT_EQ(setup.cbPorta->currentText(), "COM2");
    setup.cbPorta->setCurrentText(path);
    setup.btnOK->click();
  });
  dialog->SpeedButton1->click();
  ASSERT_TRUE(dialog->ComPortLeitor->connected());
  EXPECT_TRUE(dialog->ComLed1->lit());
  // With the stop string CR LF this code would never end, so accepting the setup must also have
  // changed how codes are separated.
  pty.write("5\r");  // a reader that ends its codes with CR alone
  waitForReads(1);
  // Here CR alone already ends the code. The LF after it must not count as another read, which the
  // exact count in waitForReads would show.
  pty.write("15\r\n");
  waitForReads(1);
  EXPECT_EQ(withdrawn(2026, 1, 5), 1.0);
  EXPECT_EQ(withdrawn(2026, 1, 15), 1.0);

  // Cancel: the port is opened again as it was.
  modals.expect("PortSetupDialog",
                [](QDialog& d) { static_cast<serial::PortSetupDialog&>(d).btnCancelar->click(); });
  // Cancelling must leave the reader connected, with the port chosen in the first setup.
  dialog->SpeedButton1->click();
  EXPECT_TRUE(dialog->ComPortLeitor->connected());
}

TEST_F(EtiquetaReaderTest, APortTheSetupCannotOpenLeavesTheLampOffWithoutAWord) {
  showDialog();
  modals.expect("PortSetupDialog", [](QDialog& d) {
    auto& setup = static_cast<serial::PortSetupDialog&>(d);
    setup.cbPorta->setCurrentText(QStringLiteral("/dev/nenhum-leitor"));
    setup.btnOK->click();
  });
  // No message is queued here, unlike for a row whose port fails while the dialog is shown: after
  // the setup only the lamp tells that the port is closed.
  dialog->SpeedButton1->click();
  EXPECT_FALSE(dialog->ComPortLeitor->connected());
  EXPECT_FALSE(dialog->ComLed1->lit());
}

// Each column of the reader's row on the port. The demo's row of BALCAO01 reads 9600 bits per
// second, 8 data bits, 1 stop bit, parity "Nenhum" and flow "Hardware"; each case changes one.
struct ColumnCase {
  // Used as the test's name in the suite, so it must be unique and made of letters and digits.
  const char* name;
  const char* column;
  // Goes into the statement unquoted: a text brings its own quotes, as in 'Par', while NULL and
  // numbers stand bare.
  const char* value;  // as written in the statement
  // A case names only the value it changes; the others keep these defaults and are compared too,
  // so a column that disturbs another setting fails.
  int baudRate = 9600;
  int dataBits = 8;
  StopBits stopBits = StopBits::One;
  Parity parity = Parity::None;
  FlowMode flow = FlowMode::Hardware;
};

class ColumnMapping : public EtiquetaReaderTest,
                      public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(ColumnMapping, SetsThePortAsTheColumnSays) {
  const ColumnCase& c = GetParam();
  // The row is changed before the dialog is shown, since it is read then. The value is taken as
  // UTF-8 because the accent in "Ímpar" has to survive.
  server.exec(QStringLiteral("UPDATE ORVEX_PCP.PARAMETRO_BALANCA SET %1 = %2 WHERE ESTACAO = "
                             "'BALCAO01'")
                  .arg(QString::fromLatin1(c.column), QString::fromUtf8(c.value)));
  showWithReader();
  const serial::PortSettings& s = dialog->ComPortLeitor->settings();
  EXPECT_EQ(s.port, pty.slavePath());
  EXPECT_EQ(s.baudRate, c.baudRate);
  EXPECT_EQ(s.dataBits, c.dataBits);
  EXPECT_EQ(s.stopBits, c.stopBits);
  EXPECT_EQ(s.parity, c.parity);
  // The port stores separate flow switches, not a mode; flowMode() sums them up so they can be
  // compared with the case.
  EXPECT_EQ(serial::flowMode(s.flow), c.flow);
  EXPECT_EQ(s.flow.dtr, serial::DtrControl::Disable) << "no mode touches DTR";
  EXPECT_FALSE(s.flow.outDsrFlow) << "no mode touches DSR";
}

constexpr const char* kBaud = "BITS_SEGUNDOS_LEITOR";
constexpr const char* kData = "BITS_DADOS_LEITOR";
constexpr const char* kStop = "BITS_PARADA_LEITOR";
constexpr const char* kParity = "PARIDADE_LEITOR";
constexpr const char* kFlow = "CONTROLE_FLUXO_LEITOR";

// The columns differ in what an unknown or empty value does. Speed and data bits stay as they are,
// so 1200 leaves 9600 and 9 leaves 8, and flow stays Hardware. Stop bits fall to Two for anything
// but 1 and 1.5, even for 0, and parity falls to Space. Texts must match exactly in case and
// accent: 'nenhum' and 'Impar' both give Space, and 'software' leaves Hardware. Keep these
// differences when changing the mapping.
INSTANTIATE_TEST_SUITE_P(
    Columns, ColumnMapping,
    ::testing::Values(
        ColumnCase{.name = "Baud2400", .column = kBaud, .value = "2400", .baudRate = 2400},
        ColumnCase{.name = "Baud4800", .column = kBaud, .value = "4800", .baudRate = 4800},
        ColumnCase{.name = "Baud14400", .column = kBaud, .value = "14400", .baudRate = 14400},
        ColumnCase{.name = "Baud19200", .column = kBaud, .value = "19200", .baudRate = 19200},
        ColumnCase{.name = "Baud38400", .column = kBaud, .value = "38400", .baudRate = 38400},
        ColumnCase{
            .name = "Baud1200Leaves9600", .column = kBaud, .value = "1200", .baudRate = 9600},
        ColumnCase{
            .name = "Baud57600Leaves9600", .column = kBaud, .value = "57600", .baudRate = 9600},
        ColumnCase{
            .name = "BaudEmptyLeaves9600", .column = kBaud, .value = "NULL", .baudRate = 9600},
        ColumnCase{.name = "DataBits5", .column = kData, .value = "5", .dataBits = 5},
        ColumnCase{.name = "DataBits6", .column = kData, .value = "6", .dataBits = 6},
        ColumnCase{.name = "DataBits7", .column = kData, .value = "7", .dataBits = 7},
        ColumnCase{.name = "DataBits9Leaves8", .column = kData, .value = "9", .dataBits = 8},
        ColumnCase{.name = "DataBits4Leaves8", .column = kData, .value = "4", .dataBits = 8},
        ColumnCase{.name = "DataBitsEmptyLeaves8", .column = kData, .value = "NULL", .dataBits = 8},
        ColumnCase{.name = "StopBitsOneAndAHalf",
                   .column = kStop,
                   .value = "1.5",
                   .stopBits = StopBits::OneAndHalf},
        ColumnCase{.name = "StopBits2", .column = kStop, .value = "2", .stopBits = StopBits::Two},
        ColumnCase{
            .name = "StopBits0GivesTwo", .column = kStop, .value = "0", .stopBits = StopBits::Two},
        ColumnCase{.name = "StopBitsEmptyGivesTwo",
                   .column = kStop,
                   .value = "NULL",
                   .stopBits = StopBits::Two},
        ColumnCase{
            .name = "ParityPar", .column = kParity, .value = "'Par'", .parity = Parity::Even},
        ColumnCase{
            .name = "ParityImpar", .column = kParity, .value = "'Ímpar'", .parity = Parity::Odd},
        ColumnCase{
            .name = "ParityMarca", .column = kParity, .value = "'Marca'", .parity = Parity::Mark},
        ColumnCase{.name = "ParityOtherCaseGivesSpace",
                   .column = kParity,
                   .value = "'nenhum'",
                   .parity = Parity::Space},
        ColumnCase{.name = "ParityWithoutAccentGivesSpace",
                   .column = kParity,
                   .value = "'Impar'",
                   .parity = Parity::Space},
        ColumnCase{.name = "ParityEmptyGivesSpace",
                   .column = kParity,
                   .value = "NULL",
                   .parity = Parity::Space},
        ColumnCase{
            .name = "FlowNenhum", .column = kFlow, .value = "'Nenhum'", .flow = FlowMode::None},
        ColumnCase{.name = "FlowSoftware",
                   .column = kFlow,
                   .value = "'Software'",
                   .flow = FlowMode::Software},
        ColumnCase{.name = "FlowOtherTextLeavesHardware",
                   .column = kFlow,
                   .value = "'XON/XOFF'",
                   .flow = FlowMode::Hardware},
        ColumnCase{.name = "FlowOtherCaseLeavesHardware",
                   .column = kFlow,
                   .value = "'software'",
                   .flow = FlowMode::Hardware},
        ColumnCase{.name = "FlowEmptyLeavesHardware",
                   .column = kFlow,
                   .value = "NULL",
                   .flow = FlowMode::Hardware}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EtiquetaReaderTest, FlowNenhumAfterTheDesignedHandshakeClearsEverySwitch) {
  server.exec(
      QStringLiteral("UPDATE ORVEX_PCP.PARAMETRO_BALANCA SET CONTROLE_FLUXO_LEITOR = "
                     "'Nenhum' WHERE ESTACAO = 'BALCAO01'"));
  showWithReader();
  const serial::FlowControl& f = dialog->ComPortLeitor->settings().flow;
  // Each switch is checked by itself, not through flowMode(). The designed settings start with a
  // handshake, so choosing no flow control has to turn its switches off, not just skip setting
  // them.
  EXPECT_EQ(f.rts, serial::RtsControl::Disable);
  EXPECT_FALSE(f.outCtsFlow || f.xonXoffIn || f.xonXoffOut);
}

}  // namespace
}  // namespace labelstest
