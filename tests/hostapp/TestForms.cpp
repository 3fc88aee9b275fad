// The host tests' screens.
#include "TestForms.h"

#include "platform/db/Error.h"
#include "platform/ui/Components.h"
#include "platform/ui/Connect.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/PrintDialogs.h"
#include "platform/ui/TNumEdit.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace hostapp {

// Builds a test screen and its small nested dialog in code, with no form resource, and wires each
// handler to leave a readable trace. Almost every action ends in Label1, so a script can drive a
// control and then read what happened there. Modal steps run inside the handler: it waits for the
// answer, then writes the result. The nested dialog reports back through its modal result and
// through edtNome, which the opener reads after the dialog has closed.
TF_Teste::TF_Teste(QWidget* parent) : TF_Single_Form(parent) {
  setObjectName(QStringLiteral("F_Teste"));
  setWindowTitle(QStringLiteral("Teste do host"));
  setClientSize(520, 420);

  Edit1 = ui::make<QLineEdit>(this, "Edit1");
  Edit1->setGeometry(10, 60, 120, 22);
  Edit2 = ui::make<QLineEdit>(this, "Edit2");
  Edit2->setGeometry(140, 60, 120, 22);
  NumEdit1 = ui::make<ui::TNumEdit>(this, "NumEdit1");
  NumEdit1->setGeometry(270, 60, 100, 22);
  Label1 = ui::make<QLabel>(this, "Label1");
  Label1->setGeometry(10, 90, 360, 18);
  // This label and lblModal get no text here; the plug-in's entry fills them between creating the
  // form and showing it.
  lblParametros = ui::make<QLabel>(this, "lblParametros");
  lblParametros->setGeometry(10, 300, 500, 110);
  lblModal = ui::make<QLabel>(this, "lblModal");
  lblModal->setGeometry(380, 90, 60, 18);
  CheckBox1 = ui::make<QCheckBox>(this, "CheckBox1");
  CheckBox1->setText(QStringLiteral("Marcar"));
  CheckBox1->setGeometry(10, 115, 120, 22);
  B_Mensagem = ui::make<ui::SpeedButton>(this, "B_Mensagem");
  B_Mensagem->setText(QStringLiteral("&Mensagem"));
  B_Mensagem->setGeometry(140, 115, 90, 24);
  B_Detalhe = ui::make<QPushButton>(this, "B_Detalhe");
  B_Detalhe->setText(QStringLiteral("&Detalhe"));
  B_Detalhe->setGeometry(240, 115, 90, 24);
  // Starts disabled and has no click handler.
  B_Desabilitado = ui::make<ui::SpeedButton>(this, "B_Desabilitado");
  B_Desabilitado->setText(QStringLiteral("Nada"));
  B_Desabilitado->setGeometry(340, 115, 90, 24);
  B_Desabilitado->setEnabled(false);
  B_Imprimir = ui::make<ui::SpeedButton>(this, "B_Imprimir");
  B_Imprimir->setText(QStringLiteral("&Imprimir"));
  B_Imprimir->setGeometry(440, 115, 70, 24);
  B_DoisDetalhes = ui::make<ui::SpeedButton>(this, "B_DoisDetalhes");
  B_DoisDetalhes->setText(QStringLiteral("Dois"));
  B_DoisDetalhes->setGeometry(440, 60, 70, 24);

  Q_Itens = new db::MemoryDataSet(this);
  Q_Itens->setObjectName(QStringLiteral("Q_Itens"));
  QVector<QVector<QVariant>> rows;
  // Gives three rows; i = 2 makes {2.0, "Item 2", 20.0}. The values are positional and must keep
  // the order of the fields passed to setData.
  for (int i = 1; i <= 3; ++i)
    rows.append({double(i), QStringLiteral("Item %1").arg(i), double(i * 10)});
  Q_Itens->setData({{"CODIGO", db::FieldType::Float},
                    {"NOME", db::FieldType::String},
                    {"QTD", db::FieldType::Float}},
                   rows);
  DBGrid1 = ui::make<ui::DataGrid>(this, "DBGrid1");
  DBGrid1->setGeometry(10, 145, 500, 140);
  DBGrid1->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60).setReadOnly(true);
  DBGrid1->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 200).setReadOnly(true);
  // The one column not set read-only.
  DBGrid1->addColumn(QStringLiteral("QTD"), QStringLiteral("Qtd."), 80);
  DBGrid1->setDataSet(Q_Itens);
  Q_Itens->open();

  // The speed buttons are not in this list.
  ui::setTabOrder({Edit1, Edit2, NumEdit1, CheckBox1, B_Detalhe, DBGrid1});
  ui::onExit(Edit1, [this] { Edit1Exit(); });
  ui::onClick(B_Mensagem, this, [this] { B_MensagemClick(); });
  ui::onClick(B_Detalhe, this, [this] { B_DetalheClick(); });
  ui::onClick(B_Imprimir, this, [this] { B_ImprimirClick(); });
  ui::onClick(B_DoisDetalhes, this, [this] {
    B_DetalheClick();
    // The second run overwrites Label1, so the first result is copied before it. Accepting "ana"
    // and then cancelling gives "Detalhe: ana, Detalhe cancelado".
    const QString first = Label1->text();
    B_DetalheClick();
    Label1->setText(first + QStringLiteral(", ") + Label1->text());
  });
  // toggled also fires when code changes the state, not just on a user's click.
  ui::connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
    Label1->setText(on ? QStringLiteral("marcado") : QStringLiteral("desmarcado"));
  });
  // Takes NOME from the data set's current record, so with the second row current the label reads
  // "Duplo: Item 2".
  DBGrid1->onDblClick = [this] {
    Label1->setText(QStringLiteral("Duplo: ") +
                    Q_Itens->fieldByName(QStringLiteral("NOME")).asString());
  };
}

void TF_Teste::Edit1Exit() {
  // The match is exact and case-sensitive: "Erro" passes and gives "Saiu: Erro".
  if (Edit1->text() == QLatin1String("erro")) {
    ui::messageDlg(QStringLiteral("Valor inválido!"), ui::MsgKind::Warning, ui::MsgButtons::Ok);
    db::abortSilently();
  }
  Label1->setText(QStringLiteral("Saiu: ") + Edit1->text());
}

void TF_Teste::B_MensagemClick() {
  const ui::MsgButton answer = ui::messageDlg(QStringLiteral("Confirma a operação ?"),
                                              ui::MsgKind::Confirmation, ui::MsgButtons::YesNo);
  // Any answer other than Yes counts as "Não".
  Label1->setText(answer == ui::MsgButton::Yes ? QStringLiteral("Sim") : QStringLiteral("Não"));
}

void TF_Teste::B_DetalheClick() {
  // Each call creates a new form, so edtNome starts empty every time. The pointer must outlive
  // ShowModal, because the typed text is read afterwards.
  auto detalhe = ui::createForm<TF_Detalhe>(this);
  const int result = detalhe->ShowModal();
  Label1->setText(result == QDialog::Accepted
                      ? QStringLiteral("Detalhe: ") + detalhe->edtNome->text()
                      : QStringLiteral("Detalhe cancelado"));
  // Label1 is set before this box opens, so it already shows "Detalhe: aviso" while the warning
  // waits.
  if (result == QDialog::Accepted && detalhe->edtNome->text() == QLatin1String("aviso"))
    ui::messageDlg(QStringLiteral("Nome reservado"), ui::MsgKind::Warning, ui::MsgButtons::Ok);
}

void TF_Teste::B_ImprimirClick() {
  ui::PrintRequest request;
  request.title = QStringLiteral("Teste");
  request.pageCount = 1;
  const ui::PrintTarget target = ui::printDialogs().choose(request);
  // For a target that is not a file, the choice is just described in Label1 and nothing is
  // written.
  if (target.kind != ui::PrintTarget::Kind::File) {
    Label1->setText(QStringLiteral("Impressão: ") + ui::describe(target));
    return;
  }
  QFile file(target.fileName);
  // WriteOnly truncates, so printing again to the same name replaces the content. Without the Text
  // flag the ten bytes go out unchanged, CR LF included.
  if (file.open(QIODevice::WriteOnly)) file.write("impresso\r\n");
  Label1->setText(QStringLiteral("Impresso em ") + QFileInfo(target.fileName).fileName());
}

void TF_Teste::FormShow(QObject* sender) {
  TF_Single_Form::FormShow(sender);
  // Tested at each show, so welcome has to be set before ShowModal.
  if (!welcome.isEmpty()) ui::messageDlg(welcome, ui::MsgKind::Information, ui::MsgButtons::Ok);
}

void TF_Teste::FormClose(QObject* sender, ui::CloseAction& action) {
  TF_Single_Form::FormClose(sender, action);
  if (refuseClose) {
    // Set after the base handler has run, so that None overrides whatever action it chose.
    action = ui::CloseAction::None;
    ui::messageDlg(QStringLiteral("Deve ser efetuada a confirmação da saída !"),
                   ui::MsgKind::Information, ui::MsgButtons::Ok);
  }
}

void TF_Teste::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) {
  TF_Single_Form::FormKeyDown(sender, key, shift);
  // The base handler sees the key first and may change it through the reference; this tests what
  // it left. F3 in another control passes through untouched.
  if (key == Qt::Key_F3 && activeControl() == Edit1) {
    Label1->setText(QStringLiteral("F3 em Edit1"));
    // Returns 0 to the caller in place of F3, marking the key as used.
    key = 0;
  }
}

TF_Detalhe::TF_Detalhe(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("F_Detalhe"));
  setWindowTitle(QStringLiteral("Detalhe"));
  setClientSize(260, 100);
  edtNome = ui::make<QLineEdit>(this, "edtNome");
  edtNome->setGeometry(10, 10, 240, 22);
  B_OK = ui::make<QPushButton>(this, "B_OK");
  B_OK->setText(QStringLiteral("OK"));
  B_OK->setGeometry(10, 60, 80, 26);
  B_Cancelar = ui::make<QPushButton>(this, "B_Cancelar");
  B_Cancelar->setText(QStringLiteral("Cancelar"));
  B_Cancelar->setGeometry(100, 60, 80, 26);
  // The value given to done is what ShowModal returns to the opener. The name is not checked, so
  // OK on an empty field yields "Detalhe: " with nothing after it.
  ui::onClick(B_OK, this, [this] { done(QDialog::Accepted); });
  ui::onClick(B_Cancelar, this, [this] { done(QDialog::Rejected); });
}

}  // namespace hostapp
