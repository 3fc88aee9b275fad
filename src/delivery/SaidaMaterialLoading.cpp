// TF_Saida_Material: showing the screen and loading a requisition with its items.
#include "SaidaMaterialStatements.h"
#include "TF_Saida_Material.h"

#include "data/SharedRoutines.h"
#include "lookup/GridOrdering.h"
#include "platform/db/Error.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/TNumEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

namespace entrega {

namespace {

// A configuration value read as a real number; a missing one cannot be converted.
double realFrom(const QVariant& value) {
  if (db::isNull(value))
    throw db::DatabaseError(
        QStringLiteral("Could not convert variant of type (Null) into type (Double)"), 0,
        db::ErrorCategory::Conversion);
  if (value.typeId() == QMetaType::QString) return db::strToFloat(value.toString());
  return value.toDouble();
}

}  // namespace

// No requisition is loaded yet, so the three buttons that need one start disabled; Edit7Exit
// enables them through setLoadedButtonsEnabled.
void TF_Saida_Material::FormCreate(QObject* sender) {
  TF_Single_Form::FormCreate(sender);
  B_Confirma->setEnabled(false);
  SpeedButton1->setEnabled(false);
  b_LerEtiqueta->setEnabled(false);
  eDataRetirada->setText(db::formatDateTime(QStringLiteral("dd/mm/yyyy"), DataHoraServidor()));
}

void TF_Saida_Material::FormShow(QObject* sender) {
  TF_Single_Form::FormShow(sender);
  move(10, 10);
  EdtAno->setText(QString::number(localNow().date().year()));
  Q_Item_Requisicao->open();  // nothing bound: empty, and its after-open step sets the fields up
  AdrockRadioButton1Click(AdrockRadioButton1);
  // Closed first so that the company can be bound afresh each time the screen is shown. The
  // settings read below need this query open.
  Q_Parametros->close();
  Q_Parametros->paramByName(QStringLiteral("codigo_empresa")).setAsFloat(EmpresaAtual().toDouble());
  Q_Parametros->open();
  ui::setFocus(edtAlmoxarifado);
  const bool leCracha =
      Q_Parametros->fieldByName(QStringLiteral("UTILIZA_LEITURA_CRACHA")).asFloat() == 1;
  b_LerEtiqueta->setVisible(leCracha);
  // Column 6 is the withdrawn quantity. With the setting at 1 it cannot be typed in the grid, but
  // the field itself stays writable, so code can still set it.
  DBGrid2->column(6).setReadOnly(leCracha);
  // realFrom throws when the setting is null. Being the last step, that leaves the rest of the
  // screen already set up.
  Plano_Contas_Unificado = realFrom(ValorConfiguracao(QStringLiteral("plano_contas_unificado")));
}

void TF_Saida_Material::setLoadedButtonsEnabled(bool on) {
  B_Confirma->setEnabled(on);
  SpeedButton1->setEnabled(on);
  b_LerEtiqueta->setEnabled(on);
}

// Puts the screen back to waiting for a number. Closing the items also closes the returns list and
// hides its panel, through the after-close step. With alsoReceipt false, the receipt button stays
// as Edit7Exit set it.
void TF_Saida_Material::resetRequisitionEntry(bool alsoReceipt) {
  Q_Requisicao->close();
  Q_Item_Requisicao->close();
  Edit7->clear();
  Label6->clear();
  ui::setFocus(Edit7);
  setLoadedButtonsEnabled(false);
  if (alsoReceipt) b_Comprovante->setEnabled(false);
}

// Loads in two stages: the requisition first, because its type decides the caption, the visible
// fields and the grid columns, then its items. A requisition that is not found, has no items or
// was already attended ends in resetRequisitionEntry.
void TF_Saida_Material::Edit7Exit(QObject*) {
  // Cleared before any early return, so that an earlier requisition cannot make b_sair2Click or
  // FormClose refuse to leave. ValidaQuantidadeRetirada disables Edit7 while the current item has
  // a quantity.
  QuantidadeInformada = false;
  SaidaConfirmada = false;
  SetTestaMaior(false);

  if (Edit7->text().isEmpty()) {
    Q_Item_Requisicao->close();
    setLoadedButtonsEnabled(false);
    return;
  }
  if (EdtAno->text().trimmed().isEmpty()) {
    ui::messageBox(QStringLiteral("Ano não informado!"), QStringLiteral("Atenção"),
                   ui::MsgButtons::Ok, ui::MsgIcon::Warning);
    ui::setFocus(EdtAno);
    return;
  }

  Q_Requisicao->close();
  Q_Requisicao->paramByName(QStringLiteral("ANO_REQUISICAO"))
      .setAsFloat(db::strToFloat(EdtAno->text().trimmed()));
  Q_Requisicao->paramByName(QStringLiteral("NUMERO_REQUISICAO"))
      .setAsFloat(db::strToFloat(Edit7->text().trimmed()));
  Q_Requisicao->open();

  // A requisition that is not found gives an empty type and is treated as not "F", so the caption
  // and fields return to the general form before the message appears.
  const QString tipo =
      Q_Requisicao->isEmpty()
          ? QString()
          : Q_Requisicao->fieldByName(QStringLiteral("TIPO_REQUISICAO")).asString();
  const bool funcionario = tipo == QLatin1String("F");
  setWindowTitle(funcionario ? QStringLiteral("Saída de Material para Funcionário")
                             : QStringLiteral("Saída de Material"));
  Label7->setVisible(funcionario);
  DBText3->setVisible(funcionario);
  DBText5->setVisible(funcionario);
  b_Comprovante->setEnabled(funcionario);

  if (Q_Requisicao->isEmpty()) {
    ui::messageDlg(QStringLiteral("Requisição de material inexistente !"), ui::MsgKind::Error,
                   ui::MsgButtons::Ok);
    resetRequisitionEntry(false);
    return;
  }

  setLoadedButtonsEnabled(true);
  Q_Item_Requisicao->close();
  Q_Item_Requisicao->setSql(saida::itemRequisicaoSql());
  Q_Item_Requisicao->paramByName(QStringLiteral("NUMERO_REQUISICAO")).setAsString(Edit7->text());
  Q_Item_Requisicao->paramByName(QStringLiteral("ANO_REQUISICAO")).setAsString(EdtAno->text());
  Q_Item_Requisicao->paramByName(QStringLiteral("CODIGO_ALMOXARIFADO"))
      .setAsFloat(edtAlmoxarifado->Value());
  // Must precede the open: the after-open step reads the type to decide whether the returns panel
  // is shown, and would otherwise act on the previous requisition's type.
  SetTipoRequisicao(tipo);
  Q_Item_Requisicao->open();

  Q_Item_Requisicao->fieldByName(QStringLiteral("DESCONTADO")).readOnly = !funcionario;
  DBGrid2->column(8).setVisible(funcionario);
  // Column 1 gives up 65 of its width, 215 down to 150, while column 8 is shown.
  DBGrid2->column(1).setWidth(funcionario ? 150 : 215);

  if (Q_Item_Requisicao->isEmpty()) {
    ui::messageDlg(QStringLiteral("Não há itens aprovados nesta requisição !"), ui::MsgKind::Error,
                   ui::MsgButtons::Ok);
    resetRequisitionEntry(false);
    return;
  }

  if (Q_Requisicao->fieldByName(QStringLiteral("ATENDIDA")).asFloat() == 1) {
    const QString data =
        Q_Item_Requisicao->fieldByName(QStringLiteral("DATA_ATENDIMENTO")).asString();
    const ui::MsgButton answer =
        ui::messageDlg(QStringLiteral("Requisição já foi atendida na data ") + data +
                           QStringLiteral(". Deseja emitir o Check List e/ou o Comprovante ?"),
                       ui::MsgKind::Confirmation, ui::MsgButtons::YesNo);
    // Both printing steps run before the reset, while the two queries are still open. Either
    // answer ends in the reset, so an attended requisition does not stay loaded for another
    // withdrawal.
    if (answer == ui::MsgButton::Yes) {
      SpeedButton1Click(SpeedButton1);
      b_ComprovanteClick(b_Comprovante);
    }
    resetRequisitionEntry(true);
  }
}

void TF_Saida_Material::Edit7KeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
  if (key == Qt::Key_F3) B_Requisicao2Click(b_requisicao);
}

// Runs at each opening of the item list, including the empty one in FormShow, and applies the
// field settings again each time.
void TF_Saida_Material::Q_Item_RequisicaoAfterOpen(db::DataSet& items) {
  for (const char* name :
       {"CODIGO_MATERIAL", "NOME", "QUANTIDADE_APROVADA", "UNIDADE_MEDIDA", "ENDERECAMENTO"})
    items.fieldByName(QString::fromLatin1(name)).readOnly = true;
  items.fieldByName(QStringLiteral("QUANTIDADE_RETIRADA")).readOnly = false;
  items.fieldByName(QStringLiteral("QUANTIDADE_APROVADA")).onGetText =
      [this](const db::Field& f, bool display) { return FormataQuantidade(f, display); };
  items.fieldByName(QStringLiteral("ESTOQUE_ATUAL")).displayFormat = QStringLiteral(",0.0000");

  if (TipoRequisicao() == QLatin1String("F")) {
    Panel2->setVisible(true);
    // FormShow opens the items before Q_Parametros, so the settings may not be readable yet;
    // columns 4 and 5 then stay hidden.
    const bool tipos =
        Q_Parametros->active() &&
        Q_Parametros->fieldByName(QStringLiteral("UTILIZA_DEVOLUCAO_FUNCIONARIO")).asFloat() == 1;
    DBGrid1->column(4).setVisible(tipos);
    DBGrid1->column(5).setVisible(tipos);
    qryMaterialDevolver->close();
    AdrockRadioButton1Click(AdrockRadioButton1);  // reopens the returns list
  } else {
    Panel2->setVisible(false);
    qryMaterialDevolver->close();
  }
  // Has the last word over setLoadedButtonsEnabled, which Edit7Exit calls before opening the
  // items: an empty list leaves label reading disabled.
  b_LerEtiqueta->setEnabled(!items.isEmpty());
}

void TF_Saida_Material::Q_Item_RequisicaoAfterClose(db::DataSet&) {
  qryMaterialDevolver->close();
  Panel2->setVisible(false);
}

void TF_Saida_Material::Q_Item_RequisicaoBeforeInsert(db::DataSet&) {
  db::abortSilently();  // the item list never grows
}

// Only fractions get the fixed format: 2.5 shows five decimals, while 12 and null keep the field's
// own text. The flag is ignored, so display and editing show the same text.
QString TF_Saida_Material::FormataQuantidade(const db::Field& sender, bool) const {
  if (sender.dataSet().isEmpty()) return {};
  const double value = sender.asFloat();
  if (!sender.isNull() && value != std::trunc(value))
    return db::formatFloat(QStringLiteral(",0.00000"), value);
  return sender.asString();
}

void TF_Saida_Material::DBGrid2TitleClick(ui::GridColumn& column) {
  OrdenaPelaColuna(*DBGrid2, column);
}

// Uses a query of its own, so the loaded requisition is not disturbed. An unknown code gives an
// empty string, not an error.
QString TF_Saida_Material::NomeFuncionario(double CodFunc) {
  auto q = db::makeTempQuery();
  q->setSql(saida::nomeFuncionarioSql());
  q->paramByName(QStringLiteral("CODIGO_FUNCIONARIO")).setAsFloat(CodFunc);
  q->open();
  return q->isEmpty() ? QString() : q->fieldByName(QStringLiteral("NOME")).asString();
}

}  // namespace entrega
